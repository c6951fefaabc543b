// Particle systems: emission by bursts and rate, lifetimes, gravity, limits, shapes and showing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"

using namespace posy;

namespace {

// Frame times are binary fractions, so ages and the emission clock add up exactly.
constexpr float kParticleTick = 0.125f;

// Particle systems advance only through engine.step, so the fixture loads a real scene with one
// root and hangs the systems under it. Systems made in one test share that engine, and a step
// moves all of them that are playing.
struct ParticleFixture : ::testing::Test {
    Engine engine;
    Node* root = nullptr;

    ParticleFixture() {
        engine.registerScene("s", [](Scene& s) { s.createRoot("Canvas"); });
        engine.loadNow("s");
        root = engine.scene()->roots().front();
    }
    // A system that emits nothing by itself until configured, and plays from its first frame.
    ParticleSystem* system(const std::string& name = "ps") {
        ParticleSystem* ps = root->createChild(name)->add<ParticleSystem>();
        // Zero rate, no loop and no speed mean that a test sees only what it asks for. A life of
        // 10 s outlasts the tests that count births, so their counts are not lowered by deaths.
        ps->emissionRate = 0.f;
        ps->loop = false;
        ps->duration = 1.f;
        ps->startLifetime = 10.f;
        ps->startSpeed = 0.f;
        return ps;
    }
    void steps(int n, float dt = kParticleTick) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
};

TEST_F(ParticleFixture, ABurstRaisesTheCountWhichFallsBackToZeroAfterTheLifetime) {
    ParticleSystem* ps = system();
    ps->bursts = {{0.f, 20}};
    ps->startLifetime = {0.25f, 0.5f};
    // Setting the bursts gives birth to nothing. The burst at time 0 fires during the first step.
    EXPECT_EQ(ps->particleCount(), 0);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 20);
    steps(1);
    // After two ticks the shortest lives, 0.25 s, may just have ended while longer ones go on, so
    // the exact count depends on the random draw and only its sign is tested.
    EXPECT_GT(ps->particleCount(), 0);
    steps(2);  // 0.5 s: the longest life is over
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isAlive());  // still in its 1 s cycle
    steps(4);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleFixture, AParticleDiesOnTheTickThatBringsItsAgeToItsLifetime) {
    ParticleSystem* ps = system();
    ps->bursts = {{0.f, 3}};
    ps->startLifetime = 0.5f;
    steps(3);
    ASSERT_EQ(ps->particleCount(), 3);
    // A particle already ages on the tick it is born, so three ticks make 0.375 s, which is 0.375
    // / 0.5 = 0.75 of its life. The fourth tick brings the age to exactly 0.5, and reaching the
    // lifetime is enough to die.
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.375f);
    EXPECT_FLOAT_EQ(ps->particles()[0].lived(), 0.75f);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, RateEmissionOverOneSecond) {
    struct Case {
        float rate;
        float dt;
        int frames;
        int expected;
    };
    // The rows vary how the time is cut up. 7.5 a second gives 7 after one second, since the half
    // particle is still owed; 10 a second gives 7 in a single frame of 0.7 s, so one frame may
    // bear several.
    const Case cases[] = {
        {30.f, 1.f / 60.f, 60, 30}, {10.f, 0.1f, 10, 10}, {7.5f, 0.25f, 4, 7},
        {10.f, 0.7f, 1, 7},         {2.f, 1.f / 64.f, 32, 1}, {0.f, 0.25f, 4, 0},
    };
    for (const Case& c : cases) {
        // The distance of c from the start of the array is its index and makes the node's name
        // unique. This works only because the loop takes the cases by reference.
        ParticleSystem* ps = system("r" + std::to_string(&c - cases));
        ps->emissionRate = c.rate;
        ps->loop = true;
        steps(c.frames, c.dt);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " dt " << c.dt;
        // Later cases step the same engine, so this system is ended and emptied before the next
        // one starts.
        ps->stopAndClear();
    }
}

