// The menu's watch-advert button on the extra-mode panel: one rewarded video per visit, its payout
// counted in the record, the tenth opening the extra mode, and the answers to a tap that asks for
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "common/cTapAnswer.h"
#include "menu/cMode.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "player/cData.h"
#include "scenes/MenuScene.h"

using namespace posy;

namespace {

// Runs the real menu scene on an in-memory record and a simulated ad network, and checks what a
// press of the watch button leaves in the record, the labels and the answer line. The constructor
// installs the record and the network as globals before it loads the scene, and the destructor
// takes both away before the members are destroyed. Tests tap nodes by path, let frames pass, then
// read the state back. Loading the scene again stands for a new visit, so a test reaches the menu
// through the current scene after each load.
struct MenuAdverts : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    ads::SimulatedAdNetwork network{ads::SimulatedAdNetwork::Mode::Instant, 3};
    Engine engine;

    MenuAdverts() {
        Prefs::use(&prefs);
        ads::AdNetwork::use(&network);
        engine.registerScene("01-Mode", buildMenuScene);
        engine.loadNow("01-Mode");
    }
    ~MenuAdverts() override {
        ads::AdNetwork::use(nullptr);
        Prefs::use(nullptr);
    }
    // Whole frames at sixty a second, the fraction cut off: 5.5f runs 330 frames and 1.f / 60.f
    // runs one.
    void step(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) engine.step(1.f / 60.f);
    }
    cMode* menu() const { return engine.scene()->find("Canvas/Mode")->get<cMode>(); }
    // A tap at the centre of the node at path, which must be the first thing under the finger.
    void tap(const std::string& path) {
        Node* n = engine.scene()->find("Canvas/" + path);
        ASSERT_NE(n, nullptr) << path;
        const Vec2 p = n->worldPosition();
        // A failed ASSERT leaves this helper and not the test that called it, so the checks after
        // a covered button still run.
        ASSERT_EQ(engine.clickTargetAt(p), n->get<Button>()) << path << " is covered";
        engine.pointerDown(p);
        engine.pointerUp(p);
        step(1.f / 60.f);
    }
    bool shown(const std::string& path) const {
        Node* n = engine.scene()->find("Canvas/" + path);
        return n && n->activeInHierarchy();
    }
    std::string answered() const { return menu()->_cTapAnswer->line(); }
};

struct WatchedCase {
    int before;       // videos of the panel already watched
    bool opens;       // this one is the tenth
};

class WatchedVideos : public MenuAdverts, public ::testing::WithParamInterface<WatchedCase> {};

TEST_P(WatchedVideos, EachPayoutFromThePanelCountsDownAndTheTenthOpensTheMode) {
    const WatchedCase& c = GetParam();
    // The constructor has already loaded the menu once; the count is written now and the scene
    // loaded again so that the new menu starts from it.
    prefs.setInt(cData::kExtraAds, c.before);
    engine.loadNow("01-Mode");
    step(5.5f);
    auto label = [](int left) { return "- Finish 17 level of \"challenge\" mode to unlock or watch " + std::to_string(left) + " ads to unlock"; };
    ASSERT_FALSE(menu()->_allowExtra);
    EXPECT_EQ(menu()->_lbWatchAds->text, label(10 - c.before));
    tap("Modes/BtnModeExtra/Locked");
    tap("PnlExtra/Card/BtnWatchAds");
    EXPECT_EQ(prefs.getInt(cData::kExtraAds, -1), c.before + 1) << "counted in the record at the payout";
    // Six frames into the count's animation the label is larger than its normal size; 1.5 s later
    // it has the new number and is back at scale 1.
    step(0.1f);
    EXPECT_GT(menu()->_lbWatchAds->node()->localScale.x, 1.f) << "the count pulses";
    step(1.5f);
    EXPECT_EQ(menu()->_lbWatchAds->text, label(9 - c.before));
    EXPECT_FLOAT_EQ(menu()->_lbWatchAds->node()->localScale.x, 1.f);
    EXPECT_EQ(menu()->_allowExtra, c.opens);
    EXPECT_EQ(shown("Modes/BtnModeExtra/Locked"), !c.opens);
    EXPECT_EQ(shown("PnlExtra"), !c.opens);
    // The next visit reads the count back.
    engine.loadNow("01-Mode");
    step(1.f / 60.f);
    EXPECT_EQ(menu()->_allowExtra, c.opens);
    EXPECT_EQ(menu()->_lbWatchAds->text, label(9 - c.before));
}

// From 8 the label goes from 2 to 1 and the lock stays; from 9 the payout makes ten, the label
// reads 0, and the cover and the panel both go.
INSTANTIATE_TEST_SUITE_P(Counts, WatchedVideos, ::testing::Values(WatchedCase{0, false}, WatchedCase{8, false}, WatchedCase{9, true}));

TEST_F(MenuAdverts, WatchPressedAgainInTheVisitOrWithNoVideoSaysSo) {
    step(5.5f);
    tap("Modes/BtnModeExtra/Locked");
    tap("PnlExtra/Card/BtnWatchAds");
    step(1.f);
    tap("PnlExtra/Card/BtnWatchAds");
    EXPECT_EQ(answered(), "One video a visit: come back later for the next");
    EXPECT_EQ(prefs.getInt(cData::kExtraAds, -1), 1);

    // This network lives on the test's stack while the global points at it, so the fixture's own
    // network must be put back before the test ends.
    ads::SimulatedAdNetwork never{ads::SimulatedAdNetwork::Mode::Never, 3};
    ads::AdNetwork::use(&never);
    engine.loadNow("01-Mode");
    step(5.5f);
    tap("Modes/BtnModeExtra/Locked");
    tap("PnlExtra/Card/BtnWatchAds");
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet"));
    EXPECT_EQ(answered(), "No video is ready yet: come back in a little while");
    EXPECT_EQ(prefs.getInt(cData::kExtraAds, -1), 1);
    engine.loadNow("01-Mode");  // before the network goes
    ads::AdNetwork::use(&network);
}

TEST_F(MenuAdverts, APayoutNotAskedForFromThePanelCountsNothing) {
    step(5.5f);
    menu()->_isGetReward = true;
    step(1.f);
    // The fallback is -1, so reading 0 shows that the key exists and holds no payout.
    EXPECT_EQ(prefs.getInt(cData::kExtraAds, -1), 0);
}

TEST_F(MenuAdverts, TheWatchButtonAsksForOneVideoPerVisitAndItsPayoutReachesTheMenu) {
    step(5.5f);  // the component asks for its first video 5 s after the start
    cMode* mode = engine.scene()->find("Canvas/Mode")->get<cMode>();
    ASSERT_FALSE(mode->_allowExtra);
    // The handlers are called directly, with no frame in between, so the flags are read just as
    // the press leaves them.
    mode->onClick_btnModeExtraDisable();  // the locked card opens the panel
    ASSERT_TRUE(mode->_pnlExtra->activeSelf());
    mode->onClick_btnWatchAds();
    EXPECT_TRUE(mode->_isAnimCountAds);
    EXPECT_TRUE(mode->_isGetReward);
    const size_t shows = log.lines.size();
    // Lowered by hand so that a second request would show as the flag going up again; the log's
    // length must stay the same too.
    mode->_isGetReward = false;
    mode->onClick_btnWatchAds();
    EXPECT_FALSE(mode->_isGetReward) << "a second press in the same visit asks for nothing";
    EXPECT_EQ(log.lines.size(), shows);
}

}  // namespace
