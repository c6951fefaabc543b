// The fireworks show: when an emitter bangs and fires again, and how the director runs the show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "effects/cFw.h"
#include "effects/cFwItem.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cSound.h"

using namespace posy;

namespace {

// A binary fraction, so that simulated time adds up exactly.
constexpr float kTick = 1.f / 64.f;

// Makes a silent clip: only its length and name matter here. Half a second gives half of kRate
// samples, all zero.
AudioClip clipOf(float seconds, const std::string& name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * AudioClip::kRate), 0);
    return c;
}

// Counts the sounds started on the output, by clip name.
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> plays;
    int stops = 0;
    int play(const AudioClip& clip, float, bool) override {
        plays.push_back(clip.name);
        // The name is pushed first, so handles run 1, 2, 3 and a started sound does not get 0.
        return static_cast<int>(plays.size());
    }
    void stop(int) override { ++stops; }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& p : plays) n += p == name ? 1 : 0;
        return n;
    }
};

// How an emitter's particle system behaves.
enum class Emission {
    SingleBursts,   // one burst of particles that all die together
    ConstantCount,  // a looping system held at a constant count
};

// Sets the two behaviours the explosion watch must tell apart. A single burst takes the particle
// count from 0 to 4 and, 0.5 s later, back to 0, where it stays until the system is played again.
// The constant system reaches its cap of 5 after about 0.05 s at 100 particles a second, and a
// lifetime of a million seconds keeps the count from dropping within a test.
void configure(ParticleSystem& ps, Emission e) {
    if (e == Emission::SingleBursts) {
        ps.loop = false;
        ps.duration = 0.1f;
        ps.emissionRate = 0.f;
        ps.bursts = {{0.f, 4}};
        ps.startLifetime = 0.5f;
    } else {
        ps.loop = true;
        ps.emissionRate = 100.f;
        ps.maxParticles = 5;
        ps.startLifetime = 1e6f;
    }
}

// The scene builder runs inside loadNow() and reads emitters, emission and withSoundPlayer at that
// point, while load() reads withMenu. A test must therefore change these fields, the clip and the
// starting preferences before it loads; later changes to the fields do not reach the built scene.
struct FireworkFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    RecordingOutput out;                   // outlives the scene's sources
    // Declared before the engine, so it is destroyed after it: the audio sources are created with
    // this clip's address.
    AudioClip bang = clipOf(0.5f, "bang");
    Engine engine;
    // Built by the scene:
    cSound* sound = nullptr;
    cFw* show = nullptr;
    Node* gameplay = nullptr;
    Node* fireworks = nullptr;
    Image* soundOn = nullptr;
    // Filled by the scene builder in the order of the director's own list. The pointers are good
    // only while the "show" scene is loaded.
    std::vector<cFwItem*> items;
    bool withSoundPlayer = true;
    int emitters = 3;
    Emission emission = Emission::SingleBursts;
    bool withMenu = true;
    int menuLoads = 0;

    FireworkFixture() {
        Prefs::use(&prefs);
        Random::seed(11);
        engine.setAudioOutput(&out);
        engine.registerScene("show", [this](Scene& s) {
            Node* root = s.createRoot("Canvas");
            if (withSoundPlayer) sound = root->createChild("Sound")->add<cSound>();
            gameplay = root->createChild("GamePlay");
            fireworks = root->createChild("Fireworks");
            show = root->createChild("Director")->add<cFw>();
            show->_canvasGameplay = gameplay;
            show->_canvasFirework = fireworks;
            soundOn = fireworks->createChild("SoundOn")->add<Image>();
            show->_imgSoundOn = soundOn;
            for (int i = 0; i < emitters; ++i) {
                Node* n = fireworks->createChild("Fw" + std::to_string(i));
                auto* item = n->add<cFwItem>();
                item->m_ps = n->add<ParticleSystem>();
                configure(*item->m_ps, emission);
                item->m_au_explose = n->add<AudioSource>(&bang);
                items.push_back(item);
                show->m_lst_fw.push_back(item);
            }
        });
    }
    // Unhooks the preferences while the member they point to still exists, as members are
    // destroyed after this body.
    ~FireworkFixture() override { Prefs::use(nullptr); }

    void load() {
        if (withMenu)
            engine.registerScene("01-Mode", [this](Scene& s) {
                s.createRoot("Menu");
                ++menuLoads;
            });
        engine.loadNow("show");
        engine.step(kTick);  // the show's start()
    }
    void run(float seconds) {
        // The tick is 1/64 s, which a float adds without error, so run(3) is exactly 192 steps.
        for (float t = 0.f; t < seconds; t += kTick) engine.step(kTick);
    }
    int bangsHeard() const { return out.count("bang"); }
};