TEST_F(ParticleFixture, RateEmissionCarriesAcrossLoopCycles) {
    ParticleSystem* ps = system();
    ps->emissionRate = 10.f;
    ps->duration = 0.25f;  // 2.5 particles a cycle
    ps->loop = true;
    // Eight ticks are four cycles of 0.25 s. Dropping the half particle at the end of a cycle
    // would give 4 * 2 = 8; carrying it over gives 10.
    steps(8);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleFixture, StopStopsEmittingWhileLiveParticlesFinishTheirLives) {
    ParticleSystem* ps = system();
    ps->emissionRate = 16.f;
    ps->loop = true;
    ps->startLifetime = 1.f;
    // At 16 a second a tick bears two particles, so four ticks give 8. A pair lives eight ticks
    // counting the one it was born on: the first pair is gone after tick 8, and the last, born on
    // tick 4, after tick 11.
    steps(4);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    steps(4);
    EXPECT_EQ(ps->particleCount(), 6);  // the first two have lived their second
    steps(3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleFixture, LoopingFiresTheBurstsOfEveryCycle) {
    struct Case {
        bool loop;
        int ticks;
        int expected;
    };
    // A cycle is four ticks and its burst stands at 0.25 s. The burst fires on the tick that
    // starts from that time and not on the one that reaches it, so there is nothing after 2 ticks
    // and 5 particles after 3. Looping adds 5 every four ticks, at 7 and 11.
    const Case cases[] = {{true, 2, 0}, {true, 3, 5}, {true, 7, 10}, {true, 11, 15}, {false, 3, 5}, {false, 11, 5}};
    for (const Case& c : cases) {
        ParticleSystem* ps = system("l" + std::to_string(&c - cases));
        ps->duration = 0.5f;
        ps->loop = c.loop;
        ps->bursts = {{0.25f, 5}};
        steps(c.ticks);
        EXPECT_EQ(ps->particleCount(), c.expected) << "loop " << c.loop << " ticks " << c.ticks;
        // Without a loop the system stops by itself on the fourth tick, when the 0.5 s of its only
        // cycle are over.
        EXPECT_EQ(ps->isPlaying(), c.loop || c.ticks < 4);
        ps->stopAndClear();
    }
}

TEST_F(ParticleFixture, PlayAfterStopStartsANewCycleWithItsBursts) {
    ParticleSystem* ps = system();
    ps->bursts = {{0.f, 4}};
    steps(1);
    ps->play();  // already playing: nothing changes
    steps(1);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->stop();
    // Stopping and playing starts the cycle again from 0, so the burst fires a second time. The
    // four older particles are still alive, which makes 8.
    ps->play();
    steps(1);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_FLOAT_EQ(ps->cycleTime(), kParticleTick);
}

TEST_F(ParticleFixture, StartDelayHoldsTheFirstCycleBack) {
    ParticleSystem* ps = system();
    ps->startDelay = 0.25f;
    // Burst times count from the end of the delay. The delay takes two ticks, so the burst at 0
    // fires on the third tick and the one at 0.125 on the fourth: 2, then 2 + 3 = 5.
    ps->bursts = {{0.f, 2}, {0.125f, 3}};
    steps(2);
    EXPECT_EQ(ps->particleCount(), 0);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 2);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleFixture, GravityPullsParticlesDownTheScreen) {
    // Semi-implicit Euler: after n ticks v = g n dt and y = g dt² n (n + 1) / 2.
    struct Case {
        bool worldSpace;
        float nodeRotation;
        Vec2 nodeScale;
    };
    // Gravity is given in canvas directions, so a turned or unevenly scaled node must not bend the
    // fall or change its length, whichever space the particles are simulated in.
    const Case cases[] = {{false, 0.f, {1, 1}}, {true, 0.f, {1, 1}}, {false, 90.f, {1, 1}},
                          {false, 30.f, {2, 0.5f}}, {true, 45.f, {3, 3}}};
    for (const Case& c : cases) {
        ParticleSystem* ps = system("g" + std::to_string(&c - cases));
        ps->node()->rotation = c.nodeRotation;
        ps->node()->localScale = c.nodeScale;
        ps->worldSpace = c.worldSpace;
        ps->gravity = {0.f, -64.f};
        ps->bursts = {{0.f, 1}};
        const Affine toCanvas = ps->simulationToCanvas();
        steps(4);
        ASSERT_EQ(ps->particleCount(), 1);
        const Vec2 start = ps->node()->worldPosition();
        const Vec2 now = ps->simulationToCanvas().apply(ps->particles()[0].position);
        SCOPED_TRACE("world " + std::to_string(c.worldSpace) + " rotation " + std::to_string(c.nodeRotation));
        EXPECT_NEAR(now.x, start.x, 1e-3f);
        // A tick squared is 1/64 and four ticks add up 1 + 2 + 3 + 4 = 10 steps, so the particle
        // falls 64 / 64 * 10 = 10 units. Its speed is then 64 * 0.125 * 4 = 32 downwards.
        EXPECT_NEAR(now.y, start.y - 64.f * kParticleTick * kParticleTick * 10.f, 1e-3f);
        const Vec2 v = toCanvas.applyVector(ps->particles()[0].velocity);
        EXPECT_NEAR(v.x, 0.f, 1e-3f);
        EXPECT_NEAR(v.y, -64.f * kParticleTick * 4.f, 1e-3f);
    }
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayPutWhenTheNodeMoves) {
    for (const bool world : {true, false}) {
        ParticleSystem* ps = system(world ? "w" : "l");
        ps->worldSpace = world;
        ps->bursts = {{0.f, 1}};
        steps(1);
        const Vec2 before = ps->simulationToCanvas().apply(ps->particles()[0].position);
        // No step follows the move, so the difference comes from the mapping to the canvas alone.
        // In world space the mapping must not depend on the node; in local space it must carry the
        // particle along.
        ps->node()->anchoredPosition = {100.f, 50.f};
        const Vec2 after = ps->simulationToCanvas().apply(ps->particles()[0].position);
        EXPECT_EQ(after == before, world);
    }
}

