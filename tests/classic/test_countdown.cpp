// The water countdown of the game scene: the time of each level, the ticks, the time-out, the vase's
// refills from the cloud, with coins and by advert, and the water that flows into the cloud at a win.
#include <gtest/gtest.h>

#include "ads/cAdverts.h"
#include "classic/cCloudRemain.h"
#include "classic/cTimeExtra.h"
#include "classic/cVase.h"
#include "classic/GameSceneFixture.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "player/cSound.h"

using namespace posy;
using namespace posy::testing;

namespace {

// Short reads of what the player sees. They go through game, which is null until load() has run,
// so a test calls load() first.
struct Countdown : GameSceneFixture {
    std::string vaseLabel() const { return game->_cVase->_lbTimeCounter->text; }
    float vaseFill() const { return game->_imgTimeCounter->fillAmount; }
    bool raining() const { return game->_cTimeExtra->_rainGenerator->node()->activeSelf(); }
};

// ------------------------------------------------------------------ the level's time

struct TimeCase {
    int stage, level, seconds;
};

class LevelTime : public Countdown, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LevelTime, TheStagePicksTheTableAndTheLevelItsEntry) {
    const TimeCase& c = GetParam();
    load(c.stage, c.level);
    // _totalSecond is the level's full time and stays the cap for refills; _timeCounter is what
    // runs down. Equal at the start, they give a fill of 1.
    EXPECT_EQ(game->_totalSecond, c.seconds);
    EXPECT_EQ(game->_timeCounter, c.seconds);
    EXPECT_EQ(vaseLabel(), std::to_string(c.seconds));
    EXPECT_FLOAT_EQ(vaseFill(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelTime,
                         ::testing::Values(TimeCase{0, 1, 840}, TimeCase{0, 17, 390}, TimeCase{1, 2, 780},
                                           TimeCase{2, 1, 720}, TimeCase{2, 17, 280}, TimeCase{3, 1, 480},
                                           TimeCase{3, 17, 360}, TimeCase{12, 17, 360}));

TEST_F(Countdown, OneTickASecondMovesTheLabelAndTheWater) {
    load(0, 17);  // 390 s
    // The extra 0.1 s leaves room for rounding, so that the third tick has come and the fourth has
    // not: 390 - 3 = 387.
    wait(3.1f);
    EXPECT_EQ(game->_timeCounter, 387);
    EXPECT_EQ(vaseLabel(), "387");
    EXPECT_FLOAT_EQ(vaseFill(), 387.f / 390.f);
}

TEST_F(Countdown, AFrameLongerThanASecondTicksOnceAndDropsTheRest) {
    load();
    engine.step(2.5f);
    EXPECT_EQ(game->_timeCounter, 839);
    EXPECT_FLOAT_EQ(game->_secondsCount, 0.f);
    // 0.9 s is less than a second, so no tick is due from zero; with 1.5 s carried over, the first
    // frame here would tick to 838.
    wait(0.9f);
    EXPECT_EQ(game->_timeCounter, 839) << "the 1.5 s beyond the tick were not carried over";
}

TEST_F(Countdown, TheLastThirtySecondsWarnAndTheNumberStaysTheSeconds) {
    load();
    const Color calm = game->_cVase->_lbTimeCounter->color;
    // Whole-number halving from 839 gives 419, 209, 104, 52. The next call first lets 52 tick down
    // to 51 and then halves it to 25, so the two checks stand on either side of 30.
    ASSERT_EQ(halve(4), 52);
    steps(2);
    EXPECT_FALSE(game->_cVase->warning());
    ASSERT_EQ(halve(1), 25);
    steps(2);
    EXPECT_TRUE(game->_cVase->warning());
    EXPECT_NE(game->_cVase->_lbTimeCounter->color.g, calm.g) << "the number turns warm";
    runTo(24);
    EXPECT_EQ(vaseLabel(), "24") << "its text stays the seconds";
    // The beat goes up and down, so one reading could miss it; the largest scale over 60 steps,
    // one second, is compared instead.
    float widest = 1.f;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        widest = std::max(widest, game->_cVase->node()->localScale.x);
    }
    EXPECT_GT(widest, 1.02f) << "the vase beats";
    EXPECT_LT(widest, 1.05f) << "gently";
    key("A");
    EXPECT_FALSE(game->_cVase->warning()) << "a won level has nothing to warn of";
    EXPECT_FLOAT_EQ(game->_cVase->node()->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(game->_cVase->_lbTimeCounter->color.g, calm.g);
}

TEST_F(Countdown, ReachingZeroLosesTheLevelByTime) {
    load();
    // From 839 the presses give 419, 209, 104, 52, 26, 13, 6 and 3.
    ASSERT_EQ(halve(8), 3);
    runTo(1);
    EXPECT_FALSE(log.contains("time out"));
    wait(1.05f);
    EXPECT_EQ(log.count("time out"), 1u);
    EXPECT_FALSE(game->_isCounting);
    EXPECT_TRUE(shown(at::panel("PanelTimeOut")));
    EXPECT_TRUE(cSound::Self->m_au_end_game->isPlaying());
    EXPECT_EQ(vaseLabel(), "0");
    // 12 s is longer than the 10 s between two checks of the safety net, so at least one falls in
    // this wait.
    wait(12.f);  // the safety net leaves a lost level alone
    EXPECT_FALSE(game->_isCounting);
    EXPECT_EQ(log.count("time out"), 1u);
}

TEST_F(Countdown, HalvingTheLastSecondToZeroStillLosesAtTheNextTick) {
    load();
    ASSERT_EQ(halve(8), 3);
    runTo(1);
    // 1 / 2 is 0 in whole numbers, so the counter reaches zero through the key and not through a
    // tick. The loss still comes with the next tick, which must not take the count to -1.
    key("B");
    ASSERT_EQ(game->_timeCounter, 0);
    wait(1.05f);
    EXPECT_EQ(log.count("time out"), 1u);
    EXPECT_EQ(game->_timeCounter, 0) << "the count stops at zero";
    EXPECT_TRUE(shown(at::panel("PanelTimeOut")));
}

TEST_F(Countdown, TimeOutPanelStartsTheLevelAgain) {
    load();
    ASSERT_EQ(halve(8), 3);
    wait(3.1f);
    ASSERT_TRUE(shown(at::panel("PanelTimeOut")));
    click(at::inPanel("PanelTimeOut", "BtnNewGame"));
    steps(1);
    // Read again from cGame::Self after the restart, so the checks below look at the level now
    // running and not at the object of the lost one.
    game = cGame::Self;
    EXPECT_EQ(game->_timeCounter, 840);
    EXPECT_FALSE(shown(at::panel("PanelTimeOut")));
}

// ------------------------------------------------------------------ refills from the cloud

struct CloudCase {
    int stored;
    int poured;  // seconds into the vase when 30 s are missing
    int left;    // stored water afterwards
};

class CloudRefill : public Countdown, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudRefill, TheVasePoursWhatIsMissingUpToWhatIsStored) {
    const CloudCase& c = GetParam();
    prefs.setInt(cData::kCloudRemain, c.stored);
    prefs.setInt(cData::kCloudStorage, 100);
    load();
    // 840 - 810 leaves 30 s missing. The pour is the smaller of that and the stored water: 25 of
    // 25 leaves 0, 30 of 100 leaves 70.
    runTo(810);
    click(at::kVase);
    EXPECT_TRUE(log.contains("onClick_btnAddTime"));
    // With nothing stored no water runs, so the case ends here; the lines below need a running
    // refill.
    if (c.stored == 0) {
        EXPECT_TRUE(shown(at::panel("PanelGetMoreSecondsAsk"))) << "no stored water: the time offer";
        EXPECT_FALSE(game->_isCounting);
        EXPECT_FALSE(raining());
        return;
    }
    EXPECT_EQ(stored(cData::kCloudRemain), c.left) << "the cloud is saved at once";
    EXPECT_FALSE(game->_isCounting);
    EXPECT_TRUE(raining());
    // If this press counted, a store of 100 would pay 30 twice and end at 40 instead of 70.
    click(at::kVase);  // a second press while the water runs is ignored
    // 3.9 s and then 0.3 s enclose the end of the animation at about 4 s. runTo stopped just after
    // a tick, so the countdown, running again for some 0.2 s, has not yet taken a second off the
    // new value.
    wait(3.9f);
    EXPECT_EQ(game->_timeCounter, 810) << "the seconds arrive when the animation completes, about 4 s on";
    EXPECT_EQ(vaseLabel(), std::to_string(810 + c.poured)) << "the number arrived after 2 s and holds";
    wait(0.3f);
    EXPECT_EQ(game->_timeCounter, 810 + c.poured);
    EXPECT_EQ(stored(cData::kCloudRemain), c.left);
    EXPECT_TRUE(game->_isCounting);
    EXPECT_FALSE(raining());
    EXPECT_EQ(game->_timeAdd, 60) << "a refill from the cloud leaves the default amount behind";
}

INSTANTIATE_TEST_SUITE_P(Stored, CloudRefill,
                         ::testing::Values(CloudCase{0, 0, 0}, CloudCase{25, 25, 0}, CloudCase{100, 30, 70}));

TEST_F(Countdown, RefillOfAFullVaseSpendsNothing) {
    prefs.setInt(cData::kCloudRemain, 5);
    load();
    // Nothing is missing from 840 of 840, so the pour is 0 and the stored 5 stays; the animation
    // still runs its 4 s before the countdown goes on.
    click(at::kVase);
    EXPECT_EQ(stored(cData::kCloudRemain), 5);
    wait(4.2f);
    EXPECT_EQ(game->_timeCounter, 840);
    EXPECT_TRUE(game->_isCounting);
}

TEST_F(Countdown, RainDropsFallWhileTheVaseFillsAndStopWithIt) {
    prefs.setInt(cData::kCloudRemain, 10);
    load();
    // 5 s are missing and 10 are stored, so 5 stay in the cloud. Its colour below goes back to the
    // disabled one all the same: it follows the rain, not the water left.
    runTo(835);
    click(at::kVase);
    wait(1.f);
    EXPECT_TRUE(game->_cTimeExtra->_rainGenerator->particleCount() > 0);
    EXPECT_TRUE(game->isInvoking("soundRaining"));
    EXPECT_EQ(game->_cTimeExtra->_imgCloud->color, game->_cTimeExtra->_colorCloudEnable);
    wait(3.5f);
    EXPECT_FALSE(game->isInvoking("soundRaining"));
    EXPECT_EQ(game->_cTimeExtra->_imgCloud->color, game->_cTimeExtra->_colorCloudDisable);
}

// ------------------------------------------------------------------ time for coins or an advert

struct GrantCase {
    // Goes into the failure messages. Its spaces and commas rule it out as a test name.
    const char* what;
    const char* option;  // ByCoin or ByAds on the time offer
    int coinsBefore, coinsAfter;
    bool halve;  // 417 s left instead of 810
    int expected;
};

class TimeGrant : public Countdown, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(TimeGrant, TheSecondsGoInCappedAtTheLevelsTime) {
    const GrantCase& c = GetParam();
    prefs.setInt(cData::kCoin, c.coinsBefore);
    load();
    wait(5.5f);  // the first video is asked for 5 s after the start
    // The wait has brought the counter to 835, so halve(1) ticks to 834 and gives 417, far enough
    // below 840 that no grant reaches the cap.
    if (c.halve) ASSERT_EQ(halve(1), 417);
    else runTo(810);
    const int before = game->_timeCounter;
    click(at::kVase);
    click(at::inPanel("PanelGetMoreSecondsAsk", std::string(c.option) + "/Button"));
    ASSERT_TRUE(shown(at::panel("PanelGetMoreSeconds"))) << c.what;
    EXPECT_FALSE(shown(at::panel("PanelGetMoreSecondsAsk")));
    click(at::inPanel("PanelGetMoreSeconds", "BtnTake"));
    EXPECT_FALSE(shown(at::panel("PanelGetMoreSeconds")));
    EXPECT_EQ(stored(cData::kCoin), c.coinsAfter);
    EXPECT_EQ(game->_lbCoin->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(game->_timeCounter, before);
    wait(4.2f);
    EXPECT_EQ(game->_timeCounter, c.expected) << c.what;
    EXPECT_TRUE(game->_isCounting);
    EXPECT_EQ(game->_rewardAdsType, eREWARD_TYPE::NA);
}

// Coins cost 80 and bring 120 s, an advert brings 60 s for no coins. From 810 that makes 930 or
// 870, both cut to 840; from 417 it makes 537 or 477. The third case has exactly 80 coins and ends
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Ways, TimeGrant,
    ::testing::Values(GrantCase{"coins, capped", "ByCoin", 100, 20, false, 840},
                      GrantCase{"advert, capped", "ByAds", 100, 100, false, 840},
                      GrantCase{"coins", "ByCoin", 80, 0, true, 417 + 120},
                      GrantCase{"advert", "ByAds", 0, 0, true, 417 + 60}));

struct WayCase {
    const char* option;  // ByCoin or ByAds on the time offer
    const char* amount;
    const char* thanks;
    bool logged;  // the coin choice writes its handler's name in the log
};

class TimeGrantPanel : public Countdown, public ::testing::WithParamInterface<WayCase> {};

TEST_P(TimeGrantPanel, ShowsTheAmountAndThanksForTheWayChosen) {
    const WayCase& c = GetParam();
    prefs.setInt(cData::kCoin, 100);
    load();
    click(at::kVase);
    click(at::inPanel("PanelGetMoreSecondsAsk", std::string(c.option) + "/Button"));
    ASSERT_TRUE(shown(at::panel("PanelGetMoreSeconds"))) << c.option;
    EXPECT_EQ(game->_lbAddTime->text, c.amount);
    EXPECT_EQ(game->_lbAddTimeThank->text, c.thanks);
    EXPECT_EQ(game->_rewardAdsType, eREWARD_TYPE::TIME);
    EXPECT_EQ(log.contains("onClick_btnAddTimeByCoins"), c.logged);
}

// The option doubles as the test's name, so it has to stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ways, TimeGrantPanel,
                         ::testing::Values(WayCase{"ByCoin", "+ 120", "Thank you for buying !", true},
                                           WayCase{"ByAds", "+ 60", "Thank you for watching Ads !", false}),
                         [](const auto& info) { return std::string(info.param.option); });