TEST_F(FireworkFixture, StartShowsThePlayCanvasAndHidesTheShowUntilItIsPlayed) {
    load();
    EXPECT_TRUE(gameplay->activeSelf());
    EXPECT_FALSE(fireworks->activeSelf());
    for (cFwItem* item : items) EXPECT_FALSE(item->node()->activeSelf());
    // Three seconds pass without a call to play_fw(), which shows that loading the scene does not
    // start the show by itself.
    run(3.f);
    EXPECT_EQ(bangsHeard(), 0);

    show->play_fw();
    EXPECT_FALSE(gameplay->activeSelf());
    EXPECT_TRUE(fireworks->activeSelf());
}

TEST_F(FireworkFixture, EmittersAreLaunchedInOrderHalfASecondToASecondApart) {
    emitters = 6;
    load();
    show->play_fw();
    std::vector<double> launched(6, -1.0);
    const double t0 = engine.time();
    // 512 ticks are 8 s, more than the five gaps between six emitters can take.
    for (int f = 0; f < 64 * 8; ++f) {
        // Looks before stepping, so an emitter launched inside play_fw() itself is recorded at
        // exactly 0, as the check on the first one demands.
        for (size_t i = 0; i < items.size(); ++i)
            if (launched[i] < 0.0 && items[i]->node()->activeSelf()) {
                EXPECT_TRUE(items[i]->m_allow_play);
                launched[i] = engine.time() - t0;
            }
        engine.step(kTick);
    }
    EXPECT_EQ(launched[0], 0.0);  // the first at once
    for (size_t i = 1; i < launched.size(); ++i) {
        ASSERT_GE(launched[i], 0.0) << "emitter " << i << " never launched";
        const double gap = launched[i] - launched[i - 1];
        EXPECT_GE(gap, cFw::kLaunchGapMin - 1e-6) << i;
        // A gap can only end on a frame, so a launch may come up to one tick late but not early;
        // the 1e-6 covers rounding.
        EXPECT_LE(gap, cFw::kLaunchGapMax + kTick + 1e-6) << i;
    }
}

TEST_F(FireworkFixture, TheMenuIsLoadedFortySecondsAfterTheLastLaunch) {
    load();
    show->play_fw();
    // The last emitter's launch, then its gap: at most 3 seconds for three emitters.
    double lastLaunch = -1.0;
    // The scene name is tested before the emitters are touched, because they go away with the
    // scene when the menu replaces it. The 60 s limit ends the loop if the menu does not come.
    while (engine.scene()->name() == "show" && engine.time() < 60.0) {
        if (lastLaunch < 0.0 && items.back()->node()->activeSelf()) lastLaunch = engine.time();
        engine.step(kTick);
    }
    ASSERT_EQ(engine.scene()->name(), "01-Mode");
    EXPECT_EQ(menuLoads, 1);
    const double after = engine.time() - lastLaunch;
    EXPECT_GE(after, cFw::kShowSeconds + cFw::kLaunchGapMin - 1e-6);
    // Two waits follow the last launch, its gap and then the show time, and each may overrun by a
    // tick.
    EXPECT_LE(after, cFw::kShowSeconds + cFw::kLaunchGapMax + 2 * kTick);
    EXPECT_GT(bangsHeard(), 20);  // every emitter kept firing all along
}

