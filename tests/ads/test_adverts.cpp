// The advert component of the game scene: when it asks for videos, what its requests say, how a
// payout is routed to the controller, what happens when no video is ready, and the interstitial.
#include <gtest/gtest.h>

#include "ads/cAdverts.h"
#include "classic/GameSceneFixture.h"
#include "menu/cMode.h"
#include "platform/Scene.h"
#include "platform/ads/AdNetwork.h"
#include "scenes/MenuScene.h"

using namespace posy;
using namespace posy::testing;

namespace {

// In Instant mode a request is filled at once and a shown video runs through to its close, so
// these tests wait only for the game's own delays.
struct Adverts : GameSceneFixture {
    explicit Adverts(AdMode mode = AdMode::Instant) : GameSceneFixture(mode) {}
    std::shared_ptr<ads::RewardedVideo> video() const { return network->rewardedVideo(); }
};

struct NeverAdverts : Adverts {
    NeverAdverts() : Adverts(AdMode::Never) {}
};

// Here loading and playing take game time, bounded by the network's constants, so the states in
// between can be checked with waits.
struct SimulatedAdverts : Adverts {
    SimulatedAdverts() : Adverts(AdMode::Simulated) {}
};

TEST_F(Adverts, TheFirstVideoIsAskedForFiveSecondsAfterTheStartWithTheGamesRequest) {
    load();
    // The two waits bracket the five seconds: 4.9 s is just before, 4.9 + 0.15 = 5.05 s just
    // after.
    wait(4.9f);
    EXPECT_EQ(video()->loadCount(), 0);
    EXPECT_FALSE(video()->isLoaded());
    wait(0.15f);
    EXPECT_EQ(video()->loadCount(), 1);
    EXPECT_TRUE(video()->isLoaded());
    const ads::AdRequest& r = video()->lastRequest();
    EXPECT_TRUE(r.childDirected);
    EXPECT_EQ(r.gender, ads::Gender::Female);
    // The whole map is compared, so an extra key fails the test as well as a missing one.
    EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    EXPECT_EQ(video()->unitId(), cAdverts::Self->_androidRewardId);
}

TEST_F(Adverts, BeforeAVideoIsReadyTheOfferLogsAndRestartsTheCountdown) {
    load();
    // Nothing is waited for after load, so the first request, due at 5 s, has not been made. The
    // stopped countdown is asserted first, so that the later check proves a restart.
    click(at::kVase);
    ASSERT_FALSE(game->_isCounting);
    click(at::inPanel("PanelGetMoreSecondsAsk", "ByAds/Button"));
    EXPECT_EQ(log.count("Rewarded ad is not ready yet"), 1u);
    EXPECT_TRUE(game->_isCounting);
    // The grant panel opened by the button stays and can still be taken.
    EXPECT_TRUE(shown(at::panel("PanelGetMoreSeconds")));
}

TEST_F(NeverAdverts, NoVideoEverFillsAndEveryOfferFallsBackToItsPanel) {
    // With zero hints the hint button leads to the offer, and the 3 stored at the end is the grant
    // alone.
    prefs.setInt(cData::kTotalHint, 0);
    load();
    // 6 s lies past the request at 5 s, so a load count of 1 with nothing loaded means asked but
    // not filled.
    wait(6.f);
    EXPECT_EQ(video()->loadCount(), 1);
    EXPECT_FALSE(video()->isLoaded());
    EXPECT_TRUE(log.contains(std::string("Interstitial Failed to load: ") + ads::SimulatedAdNetwork::kNeverMessage));
    click(at::kHint);
    click(at::inPanel("PanelGet3HintsAsk", "ByAds/Button"));
    EXPECT_EQ(log.count("Rewarded ad is not ready yet"), 1u);
    EXPECT_TRUE(game->_isCounting);
    ASSERT_TRUE(shown(at::panel("PanelGet3Hints")));
    click(at::inPanel("PanelGet3Hints", "BtnTake"));
    EXPECT_EQ(stored(cData::kTotalHint), 3);
    EXPECT_EQ(video()->loadCount(), 1) << "a failed load is not tried again until a video closes";
}

// ------------------------------------------------------------------ the payout

struct RouteCase {
    eREWARD_TYPE type;
    const char* panel;  // nullptr: nothing opens
};

class Route : public Adverts, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Route, APayoutOpensTheGrantOfThePendingRewardAndNoMore) {
    const RouteCase& c = GetParam();
    prefs.setInt(cData::kCoin, 77);
    load();
    wait(5.5f);
    // The pending reward is set by hand, without the offer's button, which would open the grant
    // panel itself; a panel seen here comes from the payout.
    game->_rewardAdsType = c.type;
    cAdverts::Self->showRewardAd();
    // All four panels are checked, so a second one opening fails too. For NA, panel is null: the
    // && stops before a string is built from it, and each panel is expected hidden.
    for (const char* p : {"PanelGet3Hints", "PanelGetMoreSeconds", "PanelGetDoubleAward", "PanelGetCloudStorage"})
        EXPECT_EQ(shown(at::panel(p)), c.panel && std::string(c.panel) == p) << p;
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 1u);
    EXPECT_EQ(stored(cData::kCoin), 77) << "the currencies come with the panel's button";
    EXPECT_FALSE(game->_isCoin);
}