TEST_F(Countdown, CancellingTheTimeOfferClosesItAndRestartsTheCountdown) {
    load();
    click(at::kVase);
    ASSERT_FALSE(game->_isCounting);
    click(at::inPanel("PanelGetMoreSecondsAsk", "BtnClose"));
    EXPECT_FALSE(shown(at::panel("PanelGetMoreSecondsAsk")));
    EXPECT_TRUE(game->_isCounting);
    EXPECT_EQ(game->_rewardAdsType, eREWARD_TYPE::NA);
}

// ------------------------------------------------------------------ the safety net

TEST_F(Countdown, SafetyNetRestartsUnderTheSkipQuestionAndTheTimeOutThenClosesIt) {
    prefs.setInt(cData::kCoin, 500);
    load();
    click(at::kSkip);
    ASSERT_TRUE(shown(at::panel("PanelSkipLevelAsk")));
    ASSERT_FALSE(game->_isCounting);
    wait(10.f);  // the check runs every 10 s from the start and does not look at this question
    EXPECT_TRUE(game->_isCounting);
    EXPECT_TRUE(shown(at::panel("PanelSkipLevelAsk")));
    // The countdown stood still behind the question until the check, so it is still near 840 and 8
    // presses again give 3. The question stays open all the while.
    ASSERT_EQ(halve(8), 3);
    wait(3.1f);
    EXPECT_EQ(log.count("time out"), 1u);
    EXPECT_FALSE(shown(at::panel("PanelSkipLevelAsk")));
    EXPECT_TRUE(shown(at::panel("PanelTimeOut")));
    EXPECT_EQ(stored(cData::kCoin), 500);
}

