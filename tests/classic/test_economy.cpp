// Hints, coins and capacity in the game scene: the hint and its choice of pair, the three offers
// with their prices, the grants, the doubled award and skipping a level, through the scene's buttons.
#include <gtest/gtest.h>

#include "board/cItemHint.h"
#include "board/vItem.h"
#include "classic/cCloudRemain.h"
#include "classic/GameSceneFixture.h"
#include "common/cTapAnswer.h"
#include "platform/Image.h"
#include "platform/Label.h"

using namespace posy;
using namespace posy::testing;

namespace {

// Shared base for the suites below. Both helpers read the board directly, so a test can work out
// the expected pair itself and compare it with what the hint button did.
struct Economy : GameSceneFixture {
    // Collects the tiles whose hint animation is running, row by row over rows 1 to 8 and columns
    // 1 to 15, 120 cells in all. It reads each tile's own flag and not m_lst_hinting, so the tests
    // can check that the list and the animation agree.
    std::vector<vItem*> blinking() const {
        std::vector<vItem*> out;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c)
                if (game->_vItems(r, c)->_cItemHint->_isPlay) out.push_back(game->_vItems(r, c));
        return out;
    }
    // The first shown tile scanning from row 0, column 0, that has a stored path, and its partner.
    std::pair<vItem*, vItem*> firstJoinable() const {
        for (int r = 0; r < game->_row; ++r)
            for (int c = 0; c < game->_col; ++c) {
                // Left unset on purpose: they are read only after boardFirstPath has returned
                // true.
                int rd, cd;
                if (game->boardFirstPath(r, c, rd, cd)) return {game->_vItems(r, c), game->_vItems(rd, cd)};
            }
        // No tile has a usable path. Callers that go on to use the pair assert on the first
        // pointer.
        return {nullptr, nullptr};
    }
};

// ------------------------------------------------------------------ the hint

TEST_F(Economy, HintMarksTheLowestLeftmostJoinableTileAndItsFirstPartner) {
    load();
    // Taken before the click, so the expectation does not depend on anything the hint changes.
    const auto [tile, partner] = firstJoinable();
    ASSERT_NE(tile, nullptr);
    click(at::kHint);
    // The fixture starts with three hints, so one use leaves 2.
    EXPECT_EQ(stored(cData::kTotalHint), 2);
    EXPECT_EQ(game->_lbTotalHint->text, "2");
    // Vector equality also checks the order: the scanned tile comes first, its partner second.
    EXPECT_EQ(game->m_lst_hinting, (std::vector<vItem*>{tile, partner}));
    EXPECT_EQ(blinking().size(), 2u);
    EXPECT_EQ(tile->_cItemHint->_colorFrom, game->m_lst_color_select[0]);
    // The next tap on any tile stops the blink.
    const Vec2 p = game->boardTile(8, 8)->worldPosition();
    // Down and up at the same point make one tap; the step gives the scene a frame to handle it.
    engine.pointerDown(p);
    engine.pointerUp(p);
    steps(1);
    EXPECT_TRUE(game->m_lst_hinting.empty());
    EXPECT_TRUE(blinking().empty());
}

TEST_F(Economy, HintSkipsTilesWhosePathsAreEmpty) {
    load();
    const auto [first, firstPartner] = firstJoinable();
    ASSERT_NE(first, nullptr);
    // Empties the cell list of each path but keeps the path entries, so the tile still has stored
    // paths and none of them can be used. The test for a board without paths removes the entries
    // themselves.
    for (mPath& p : first->m_lst_path) p.m_lst_cell->clear();
    const auto [next, nextPartner] = firstJoinable();
    // Shows that the clearing moved the expected choice; if the same tile were found again, the
    // rest would not test any skipping.
    ASSERT_NE(next, first);
    click(at::kHint);
    EXPECT_EQ(game->m_lst_hinting, (std::vector<vItem*>{next, nextPartner}));
    click(at::kHint);  // again before any tap: the same pair, another hint spent
    EXPECT_EQ(game->m_lst_hinting, (std::vector<vItem*>{next, nextPartner}));
    // Two presses from three hints leave 1, although the marked pair did not change.
    EXPECT_EQ(stored(cData::kTotalHint), 1);
}

TEST_F(Economy, HintOnABoardWithoutStoredPathsIsSpentAndMarksNothing) {
    load();
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) game->_vItems(r, c)->m_lst_path.clear();
    click(at::kHint);
    // The hint is paid for even when there is nothing to mark: 3 becomes 2.
    EXPECT_EQ(stored(cData::kTotalHint), 2);
    EXPECT_TRUE(game->m_lst_hinting.empty());
    EXPECT_TRUE(blinking().empty());
}