INSTANTIATE_TEST_SUITE_P(Types, Route,
                         ::testing::Values(RouteCase{eREWARD_TYPE::HINT, "PanelGet3Hints"},
                                           RouteCase{eREWARD_TYPE::TIME, "PanelGetMoreSeconds"},
                                           RouteCase{eREWARD_TYPE::DOUBLE_AWARD, "PanelGetDoubleAward"},
                                           RouteCase{eREWARD_TYPE::CLOUD_STORAGE, "PanelGetCloudStorage"},
                                           RouteCase{eREWARD_TYPE::NA, nullptr}));

TEST_F(Adverts, InTheMenuAPayoutMarksTheMenusReward) {
    engine.registerScene(kMenuSceneName, buildMenuScene);
    engine.loadNow(kMenuSceneName);
    Node* modeNode = engine.scene()->find("Canvas/Mode");
    ASSERT_NE(modeNode, nullptr);
    cMode* mode = modeNode->get<cMode>();
    // The menu scene's own advert component, which grants to the menu.
    auto* adverts = engine.scene()->find("Canvas/Adverts")->get<cAdverts>();
    // Checked before the payout, so that a menu scene built without its grant function fails here
    // and not at the reward flag.
    ASSERT_TRUE(adverts->_grantReward);
    wait(5.5f);
    EXPECT_FALSE(mode->_isGetReward);
    adverts->showRewardAd();
    EXPECT_TRUE(mode->_isGetReward);
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 1u);
}

TEST_F(Adverts, AfterSeveralScenesAClosedVideoAsksForOneMoreAndPaysOnce) {
    prefs.setInt(cData::kTotalHint, 0);
    // Each round lasts past the 5 s request, so three scenes in turn have used the one video;
    // handlers left behind by the first two would raise the counts below to 3.
    for (int i = 0; i < 3; ++i) {
        load();
        wait(5.5f);
    }
    EXPECT_EQ(video()->onRewarded.count(), 1) << "the old scenes' handlers are gone";
    EXPECT_EQ(video()->onClosed.count(), 1);
    const int loads = video()->loadCount();
    click(at::kHint);
    click(at::inPanel("PanelGet3HintsAsk", "ByAds/Button"));
    EXPECT_EQ(video()->loadCount(), loads + 1);
    EXPECT_TRUE(video()->isLoaded());
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 1u);
    EXPECT_EQ(log.count("Rewarded video closed"), 1u);
    click(at::inPanel("PanelGet3Hints", "BtnTake"));
    EXPECT_EQ(stored(cData::kTotalHint), 3) << "one grant of three hints";
}