TEST_F(Countdown, SafetyNetLeavesAnOpenOfferAlone) {
    load();
    click(at::kVase);  // no stored water: the time offer, the countdown paused
    wait(21.f);
    EXPECT_FALSE(game->_isCounting);
    EXPECT_EQ(game->_timeCounter, 840);
}

// ------------------------------------------------------------------ the water at a win

TEST_F(Countdown, WinWithTheCloudFullGoesStraightToTheLevelEnd) {
    // No capacity is stored, and 10 is already the full cloud; the win then has no water to move
    // and plays neither animation.
    prefs.setInt(cData::kCloudRemain, 10);
    load();
    key("A");
    EXPECT_EQ(log.count("win game"), 1u);
    EXPECT_FALSE(game->_cVase->_isPlay);
    EXPECT_FALSE(game->_cCloudRemain->_isPlay);
    EXPECT_FALSE(game->isInvoking("showWinGame"));
    EXPECT_TRUE(game->_btnVase->interactable);
    EXPECT_EQ(stored(cData::kCloudRemain), 10);
    // The repeating check is off as well, so it cannot start the countdown of the won level again.
    EXPECT_FALSE(game->isInvoking("checkTimeCounting"));
}

struct TransferCase {
    int stored, capacity;
    int presses;  // of key B from 839
    int left, newStored;
};