TEST_F(FireworkFixture, AMissingMenuIsReportedOnceAndTheShowGoesOn) {
    withMenu = false;
    load();
    show->play_fw();
    // Three seconds cover the launches and two more leave room after the show time, so the failed
    // load of the menu lies well inside this run.
    run(3.f + cFw::kShowSeconds + 2.f);
    EXPECT_EQ(engine.scene()->name(), "show");
    EXPECT_EQ(log.count("scene not available: 01-Mode"), 1u);
    // Counted after the failed load, so the growth checked below comes from emitters that are
    // still firing.
    const int bangs = bangsHeard();
    run(2.f);
    EXPECT_GT(bangsHeard(), bangs);
}

TEST_F(FireworkFixture, ASecondStartDuringTheShowChangesNothing) {
    load();
    show->play_fw();
    run(0.25f);
    show->play_fw();
    // A second routine would walk the emitter list again and bring its own wait for the menu.
    EXPECT_EQ(show->routineCount(), 1);
    EXPECT_TRUE(show->playing());
}

TEST_F(FireworkFixture, AShowStartedBeforeTheSceneRunsIsNotHiddenAgain) {
    // Skips load() on purpose, since that would step a frame. Here play_fw() comes before the
    // director's start(), which otherwise shows the play canvas and hides the show, and must not
    // undo a show already begun.
    engine.loadNow("show");
    show->play_fw();
    engine.step(kTick);
    EXPECT_TRUE(fireworks->activeSelf());
    EXPECT_FALSE(gameplay->activeSelf());
    EXPECT_TRUE(items[0]->node()->activeSelf());
}

// --- the explosion watch

struct BangCase {
    const char* name;
    Emission emission;
    bool soundPlayer;
    bool soundOff;
    bool bursts;  // the emitter explodes again and again
    bool heard;   // every explosion is heard
};

// GoogleTest finds this by name and prints the case name in messages instead of the raw bytes of
// the struct.
void PrintTo(const BangCase& c, std::ostream* os) { *os << c.name; }

class BangRule : public FireworkFixture, public ::testing::WithParamInterface<BangCase> {};

