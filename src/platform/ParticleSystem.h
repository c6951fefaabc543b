#pragma once
// A particle system: a real simulation of small sprites, the same headless and in a window.
//
// Playing. play() starts the emission clock (after `startDelay`, counted once per play): during each
// cycle of `duration` seconds the system emits `emissionRate` particles per second and fires every
// burst whose time lies in [0, duration). A looping system starts a new cycle at the end of each one,
// so its bursts fire again; a non-looping one stops emitting at the end of its cycle. stop() stops the
// emission; the particles alive live out their lives. isPlaying() is true while emitting (the delay
// included), isAlive() while emitting or while any particle lives.
//
// One tick(dt), in this order:
//   1. spawn: the particles due in [t, t + dt) of the emission clock (bursts, then the rate) are born
//      at the start of the tick, at age 0;
//   2. integrate: velocity += gravity * dt, then position += velocity * dt, rotation += spin * dt;
//   3. age: age += dt; size and alpha follow the fraction of the life lived;
//   4. remove dead: every particle with age >= lifetime is removed.
// So a burst shows its full count after the tick that fires it, and a particle of lifetime L born on
// a tick is removed on the tick that brings its age to L or beyond.
//
// Space. Positions and velocities are in the node's own space (pivot at the origin), or in canvas
// space when `worldSpace` is set (particles born there stay put when the node moves). Gravity is a
// canvas acceleration in px/s² ((0, -500) pulls down the screen); in the node's space it is turned
// into that space's axes.
//
// Showing. Time passes only while the system is ticked (node active, component enabled). With
// playOnAwake, "play when shown": when the system comes into view (its first frame ticked, or the first
// frame ticked again after frames in which it was hidden or disabled) it is cleared and played from the
// start, unless play() was called on it since its last tick. Without playOnAwake a hidden system
// resumes as it was.
//
// Randomness. Each system draws from its own generator, seeded from the game's seed and a count of the
// systems created so far, so a run is the same every time.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace posy {

class Material;
struct Sprite;

// A value drawn uniformly in [min, max] (both ends possible); a constant when min == max.
struct ParticleRange {
    float min = 0.f;
    float max = 0.f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}  // implicit: a constant reads as a number
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float draw(Pcg32& rng) const { return min + (max - min) * rng.unit(); }
};

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 0;
};

// Where particles are born and which way they fly (angles in degrees, counter-clockwise, 0 = +x).
struct ParticleShape {
    enum class Kind {
        Point,   // at the origin, in a random direction
        Circle,  // uniformly inside a disc of `radius`, flying outwards from its centre
        Cone,    // on a base line of `radius` across `direction`, flying within `angle` of `direction`
    };
    Kind kind = Kind::Point;
    float radius = 0.f;
    float angle = 25.f;       // half the opening of the cone
    float direction = 90.f;   // the cone's axis; 90 is up the screen
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size = 0.f;        // current size in px (startSize scaled over the life)
    float startSize = 0.f;
    float rotation = 0.f;    // degrees
    float spin = 0.f;        // degrees per second
    Color color;             // current colour (alpha faded over the life when fadeOut is set)
    Color startColor;
    float age = 0.f;
    float lifetime = 1.f;
    // Fraction of the life lived, in [0, 1].
    float lived() const { return lifetime > 0.f ? std::fmin(age / lifetime, 1.f) : 1.f; }
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

    // --- main module
    float duration = 5.f;
    bool loop = true;
    float startDelay = 0.f;
    ParticleRange startLifetime{1.f};
    ParticleRange startSpeed{100.f};  // px/s
    ParticleRange startSize{10.f};    // px
    ParticleRange startRotation{0.f}; // degrees
    ParticleRange startSpin{0.f};     // degrees per second
    Color startColor;
    // When set, each particle's start colour is a random blend between startColor and this one.
    std::optional<Color> startColor2;
    Vec2 gravity{0.f, 0.f};
    bool worldSpace = false;
    int maxParticles = 1000;
    bool playOnAwake = true;

    // --- emission and shape
    float emissionRate = 10.f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // --- over the lifetime
    float endSizeFactor = 1.f;  // size at the end of the life, as a factor of the start size
    bool fadeOut = false;       // alpha falls linearly to 0 over the life

    // --- drawing
    const Sprite* sprite = nullptr;
    Material* material = nullptr;  // its "_TintColor" multiplies the particles' colours

    // One start colour for every particle (drops the second colour).
    void setStartColor(Color c) {
        startColor = c;
        startColor2.reset();
    }

    // --- control
    // Starts emitting from the start of a cycle; does nothing while already emitting.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Removes every particle; emission goes on if playing.
    void clear();
    // Stops emitting and removes every particle.
    void stopAndClear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Gives birth to n particles at once (playing or not), within maxParticles.
    void emit(int n);
    // Seconds into the current cycle of the emission clock.
    float cycleTime() const { return static_cast<float>(cycleTime_); }
    // Restarts this system's random draws from a seed of its own.
    void reseed(uint64_t seed);

    // --- for the renderer
    const std::vector<Particle>& particles() const { return particles_; }
    // From the simulation space (see above) to canvas space.
    Affine simulationToCanvas() const;
    // A particle's colour as drawn: its colour times the material's tint.
    Color drawColor(const Particle& p) const;

    bool wantsTick() const override { return true; }
    void tick(float dt) override;
    bool animating() const override { return isAlive(); }

private:
    void spawn(int n);
    void runEmission(float dt);
    void integrate(float dt);

    Pcg32 rng_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    double delayLeft_ = 0.0;
    double cycleTime_ = 0.0;
    double rateCarry_ = 0.0;  // particles owed by the rate, below one
    bool playedSinceTick_ = false;
    bool ticked_ = false;
    unsigned long long lastTickFrame_ = 0;
};

}  // namespace posy
