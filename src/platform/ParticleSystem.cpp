/*
 * Turns elapsed time into particles and moves them until they die. Each tick first decides whether
 * the system must restart because it came into view, then runs the emission clock, then integrates
 * and removes the dead. Bursts, the rate and direct emit() calls all go through spawn(), which
 * holds the maxParticles cap and makes the random draws. The clock and the fraction of a particle
 * still owed carry over between ticks, so emission does not depend on where frames fall within a
 * cycle.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Node.h"

namespace posy {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
// The rate's owed particles are rounded with this slack, so that a frame time just below its nominal
// value (0.7f is 0.69999999) does not lose a particle.
constexpr double kRateSlack = 1e-5;
// Floor for the cycle length: with a looping duration of 0 the clock in runEmission() would never
// advance and its loop would not end.
constexpr double kShortestCycle = 1e-3;

uint64_t g_systemsCreated = 0;

uint64_t splitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Vec2 direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

// The counter is mixed before and after it meets the game's seed, so systems created one after
// another start from widely different seeds.
ParticleSystem::ParticleSystem() : rng_(splitMix(Random::currentSeed() ^ splitMix(++g_systemsCreated))) {}

void ParticleSystem::reseed(uint64_t seed) { rng_ = Pcg32(seed); }

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    playedSinceTick_ = true;
    delayLeft_ = std::max(0.0, static_cast<double>(startDelay));
    cycleTime_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::stopAndClear() {
    stop();
    clear();
}

void ParticleSystem::emit(int n) { spawn(n); }

Affine ParticleSystem::simulationToCanvas() const {
    if (worldSpace || !node()) return Affine{};
    return node()->worldMatrix();
}

Color ParticleSystem::drawColor(const Particle& p) const {
    return material ? p.color * material->tint() : p.color;
}

void ParticleSystem::spawn(int n) {
    // Births beyond the free room are dropped, not queued; a full system or a negative n yields
    // nothing.
    n = std::min(n, maxParticles - particleCount());
    if (n <= 0) return;
    const bool toCanvas = worldSpace && node();
    const Affine m = toCanvas ? node()->worldMatrix() : Affine{};
    for (int i = 0; i < n; ++i) {
        // The draws are made in a fixed order, so a seed always gives the same particles.
        Vec2 pos;
        float heading = 0.f;
        switch (shape.kind) {
            case ParticleShape::Kind::Point:
                heading = rng_.unit() * 360.f;
                break;
            case ParticleShape::Kind::Circle: {
                heading = rng_.unit() * 360.f;
                // The square root keeps the density even: a draw of 0.25 gives half the radius,
                // and that inner disc holds a quarter of the area.
                const float r = shape.radius * std::sqrt(rng_.unit());
                pos = direction(heading) * r;
                break;
            }
            case ParticleShape::Kind::Cone: {
                heading = shape.direction + (rng_.unit() * 2.f - 1.f) * shape.angle;
                const float across = (rng_.unit() * 2.f - 1.f) * shape.radius;
                pos = direction(shape.direction + 90.f) * across;
                break;
            }
        }
        Particle p;
        const float speed = startSpeed.draw(rng_);
        Vec2 dir = direction(heading);
        if (toCanvas) {
            pos = m.apply(pos);
            // Only the heading is taken from the node's matrix; dividing by the length keeps the
            // node's scale out of the speed.
            const Vec2 turned = m.applyVector(dir);
            const float len = turned.length();
            if (len > 0.f) dir = turned / len;
        }
        p.position = pos;
        p.velocity = dir * speed;
        p.lifetime = startLifetime.draw(rng_);
        p.startSize = startSize.draw(rng_);
        p.size = p.startSize;
        p.rotation = startRotation.draw(rng_);
        p.spin = startSpin.draw(rng_);
        p.startColor = startColor2 ? Color::lerp(startColor, *startColor2, rng_.unit()) : startColor;
        p.color = p.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::runEmission(float dt) {
    double remaining = dt;
    // What the delay leaves of the tick still emits: 0.25 s of delay in a 0.75 s tick leaves 0.5
    // s.
    if (delayLeft_ > 0.0) {
        const double used = std::min(remaining, delayLeft_);
        delayLeft_ -= used;
        remaining -= used;
        if (delayLeft_ > 0.0) return;
    }
    const double cycle = std::max(kShortestCycle, static_cast<double>(duration));
    while (playing_ && remaining > 0.0) {
        const double from = cycleTime_;
        // A tick is cut at the cycle's end and the rest goes to the next cycle: at 0.75 of a 1 s
        // loop, 0.5 s covers [0.75, 1) and then [0, 0.25).
        const double to = std::min(from + remaining, cycle);
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) spawn(b.count);
        rateCarry_ += std::max(0.f, emissionRate) * (to - from);
        const double owed = std::floor(rateCarry_ + kRateSlack);
        if (owed >= 1.0) {
            // The carry may dip just below zero after the slack rounds up, so the early particle
            // is paid back later.
            rateCarry_ -= owed;
            // The cap comes before the cast because a double too large for an int makes the
            // conversion undefined.
            spawn(static_cast<int>(std::min(owed, 1e9)));
        }
        remaining = to < cycle ? 0.0 : remaining - (to - from);
        cycleTime_ = to;
        if (cycleTime_ >= cycle) {
            cycleTime_ = 0.0;
            if (!loop) playing_ = false;
        }
    }
}

void ParticleSystem::integrate(float dt) {
    Vec2 g = gravity;
    // The inverse also undoes the node's scale, so gravity looks the same on the canvas whatever
    // the node's transform.
    if (!worldSpace && node()) g = node()->worldMatrix().inverse().applyVector(gravity);
    for (Particle& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
        const float lived = p.lived();
        p.size = p.startSize * (1.f + (endSizeFactor - 1.f) * lived);
        p.color = p.startColor;
        if (fadeOut) p.color.a = p.startColor.a * (1.f - lived);
    }
    // Removal follows emission, so particles dying on this tick still took up room under
    // maxParticles when spawn() ran.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::tick(float dt) {
    const unsigned long long frame = Time::frameCountOrZero();
    const bool cameIntoView = !ticked_ || frame != lastTickFrame_ + 1;
    if (cameIntoView && playOnAwake && !playedSinceTick_) {
        stopAndClear();
        play();
    }
    ticked_ = true;
    lastTickFrame_ = frame;
    // Must follow the restart above, since play() sets this flag; left set, it would suppress the
    // next restart on coming into view.
    playedSinceTick_ = false;
    // The frame is recorded before this return, so ticks with no elapsed time do not count as
    // being hidden.
    if (dt <= 0.f) return;
    if (playing_) runEmission(dt);
    integrate(dt);
}

}  // namespace posy
