// The extra mode's adverts, with a network that fills and shows at once: three hints for a rewarded
// video taken on their panel behind a cool-down cover, and an interstitial on every fourth win of one
// controller.
#include "ExtraFixture.h"
#include "common/cAdsBlock.h"
#include "common/cTapAnswer.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "player/cData.h"

namespace posy::test {
namespace {

constexpr const char* kAddHint = "Canvas/GamePlay/HudLeft/BtnAddHint";
constexpr const char* kTake = "Canvas/PanelGet3Hints/Card/BtnGet3Hints";

TEST_F(ExtraFixture, AWatchedVideoGivesThreeHintsOnItsPanel) {
    introLevel(0);
    Node* cover = extra->_cAdsBlockHint->node();
    EXPECT_FALSE(cover->activeSelf());
    // No video yet in the first seconds.
    const Vec2 rest = extra->_btnAddHint->node()->anchoredPosition;
    click(kAddHint);
    EXPECT_EQ(log.count("Rewarded ad is not ready yet"), 1u);
    EXPECT_FALSE(extra->_goPanelGet3Hints->activeSelf());
    EXPECT_EQ(extra->_cTapAnswer->line(), cTapAnswer::kNoVideo) << "the tap is answered";
    steps(6);
    EXPECT_NE(extra->_btnAddHint->node()->anchoredPosition, rest) << "the button shakes";
    steps(30);
    EXPECT_EQ(extra->_btnAddHint->node()->anchoredPosition, rest);

    steps(static_cast<int>(5.1f / kFrame));
    click(kAddHint);
    ASSERT_TRUE(extra->_goPanelGet3Hints->activeSelf()) << "the payout opens the panel";
    EXPECT_EQ(cData::Self->_totalHint, 3) << "the hints come with the panel's button";
    click(kTake);
    EXPECT_EQ(prefs.getInt("total_hint", -1), 6);
    EXPECT_EQ(extra->_lbTotalHint->text, "6");
    EXPECT_FALSE(extra->_goPanelGet3Hints->activeSelf());
    // The advert button rests behind its cover for five seconds.
    EXPECT_TRUE(cover->activeSelf());
    steps(static_cast<int>(4.9f / kFrame));
    EXPECT_TRUE(cover->activeSelf());
    steps(12);
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(ExtraFixture, TheFourthWinOfOneControllerShowsAnInterstitial) {
    randomLevel();
    for (int win = 1; win <= 4; ++win) {
        extra->_isWin = false;  // the same controller winning again, as it never does in play
        extra->winGame();
        EXPECT_EQ(log.count("On Ad Opening event received."), win == 4 ? 1u : 0u) << "win " << win;
    }
    EXPECT_EQ(extra->_countWin, 0);
    EXPECT_EQ(log.count("On Ad Closed event received."), 1u);

    // A controller replaced after each level never gets there.
    for (int level = 0; level < 4; ++level) {
        randomLevel();
        extra->winGame();
    }
    EXPECT_EQ(log.count("On Ad Opening event received."), 1u);
}

}  // namespace
}  // namespace posy::test