class WaterTransfer : public Countdown, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(WaterTransfer, TheTimeLeftFlowsIntoTheCloudUpToItsCapacity) {
    const TransferCase& c = GetParam();
    prefs.setInt(cData::kCloudRemain, c.stored);
    prefs.setInt(cData::kCloudStorage, c.capacity);
    load();
    ASSERT_EQ(halve(c.presses), c.left);
    key("A");
    // newStored is the stored water plus the time left, cut at the capacity: 0 + 3 = 3, 4 + 839
    // becomes 10, and 7 + 6 = 13 becomes 10.
    EXPECT_EQ(stored(cData::kCloudRemain), c.newStored) << "saved when the transfer starts";
    EXPECT_EQ(game->_timeCounter, c.left) << "the countdown itself is not changed";
    for (Button* b : {game->_btnMenu, game->_btnSound, game->_btnHint, game->_btnVase, game->_btnUpgradeCloud})
        EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(game->_cVase->_psEvaporationGenerator->node()->activeSelf());
    wait(2.1f);
    // The vase runs down to 0 even where the cloud has room for just a part of it: of 839 s it
    // takes 6.
    EXPECT_EQ(game->_cVase->_lbTimeCounter->text, "0");
    // While the water moves the label has spaces around the slash; at rest, below, it has none.
    EXPECT_EQ(game->_cCloudRemain->_lbRemainValue->text,
              std::to_string(std::min(c.capacity, c.stored + std::min(c.capacity, c.left))) + " / " +
                  std::to_string(c.capacity));
    EXPECT_FALSE(game->isInvoking("showWinGame"));
    wait(2.f);  // the completion, about 4 s after the start, schedules the level end 1 s later
    EXPECT_TRUE(game->isInvoking("showWinGame"));
    EXPECT_EQ(game->_cCloudRemain->_lbRemainValue->text, std::to_string(c.newStored) + "/" + std::to_string(c.capacity))
        << "at rest the label reads as it did before the water moved";
    EXPECT_FALSE(game->_cVase->_psEvaporationGenerator->node()->activeSelf());
    // 2.1 + 2 + 1.1 = 5.2 s, which is past the 4 s of the transfer and the 1 s that showWinGame
    // waits.
    wait(1.1f);
    EXPECT_FALSE(game->isInvoking("showWinGame"));
    EXPECT_FALSE(game->_isCounting);
}