TEST_F(Economy, WithoutHintsTheHintButtonOpensTheOfferAndSpendsNothing) {
    // Preferences are written before load(), so the game starts with these values.
    prefs.setInt(cData::kTotalHint, 0);
    load();
    click(at::kHint);
    EXPECT_TRUE(shown(at::panel("PanelGet3HintsAsk")));
    // The level clock stands still while the offer is open.
    EXPECT_FALSE(game->_isCounting);
    EXPECT_EQ(stored(cData::kTotalHint), 0);
    EXPECT_TRUE(blinking().empty());
}

// ------------------------------------------------------------------ offers and their prices

TEST_F(Economy, OfferLabelsShowTheAmounts) {
    // In each offer the coin pack is twice the video pack: 3 and 6 hints, 60 and 120 seconds, 10
    // and 20 storage.
    load();
    EXPECT_EQ(game->_lbAskHintAds->text, "+ 3");
    EXPECT_EQ(game->_lbAskHintCoin->text, "+ 6");
    EXPECT_EQ(game->_lbAskTimeAds->text, "+ 60");
    EXPECT_EQ(game->_lbAskTimeCoin->text, "+ 120");
    EXPECT_EQ(game->_lbAskCSAds->text, "+ 10");
    EXPECT_EQ(game->_lbAskCSCoin->text, "+ 20");
}

struct PriceCase {
    int coins;
    bool hint, time, storage;  // whether each coin option can be pressed
};

class Prices : public Economy, public ::testing::WithParamInterface<PriceCase> {};

// Opens the three offers one after another in the same scene, so each must be closed before the
// next opener is pressed. An affordable option is only inspected, never bought, which is why the
// coins must be unchanged at the end.
TEST_P(Prices, ACoinOptionTooDearIsGreyAndTakesNoTap) {
    const PriceCase& c = GetParam();
    prefs.setInt(cData::kCoin, c.coins);
    prefs.setInt(cData::kTotalHint, 0);
    load();
    struct Offer {
        const char* opener;
        const char* panel;
        bool affordable;
    };
    for (const Offer& o : {Offer{at::kHint, "PanelGet3HintsAsk", c.hint}, Offer{at::kVase, "PanelGetMoreSecondsAsk", c.time},
                           Offer{at::kUpgradeCloud, "PanelGetCloudStorageAsk", c.storage}}) {
        click(o.opener);
        ASSERT_TRUE(shown(at::panel(o.panel))) << o.panel;
        Button* coin = find(at::inPanel(o.panel, "ByCoin/Button"))->get<Button>();
        EXPECT_EQ(coin->interactable, o.affordable) << o.panel << " with " << c.coins;
        // The tint has to follow the interactable flag: plain white when affordable, half grey
        // when not.
        EXPECT_EQ(coin->targetGraphic->color, o.affordable ? Color::white() : Color(0.5f, 0.5f, 0.5f, 1.f)) << o.panel;
        // A tap on a grey option does nothing; the cross closes the offer.
        if (!o.affordable) {
            const Vec2 p = coin->node()->worldPosition();
            engine.pointerDown(p);
            engine.pointerUp(p);
            steps(1);
            EXPECT_TRUE(shown(at::panel(o.panel)));
            // NA means the refused tap left no reward waiting to be granted.
            EXPECT_EQ(game->_rewardAdsType, eREWARD_TYPE::NA);
        }
        click(at::inPanel(o.panel, "BtnClose"));
        EXPECT_FALSE(shown(at::panel(o.panel)));
    }
    EXPECT_EQ(stored(cData::kCoin), c.coins);
}

// The values sit on the price limits. Hints and time cost 80, so 79 buys nothing and 80 buys
// either; storage costs 260, so only the last case can press all three.
INSTANTIATE_TEST_SUITE_P(Coins, Prices,
                         ::testing::Values(PriceCase{79, false, false, false}, PriceCase{80, true, true, false},
                                           PriceCase{260, true, true, true}));

// ------------------------------------------------------------------ grants

struct HintPackCase {
    // Name of the option's node inside the ask panel; the test adds "/Button" to reach the part
    // that is pressed.
    const char* option;
    int coinsBefore, coinsAfter, hintsAfter;
    const char* amount;
    const char* thanks;
};

class HintPack : public Economy, public ::testing::WithParamInterface<HintPackCase> {};

