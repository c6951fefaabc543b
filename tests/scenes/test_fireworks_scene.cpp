// The game's own scenes as the player meets them first: the game opens on the menu, and the
// fireworks show ("zFireworks") plays, takes its sound button and ends in the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "effects/cFw.h"
#include "effects/cFwItem.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "scenes/FireworksScene.h"
#include "scenes/Scenes.h"
#include "../Frame.h"

namespace posy {
namespace {

TEST(GameScenes, TheGameOpensOnTheMenu) {
    Engine engine;
    registerAllScenes(engine);
    // The other scenes are registered too, so this checks the preference as well as the presence
    // of the menu.
    EXPECT_EQ(startScene(engine), "01-Mode");
    EXPECT_TRUE(engine.hasScene(kFireworksSceneName));
}

struct ShowFixture : ::testing::Test {
    MemoryPrefs prefs;
    Engine engine;
    cFw* show = nullptr;

    ShowFixture() {
        Prefs::use(&prefs);
        // Seeded before the scene is built, so that what is drawn from Random is the same on each
        // run, building included.
        Random::seed(5);
        registerAllScenes(engine);
        engine.loadNow(kFireworksSceneName);
        engine.step(kFrame);
        show = engine.scene()->find("FireworkShow/Director")->get<cFw>();
    }
    ~ShowFixture() override { Prefs::use(nullptr); }
    // Steps whole frames until at least this much time has passed, so a run may overshoot by a
    // fraction of a frame.
    void run(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) engine.step(kFrame);
    }
    // Presses at the node's own position with no check for what lies on top, so a covered node
    // would not be noticed here.
    void tap(const std::string& path) {
        Node* n = engine.scene()->find(path);
        ASSERT_NE(n, nullptr) << path;
        engine.pointerDown(n->worldPosition());
        engine.pointerUp(n->worldPosition());
        engine.step(kFrame);
    }
};

TEST_F(ShowFixture, PlaysAtOnceOverThePlayCanvas) {
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->playing());
    EXPECT_TRUE(show->_canvasFirework->activeInHierarchy());
    EXPECT_FALSE(show->_canvasGameplay->activeInHierarchy());
}

TEST_F(ShowFixture, FillsTheSkyWithBurstsOfSeveralColours) {
    // Holds distinct start colours, taken only from tinted bursts that have live particles; an
    // emitter that has not burst yet adds nothing.
    std::set<std::tuple<float, float, float>> colours;
    int most = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        engine.step(kFrame);
        int alive = 0;
        for (cFwItem* item : show->m_lst_fw)
            for (const cFwItem::Burst& b : item->m_bursts) {
                alive += b.ps->particleCount();
                if (b.tinted && b.ps->particleCount() > 0)
                    colours.insert({b.ps->startColor.r, b.ps->startColor.g, b.ps->startColor.b});
            }
        // The peak is taken over all emitters within one frame and sampled on each frame, since
        // particles die out between bursts.
        most = std::max(most, alive);
    }
    int explosions = 0;
    for (cFwItem* item : show->m_lst_fw) explosions += item->explosions();
    // Seven emitters over twelve seconds at that pace would give about 7 * 12 / 1.5 = 56; the
    // lower bound leaves room for their staggered launches.
    EXPECT_GE(explosions, 30);  // seven emitters, each bursting about every second and a half
    EXPECT_GE(colours.size(), 5u);
    EXPECT_GE(most, 800);
}

TEST_F(ShowFixture, TheSoundButtonTurnsTheSoundOffAndOn) {
    EXPECT_TRUE(show->_imgSoundOn->node()->activeInHierarchy());
    tap("FireworkShow/FireworkCanvas/BtnSound");
    // The stored 1 means off, so the icon for sound on must be hidden at the same time.
    EXPECT_EQ(prefs.getInt("soundOff"), 1);
    EXPECT_FALSE(show->_imgSoundOn->node()->activeInHierarchy());
    tap("FireworkShow/FireworkCanvas/BtnSound");
    EXPECT_EQ(prefs.getInt("soundOff"), 0);
    EXPECT_TRUE(show->_imgSoundOn->node()->activeInHierarchy());
}

TEST_F(ShowFixture, EndsInTheMenu) {
    // The clock starts after the frame the fixture has already run, hence the one frame taken off
    // the lower bound. The limit of 60 seconds makes a show that never ends fail instead of
    // hanging.
    const double start = engine.time();
    while (engine.scene()->name() == kFireworksSceneName && engine.time() - start < 60.0) engine.step(kFrame);
    EXPECT_EQ(engine.scene()->name(), "01-Mode");
    // Seven launches half a second to a second apart, then forty seconds.
    const double lasted = engine.time() - start;
    // With the figures above the show lasts from 7 * 0.5 + 40 = 43.5 to 7 * 1 + 40 = 47 seconds,
    // well under the loop's limit.
    EXPECT_GE(lasted, 7 * cFw::kLaunchGapMin + cFw::kShowSeconds - kFrame);
    EXPECT_LE(lasted, 7 * cFw::kLaunchGapMax + cFw::kShowSeconds + 2 * kFrame);
}

TEST_F(ShowFixture, ATapOnTheSkyAfterTheFirstSecondsOffersTheWayToTheMenu) {
    const std::string sky = "FireworkShow/FireworkCanvas/Sky/Night";
    const std::string leave = "FireworkShow/FireworkCanvas/BtnLeave";
    EXPECT_FALSE(engine.scene()->find(leave)->activeInHierarchy());
    run(1.f);
    tap(sky);
    EXPECT_FALSE(engine.scene()->find(leave)->activeInHierarchy()) << "the show's first seconds are its own";
    // Added to the second already run, this puts the next tap past kLeaveAfter whatever its value.
    run(cFw::kLeaveAfter);
    tap(sky);
    ASSERT_TRUE(engine.scene()->find(leave)->activeInHierarchy());
    EXPECT_TRUE(show->playing()) << "the show goes on under the button";
    tap(leave);
    // One frame more than tap() runs, so that the change of scene is complete before the name is
    // read.
    engine.step(kFrame);
    EXPECT_EQ(engine.scene()->name(), "01-Mode");
}

}  // namespace
}  // namespace posy