TEST_F(ParticleFixture, MaxParticlesIsNeverExceeded) {
    ParticleSystem* ps = system();
    ps->maxParticles = 20;
    ps->bursts = {{0.f, 50}};
    // The burst of 50, the rate and the direct emit below each ask for more than there is room
    // for, so the limit is tested for all three ways of being born.
    ps->emissionRate = 100.f;
    steps(1);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->emit(5);
    steps(3);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleFixture, EmitGivesBirthAtOnceWithoutPlaying) {
    ParticleSystem* ps = system();
    ps->playOnAwake = false;
    ps->emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(ps->isPlaying());
    // Being alive does not need playing: particles on the screen are enough, and clearing them
    // ends it.
    EXPECT_TRUE(ps->isAlive());
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleFixture, StartValuesAreDrawnWithinTheirRanges) {
    ParticleSystem* ps = system();
    ps->startLifetime = {1.f, 2.f};
    ps->startSpeed = {50.f, 60.f};
    ps->startSize = {4.f, 8.f};
    ps->startRotation = {-10.f, 10.f};
    ps->startColor = Color(1, 0, 0, 1);
    ps->startColor2 = Color(0, 0, 1, 0.5f);
    // No step follows, so the particles still hold the values they were born with. 200 draws give
    // a value outside its range a fair chance to show.
    ps->emit(200);
    bool sizesDiffer = false;
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 1.f);
        EXPECT_LE(p.lifetime, 2.f);
        // The speed is computed back from the two velocity components and may be off by rounding,
        // hence the slack that the directly drawn values do without.
        EXPECT_GE(p.velocity.length(), 50.f - 1e-3f);
        EXPECT_LE(p.velocity.length(), 60.f + 1e-3f);
        EXPECT_GE(p.size, 4.f);
        EXPECT_LE(p.size, 8.f);
        EXPECT_GE(p.rotation, -10.f);
        EXPECT_LE(p.rotation, 10.f);
        // A blend of red and half-transparent blue: the channels add up along the way.
        EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-5f);
        // One fraction must blend all four channels. At 0.4 of the way from red to blue the colour
        // has r 0.6, b 0.4 and alpha 1 - 0.5 * 0.4 = 0.8.
        EXPECT_NEAR(p.color.a, 1.f - 0.5f * p.color.b, 1e-5f);
        sizesDiffer = sizesDiffer || p.size != ps->particles()[0].size;
    }
    EXPECT_TRUE(sizesDiffer);
    // This must replace both ends of the blend. If the old blue second colour stayed in place, the
    // new particle would be a mixture and not pure green.
    ps->setStartColor(Color(0, 1, 0, 1));
    ps->emit(1);
    EXPECT_EQ(ps->particles().back().color, Color(0, 1, 0, 1));
}

TEST_F(ParticleFixture, SizeAndAlphaFollowTheLife) {
    ParticleSystem* ps = system();
    ps->startLifetime = 1.f;
    ps->startSize = 10.f;
    ps->endSizeFactor = 3.f;
    ps->fadeOut = true;
    ps->startColor = Color(1, 1, 1, 0.8f);
    ps->bursts = {{0.f, 1}};
    steps(4);
    ASSERT_EQ(ps->particleCount(), 1);
    // Half of the life is over after four ticks. The size has gone half the way from 10 to 3 * 10,
    // which is 20, and the alpha has faded from 0.8 to 0.4, while the start colour keeps its 0.8
    // as the base for later frames.
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 20.f);
    EXPECT_FLOAT_EQ(ps->particles()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(ps->particles()[0].startColor.a, 0.8f);
}

TEST_F(ParticleFixture, TheMaterialTintsTheDrawnColour) {
    ParticleSystem* ps = system();
    ps->startColor = Color(1, 0.5f, 1, 1);
    ps->emit(1);
    EXPECT_EQ(ps->drawColor(ps->particles()[0]), Color(1, 0.5f, 1, 1));
    Material* mat = ps->node()->add<Material>();
    mat->setColor("_TintColor", Color(0.5f, 1, 0, 0.5f));
    ps->material = mat;
    // The tint multiplies channel by channel: 1 * 0.5, 0.5 * 1, 1 * 0 and 1 * 0.5. Without a
    // material, as above, the particle's own colour is drawn.
    EXPECT_EQ(ps->drawColor(ps->particles()[0]), Color(0.5f, 0.5f, 0, 0.5f));
}