TEST_F(SimulatedAdverts, TheVideoPlaysOverTheGrantPanelAndPaysOutAtTheEnd) {
    prefs.setInt(cData::kTotalHint, 0);
    load();
    // The request goes out at 5 s and a load takes at most kMaxLoadSeconds; the last 0.1 s is a
    // margin for frame steps.
    wait(5.f + ads::SimulatedAdNetwork::kMaxLoadSeconds + 0.1f);
    ASSERT_TRUE(video()->isLoaded());
    click(at::kHint);
    click(at::inPanel("PanelGet3HintsAsk", "ByAds/Button"));
    EXPECT_TRUE(shown("AdCard/Card"));
    EXPECT_TRUE(shown(at::panel("PanelGet3Hints"))) << "the button opened the grant panel under the video";
    EXPECT_FALSE(shown("AdCard/Card/Close"));
    // The panel under the card still counts as shown, so the test asks the engine what a click at
    // the button's position would hit.
    const Vec2 grantButton = find(at::inPanel("PanelGet3Hints", "BtnTake"))->worldPosition();
    EXPECT_NE(engine.clickTargetAt(grantButton), find(at::inPanel("PanelGet3Hints", "BtnTake"))->get<Button>())
        << "the advert covers the game";
    // The waits stop 0.1 s short of the video's end and then pass it by 0.1 s: the payout falls
    // between them, before the card is closed.
    wait(ads::SimulatedAdNetwork::kVideoSeconds - 0.1f);
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 0u);
    wait(0.2f);
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 1u);
    click("AdCard/Card/Close");
    EXPECT_EQ(log.count("Rewarded video closed"), 1u);
    EXPECT_EQ(video()->state(), ads::SlotState::Loading) << "the next video is on its way";
    steps(1);
    EXPECT_EQ(engine.scene()->find("AdCard"), nullptr);
    click(at::inPanel("PanelGet3Hints", "BtnTake"));
    EXPECT_EQ(stored(cData::kTotalHint), 3);
}

// ------------------------------------------------------------------ the interstitial

TEST_F(SimulatedAdverts, AnInterstitialAskedForBeforeItLoadsShowsWhenItArrives) {
    load();
    cAdverts& a = *cAdverts::Self;
    EXPECT_TRUE(log.contains("RequestInterstitial ANDROID , adUnitId = posy-android-interstitial"));
    // The simulated interstitial is still loading here. The wish is kept in m_isCallShowAd, and
    // the load event later shows the advert without a second call.
    a.ShowInterstital();
    EXPECT_TRUE(a.m_isCallShowAd);
    EXPECT_FALSE(a.m_isShowAd);
    EXPECT_EQ(log.count("interstital is not ready yet"), 1u);
    EXPECT_EQ(a.msg, "RequestInterstitial\ninterstital is not ready yet");
    wait(ads::SimulatedAdNetwork::kMaxLoadSeconds + 0.1f);
    EXPECT_TRUE(log.contains("On Ad Loaded event received."));
    EXPECT_TRUE(log.contains("On Ad Opening event received."));
    EXPECT_FALSE(a.m_isCallShowAd);
    ASSERT_TRUE(shown("AdCard/Card"));
    wait(ads::SimulatedAdNetwork::kInterstitialSeconds + 0.1f);
    EXPECT_EQ(log.count("Rewarded video paid out: amount = 1, type = coins"), 0u);
    click("AdCard/Card/Close");
    EXPECT_TRUE(log.contains("On Ad Closed event received."));
    EXPECT_EQ(log.count("RequestInterstitial ANDROID , adUnitId = posy-android-interstitial"), 2u);
    // The request made on closing starts msg afresh; the not-ready line from the first round is
    // gone.
    EXPECT_EQ(a.msg, "RequestInterstitial");
    EXPECT_EQ(a._interstitial->state(), ads::SlotState::Loading);
}

TEST_F(Adverts, ALoadedInterstitialShowsAtOnce) {
    load();
    cAdverts& a = *cAdverts::Self;
    // In Instant mode the advert opens and closes within this call, so the close event and the
    // next loaded advert can be checked without a wait.
    a.ShowInterstital();
    EXPECT_TRUE(log.contains("On Ad Closed event received."));
    EXPECT_TRUE(a.m_isShowAd);
    EXPECT_TRUE(a._interstitial->isLoaded()) << "the next one, loaded at once";
}

}  // namespace