// A grant takes two steps: the option closes the ask panel and opens the grant panel, and only
// BtnTake there changes the stored hints. Afterwards the labels must match the record without a
// reload, the clock runs again and the reward state is reset.
TEST_P(HintPack, TheGrantPanelShowsThePackAndItsButtonPays) {
    const HintPackCase& c = GetParam();
    prefs.setInt(cData::kCoin, c.coinsBefore);
    prefs.setInt(cData::kTotalHint, 0);
    load();
    wait(5.5f);  // a video is loaded 5 s after the start
    click(at::kHint);
    click(at::inPanel("PanelGet3HintsAsk", std::string(c.option) + "/Button"));
    EXPECT_FALSE(shown(at::panel("PanelGet3HintsAsk")));
    ASSERT_TRUE(shown(at::panel("PanelGet3Hints")));
    EXPECT_EQ(game->_lbAddHint->text, c.amount);
    EXPECT_EQ(game->_lbAddHintThank->text, c.thanks);
    EXPECT_EQ(stored(cData::kTotalHint), 0) << "nothing is granted before the panel's button";
    click(at::inPanel("PanelGet3Hints", "BtnTake"));
    EXPECT_FALSE(shown(at::panel("PanelGet3Hints")));
    EXPECT_EQ(stored(cData::kCoin), c.coinsAfter);
    EXPECT_EQ(stored(cData::kTotalHint), c.hintsAfter);
    EXPECT_EQ(game->_lbTotalHint->text, std::to_string(c.hintsAfter));
    EXPECT_EQ(game->_lbCoin->text, std::to_string(c.coinsAfter));
    EXPECT_TRUE(game->_isCounting);
    EXPECT_EQ(game->_rewardAdsType, eREWARD_TYPE::NA);
    EXPECT_FALSE(game->_isCoin);
}

// By coins, 80 - 80 leaves 0 and gives 6 hints. By video, the 40 coins stay and 3 hints are added;
// 40 is below the coin price, so a video needs no coins.
INSTANTIATE_TEST_SUITE_P(Ways, HintPack,
                         ::testing::Values(HintPackCase{"ByCoin", 80, 0, 6, "+ 6", "Thank you for buying !"},
                                           HintPackCase{"ByAds", 40, 40, 3, "+ 3", "Thank you for watching Ads !"}));

struct StorageCase {
    const char* option;
    int coinsAfter, capacity;
};

class StoragePack : public Economy, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StoragePack, TheCloudGrowsAndItsLabelFollows) {
    const StorageCase& c = GetParam();
    // By coins, 300 - 260 leaves 40 and the capacity goes from 10 to 10 + 20 = 30. By video, the
    // coins stay at 300 and the capacity becomes 10 + 10 = 20.
    prefs.setInt(cData::kCoin, 300);
    prefs.setInt(cData::kCloudRemain, 4);
    load();
    wait(5.5f);
    // Kept from before the purchase and compared exactly, because buying capacity must not touch
    // the drawn level.
    const float fill = game->_cCloudRemain->_imgMain->fillAmount;
    click(at::kUpgradeCloud);
    click(at::inPanel("PanelGetCloudStorageAsk", std::string(c.option) + "/Button"));
    ASSERT_TRUE(shown(at::panel("PanelGetCloudStorage")));
    click(at::inPanel("PanelGetCloudStorage", "BtnTake"));
    EXPECT_EQ(stored(cData::kCloudStorage), c.capacity);
    EXPECT_EQ(stored(cData::kCoin), c.coinsAfter);
    EXPECT_EQ(game->_cCloudRemain->_lbRemainValue->text, "4/" + std::to_string(c.capacity));
    EXPECT_EQ(game->_cCloudRemain->_imgMain->fillAmount, fill) << "the water is drawn again at the next load";
    EXPECT_TRUE(game->_isCounting);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoragePack,
                         ::testing::Values(StorageCase{"ByCoin", 40, 30}, StorageCase{"ByAds", 300, 20}));

TEST_F(Economy, DoubledAwardComesOnlyWithThePayoutAndStartsTheNextLevel) {
    prefs.setInt(cData::kCoin, 10);
    prefs.setInt(cData::kTotalHint, 2);
    load();
    wait(5.5f);
    // Called directly, so no level is won first and the amounts below come from this panel alone.
    game->onClick_btnDoubleAward();  // the level-end panel's button
    ASSERT_TRUE(shown(at::panel("PanelGetDoubleAward")));
    EXPECT_EQ(stored(cData::kCoin), 10);
    click(at::inPanel("PanelGetDoubleAward", "BtnTake"));
    // 10 + 50 coins, and 2 + 1 hints below: the same amounts as one ordinary win pays.
    EXPECT_EQ(stored(cData::kCoin), 60);
    EXPECT_EQ(stored(cData::kTotalHint), 3);
    EXPECT_TRUE(log.contains("new game, _goCurrentUnlockPanel = "));
    // The next level was loaded at the end of that frame and starts with a full vase.
    EXPECT_FALSE(shown(at::panel("PanelGetDoubleAward")));
    steps(1);
    ASSERT_NE(cGame::Self, nullptr);
    // Read through cGame::Self because the scene has been replaced and the fixture's pointer still
    // dates from the previous one.
    EXPECT_EQ(cGame::Self->_timeCounter, 840);
}