INSTANTIATE_TEST_SUITE_P(Wins, WaterTransfer,
                         ::testing::Values(TransferCase{0, 10, 8, 3, 3}, TransferCase{4, 10, 0, 839, 10},
                                           TransferCase{7, 10, 7, 6, 10}));

TEST_F(Countdown, WinDuringARefillBringsItsSecondsInFirst) {
    prefs.setInt(cData::kCoin, 100);
    load();
    ASSERT_EQ(halve(8), 3);
    click(at::kVase);
    click(at::inPanel("PanelGetMoreSecondsAsk", "ByCoin/Button"));
    click(at::inPanel("PanelGetMoreSeconds", "BtnTake"));
    ASSERT_TRUE(raining());
    key("A");  // the board empties while the bought water still runs into the vase
    // The win ends the refill at once: 3 + 120 = 123. The order shows in the cloud, which fills to
    // 10; with the 3 s alone it would hold 3.
    EXPECT_EQ(game->_timeCounter, 123);
    EXPECT_FALSE(raining());
    EXPECT_FALSE(game->isInvoking("soundRaining"));
    EXPECT_EQ(stored(cData::kCloudRemain), 10);
    wait(6.f);
    EXPECT_FALSE(game->_isCounting) << "the finished refill does not restart a won level";
}

