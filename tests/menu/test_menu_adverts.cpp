// The menu's watch-advert button on the extra-mode panel: one rewarded video per visit, and its payout
// reaches the menu.
#include <gtest/gtest.h>

#include <memory>

#include "menu/cMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "scenes/MenuScene.h"

using namespace posy;

namespace {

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
    void step(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) engine.step(1.f / 60.f);
    }
};

TEST_F(MenuAdverts, TheWatchButtonAsksForOneVideoPerVisitAndItsPayoutReachesTheMenu) {
    step(5.5f);  // the component asks for its first video 5 s after the start
    cMode* mode = engine.scene()->find("Canvas/Mode")->get<cMode>();
    ASSERT_FALSE(mode->_allowExtra);
    mode->onClick_btnModeExtraDisable();  // the locked card opens the panel
    ASSERT_TRUE(mode->_pnlExtra->activeSelf());
    mode->onClick_btnWatchAds();
    EXPECT_TRUE(mode->_isAnimCountAds);
    EXPECT_TRUE(mode->_isGetReward);
    const size_t shows = log.lines.size();
    mode->_isGetReward = false;
    mode->onClick_btnWatchAds();
    EXPECT_FALSE(mode->_isGetReward) << "a second press in the same visit asks for nothing";
    EXPECT_EQ(log.lines.size(), shows);
}

}  // namespace