// ------------------------------------------------------------------ a level's shift, told as it starts

struct RuleCase {
    int stage, level;
    const char* line;  // empty: nothing is said
};

class RuleLine : public Economy, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleLine, TheClassicStageTellsEachLevelsNewShiftOnce) {
    const RuleCase& c = GetParam();
    load(c.stage, c.level);
    EXPECT_EQ(game->_cTapAnswer->line(), c.line);
    // The extra tenth of a second steps past the moment the line ends, so the check does not fall
    // on the limit itself.
    wait(cGame::kRuleLineSeconds + 0.1f);
    EXPECT_EQ(game->_cTapAnswer->line(), "");
}

// Levels 2 and 17 speak in stage 0, while the same level numbers in stages 2 and 3 stay silent.
// Level 1 brings no shift, so its line is empty from the start.
INSTANTIATE_TEST_SUITE_P(Levels, RuleLine,
                         ::testing::Values(RuleCase{0, 1, ""}, RuleCase{0, 2, "New: flowers fall down to fill the gaps"},
                                           RuleCase{0, 17, "New: after each pair the board turns one row down"},
                                           RuleCase{2, 2, ""},  // met already in the classic stage
                                           RuleCase{3, 17, ""}));

// ------------------------------------------------------------------ skipping a level

TEST_F(Economy, SkippingWithExactlyTheSkipPriceLeavesNothingAndWinsTheLevel) {
    prefs.setInt(cData::kCoin, 500);
    load();
    click(at::kSkip);
    ASSERT_TRUE(shown(at::panel("PanelSkipLevelAsk")));
    EXPECT_FALSE(game->_isCounting);
    click(at::inPanel("PanelSkipLevelAsk", "BtnSkip"));
    EXPECT_EQ(stored(cData::kCoin), 0);
    EXPECT_EQ(game->_lbCoin->text, "0");
    EXPECT_FALSE(shown(at::panel("PanelSkipLevelAsk")));
    // Counted and not just searched for, so a skip that won the level twice would fail.
    EXPECT_EQ(log.count("win game"), 1u);
    EXPECT_TRUE(game->_cCloudRemain->_isPlay) << "the water transfer, as after a won board";
    EXPECT_FALSE(game->_btnSkipLevel->interactable) << "no second skip during the transfer";
}

TEST_F(Economy, BelowTheSkipPriceTheButtonDoesNothingAndCancelResumes) {
    // One coin short of the price. No panel opens, so the clock must keep running.
    prefs.setInt(cData::kCoin, 499);
    load();
    click(at::kSkip);
    EXPECT_FALSE(shown(at::panel("PanelSkipLevelAsk")));
    EXPECT_TRUE(game->_isCounting);
    EXPECT_EQ(game->_cTapAnswer->line(), "Skipping a level takes 500 coins: you have 499") << "the tap is answered";
    EXPECT_EQ(stored(cData::kCoin), 499);
    prefs.setInt(cData::kCoin, 500);
    // Changing the preferences does not reach the running game; cData has to read them again
    // before the skip button sees 500 coins.
    cData::Self->load();
    click(at::kSkip);
    click(at::inPanel("PanelSkipLevelAsk", "BtnCancel"));
    EXPECT_FALSE(shown(at::panel("PanelSkipLevelAsk")));
    EXPECT_TRUE(game->_isCounting);
    // Opening the question and cancelling costs nothing; only BtnSkip takes the price.
    EXPECT_EQ(stored(cData::kCoin), 500);
}

TEST_F(Economy, AVideoAskedForWithNoneLoadedIsAnsweredAndTheOfferGoesOnAsBefore) {
    // Chosen before load(), so no video becomes ready during this scene.
    useAds(AdMode::Never);
    prefs.setInt(cData::kTotalHint, 0);
    load();
    click(at::kHint);
    click(at::inPanel("PanelGet3HintsAsk", "ByAds/Button"));
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet"));
    EXPECT_EQ(game->_cTapAnswer->line(), cTapAnswer::kNoVideo);
    EXPECT_TRUE(shown(at::panel("PanelGet3Hints"))) << "the offer's own panels are as they were";
    // The grant panel is open, but its button has not been pressed, so the count is still 0.
    EXPECT_EQ(stored(cData::kTotalHint), 0);
}

}  // namespace