TEST_P(BangRule, OneBangPerBurstWhenTheCountDrops) {
    const BangCase& c = GetParam();
    // The case has to be copied into the fixture and the preferences before load(), which builds
    // the scene from them.
    emitters = 1;
    emission = c.emission;
    withSoundPlayer = c.soundPlayer;
    prefs.setInt("soundOff", c.soundOff ? 1 : 0);
    load();
    show->play_fw();
    cFwItem* item = items[0];
    int bursts = 0;
    int previous = 0;
    for (float t = 0.f; t < 5.f; t += kTick) {
        engine.step(kTick);
        const int n = item->m_ps->particleCount();
        // A burst is counted when particles appear after a frame with none. This count is
        // independent of the emitter's own explosions(), which is compared with it below.
        if (previous == 0 && n > 0) ++bursts;
        previous = n;
    }
    if (!c.bursts) {
        // The count climbs to the cap of 5 and holds, so no drop is seen, no bang is due and the
        // system is left playing.
        EXPECT_EQ(item->explosions(), 0);
        EXPECT_EQ(item->m_ps->particleCount(), 5);
        EXPECT_TRUE(item->m_ps->isPlaying());
    } else {
        // A 0.5 s burst, then a pause of 0.2 to 0.6 s: four to seven bursts in five seconds.
        EXPECT_GE(item->explosions(), 4);
        EXPECT_LE(item->explosions(), 7);
        // Each burst bangs once, when its particles die; the last one may still be in the air.
        EXPECT_GE(item->explosions(), bursts - 1);
        EXPECT_LE(item->explosions(), bursts);
    }
    // Explosions go on being counted with the sound off, so the expected number of plays is either
    // all of them or none.
    EXPECT_EQ(bangsHeard(), c.heard ? item->explosions() : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fireworks, BangRule,
    ::testing::Values(BangCase{"CountDrops", Emission::SingleBursts, true, false, true, true},
                      BangCase{"CountNeverDrops", Emission::ConstantCount, true, false, false, false},
                      BangCase{"SoundOff", Emission::SingleBursts, true, true, true, false},
                      BangCase{"NoSoundPlayer", Emission::SingleBursts, false, false, true, true}),
    [](const ::testing::TestParamInfo<BangCase>& i) { return std::string(i.param.name); });

TEST_F(FireworkFixture, AfterABangTheEmitterPausesAFifthToThreeFifthsOfASecond) {
    emitters = 1;
    load();
    show->play_fw();
    cFwItem* item = items[0];
    std::vector<double> pauses;
    double bangAt = -1.0;
    int seen = 0;
    for (float t = 0.f; t < 10.f; t += kTick) {
        engine.step(kTick);
        // A changed count marks the frame of the bang, in which the system must already be
        // stopped. The next frame that finds it playing ends the pause, and resetting bangAt keeps
        // that pause from being recorded twice.
        if (item->explosions() != seen) {
            seen = item->explosions();
            bangAt = engine.time();
            EXPECT_FALSE(item->m_ps->isPlaying());
        } else if (bangAt >= 0.0 && item->m_ps->isPlaying()) {
            pauses.push_back(engine.time() - bangAt);
            bangAt = -1.0;
        }
    }
    // A cycle is a 0.5 s burst and a pause of at most about 0.6 s, so ten seconds hold more than
    // the six pauses asked for.
    ASSERT_GE(pauses.size(), 6u);
    for (double p : pauses) {
        EXPECT_GE(p, cFwItem::kPauseMin - 1e-6);
        EXPECT_LE(p, cFwItem::kPauseMax + kTick + 1e-6);
    }
}

TEST_F(FireworkFixture, TurningTheSoundOffStopsTheBangAtTheNextBurst) {
    emitters = 1;
    bang = clipOf(4.f, "bang");  // still sounding when the next burst comes
    load();
    show->play_fw();
    while (items[0]->explosions() == 0) engine.step(kTick);
    EXPECT_TRUE(items[0]->m_au_explose->isPlaying());
    show->onClick_btnSound();
    EXPECT_EQ(prefs.getInt("soundOff"), 1);
    while (items[0]->explosions() == 1) engine.step(kTick);
    EXPECT_FALSE(items[0]->m_au_explose->isPlaying());
    // The second explosion has happened by now, yet only the first one started a sound.
    EXPECT_EQ(bangsHeard(), 1);
}

TEST_F(FireworkFixture, TheShowsSoundButtonTurnsTheSoundBackOnForTheRestOfTheShow) {
    emitters = 2;
    prefs.setInt("soundOff", 1);
    load();
    EXPECT_FALSE(soundOn->node()->activeSelf());
    show->play_fw();
    run(3.f);
    EXPECT_GT(items[0]->explosions(), 0);
    EXPECT_EQ(bangsHeard(), 0);

    show->onClick_btnSound();
    EXPECT_TRUE(soundOn->node()->activeSelf());
    EXPECT_EQ(prefs.getInt("soundOff"), 0);
    // The silent explosions so far are the baseline: nothing was heard before the button, so the
    // plays must equal the explosions added since.
    const int before = items[0]->explosions() + items[1]->explosions();
    run(3.f);
    EXPECT_EQ(bangsHeard(), items[0]->explosions() + items[1]->explosions() - before);
    EXPECT_GT(bangsHeard(), 0);
}

}  // namespace