TEST_F(ParticleFixture, ShapesPlaceAndAimTheParticles) {
    constexpr float kPi = 3.14159265358979f;
    ParticleSystem* point = system("point");
    ParticleSystem* circle = system("circle");
    circle->shape = {ParticleShape::Kind::Circle, 50.f};
    ParticleSystem* cone = system("cone");
    // The checks below show what the numbers do: births lie within 20 to either side of the node,
    // and headings stay within 10 degrees of 90, which is straight up.
    cone->shape = {ParticleShape::Kind::Cone, 20.f, 10.f, 90.f};
    for (ParticleSystem* ps : {point, circle, cone}) {
        ps->startSpeed = 100.f;
        ps->emit(100);
    }
    for (const Particle& p : point->particles()) EXPECT_EQ(p.position, Vec2(0.f, 0.f));
    for (const Particle& p : circle->particles()) {
        EXPECT_LE(p.position.length(), 50.f + 1e-3f);
        // Outwards: the velocity points along the position.
        EXPECT_NEAR(p.position.x * p.velocity.y - p.position.y * p.velocity.x, 0.f, 1e-2f);
        // The cross product above is near zero for an inward direction as well, so the sign of the
        // dot product has to rule that out.
        EXPECT_GE(p.position.x * p.velocity.x + p.position.y * p.velocity.y, 0.f);
    }
    for (const Particle& p : cone->particles()) {
        EXPECT_NEAR(p.position.y, 0.f, 1e-3f);
        EXPECT_LE(std::fabs(p.position.x), 20.f + 1e-3f);
        const float heading = std::atan2(p.velocity.y, p.velocity.x) * 180.f / kPi;
        EXPECT_GE(heading, 80.f - 1e-3f);
        EXPECT_LE(heading, 100.f + 1e-3f);
    }
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = system("a");
    ParticleSystem* b = system("b");
    ParticleSystem* c = system("c");
    for (ParticleSystem* ps : {a, b, c}) {
        ps->startSpeed = {0.f, 100.f};
        ps->startSize = {1.f, 10.f};
    }
    a->reseed(7);
    b->reseed(7);
    c->reseed(8);
    // The systems emit one after another, so a and b can agree only if each draws from a generator
    // of its own that reseed has reset.
    for (ParticleSystem* ps : {a, b, c}) ps->emit(10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        EXPECT_EQ(a->particles()[i].size, b->particles()[i].size);
    }
    EXPECT_NE(a->particles()[0].size, c->particles()[0].size);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsFreshWhenShown) {
    Node* n = root->createChild("rain");
    n->setActive(false);
    ParticleSystem* ps = n->add<ParticleSystem>();
    ps->emissionRate = 0.f;
    ps->startLifetime = 10.f;
    ps->bursts = {{0.f, 6}};
    // A hidden system is not stepped: it neither starts nor fires its burst, however many frames
    // pass.
    steps(2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    n->setActive(true);
    steps(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
    n->setActive(false);
    steps(1);
    n->setActive(true);
    steps(1);
    EXPECT_EQ(ps->particleCount(), 6);  // cleared and burst again
    EXPECT_FLOAT_EQ(ps->cycleTime(), kParticleTick);
}

TEST_F(ParticleFixture, WithoutPlayOnAwakeAHiddenSystemResumesAsItWas) {
    ParticleSystem* ps = system();
    ps->playOnAwake = false;
    ps->emissionRate = 8.f;
    steps(2);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    steps(2);
    EXPECT_EQ(ps->particleCount(), 2);
    // At 8 a second a tick bears one particle. The three hidden ticks add neither births nor age,
    // so after two more the count is 4 and the first particle is four ticks old, 0.5 s.
    ps->node()->setActive(false);
    steps(3);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->node()->setActive(true);
    steps(2);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.5f);
}

TEST_F(ParticleFixture, ABurstThenFadingCountMarksTheBang) {
    // The fireworks watch: the count falls below last frame's once the burst's particles start to die.
    ParticleSystem* ps = system();
    ps->bursts = {{0.f, 30}};
    ps->startLifetime = {0.25f, 1.f};
    int previous = 0;
    int firstFall = -1;
    for (int frame = 1; frame <= 12 && firstFall < 0; ++frame) {
        steps(1);
        if (ps->particleCount() < previous) firstFall = frame;
        previous = ps->particleCount();
    }
    // The burst comes on frame 1. The shortest possible life, 0.25 s, ends on frame 2 and the
    // longest, 1 s, on frame 8, so the first fall must lie between them.
    EXPECT_GE(firstFall, 2);
    EXPECT_LE(firstFall, 8);
    ps->stop();
    ps->play();
    steps(1);
    // The new burst adds 30 to the particles still alive, and the last count seen was already
    // below 30.
    EXPECT_GT(ps->particleCount(), previous);
}

}  // namespace