// ------------------------------------------------------------------ a finished level stays finished

// Routes that used to start the countdown again under a won level: a rewarded video asked for on the
// level-end panel while none is loaded, and a refill of a full vase whose end arrives after the win.
enum class AfterWin { DoubleItWithoutVideo, RefillEndsAfterTheWin };

class FinishedLevel : public Countdown, public ::testing::WithParamInterface<AfterWin> {};

TEST_P(FinishedLevel, AWonLevelNeverCountsDownAgain) {
    // Set before load() so that the first video request already meets the network without videos.
    useAds(AdMode::Never);
    prefs.setInt(cData::kCloudRemain, 10);  // the cloud full: the win goes straight to the level end
    load();
    // On the advert route 6 s are left, so a countdown started again would time out within the 20
    // s waited below. On the refill route the counter stays near 840, and the comparison with left
    // would show a single lost second.
    if (GetParam() == AfterWin::RefillEndsAfterTheWin)
        click(at::kVase);  // the vase is full: the refill brings nothing and ends about 4 s later
    else
        ASSERT_EQ(halve(7), 6);
    key("A");
    const int left = game->_timeCounter;
    ASSERT_TRUE(shown(at::panel("PanelNextLevel")));
    if (GetParam() == AfterWin::DoubleItWithoutVideo) {
        click(at::inPanel("PanelNextLevel", "BtnDoubleAward"));
        ASSERT_TRUE(log.contains("Rewarded ad is not ready yet"));
    }
    wait(20.f);
    EXPECT_FALSE(game->_isCounting);
    EXPECT_EQ(game->_timeCounter, left);
    EXPECT_FALSE(log.contains("time out"));
    EXPECT_TRUE(shown(at::panel("PanelNextLevel")));
    EXPECT_FALSE(shown(at::panel("PanelTimeOut")));
}

INSTANTIATE_TEST_SUITE_P(Routes, FinishedLevel,
                         ::testing::Values(AfterWin::DoubleItWithoutVideo, AfterWin::RefillEndsAfterTheWin));

TEST_F(Countdown, ALostLevelIgnoresAVideoThatIsNotReady) {
    useAds(AdMode::Never);
    load();
    ASSERT_EQ(halve(8), 3);
    wait(3.5f);
    ASSERT_TRUE(shown(at::panel("PanelTimeOut")));
    cAdverts::Self->showRewardAd();  // a video asked for by any route finds none loaded
    // Had the failed request started the countdown again, the next tick would report a second
    // time-out within these 5 s.
    wait(5.f);
    EXPECT_FALSE(game->_isCounting);
    EXPECT_EQ(log.count("time out"), 1u);
}

}  // namespace
