// The advert seam and the simulated network: the slots' states and events, the three modes, the
// advert card, and loads and cards across scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "../Frame.h"

using namespace posy;
using namespace posy::ads;

namespace {

// Records every event of a slot as one word.
struct Events {
    // Events are kept in arrival order, so comparing the whole vector checks order and number as
    // well as which events came.
    std::vector<std::string> seen;
    // The slot's events call lambdas that hold this object's address, so an Events must stay in
    // place while a watched slot can still raise one.
    void watch(AdSlot& slot) {
        slot.onLoaded.subscribe(this, [this] { seen.push_back("loaded"); });
        slot.onFailedToLoad.subscribe(this, [this](const std::string& m) { seen.push_back("failed: " + m); });
        slot.onOpening.subscribe(this, [this] { seen.push_back("opening"); });
        slot.onClosed.subscribe(this, [this] { seen.push_back("closed"); });
    }
    // The cast picks the overload for the base slot. Without it the call would choose this
    // overload again and recurse without end.
    void watch(RewardedVideo& video) {
        watch(static_cast<AdSlot&>(video));
        video.onStarted.subscribe(this, [this] { seen.push_back("started"); });
        video.onRewarded.subscribe(this, [this](const Reward& r) { seen.push_back("rewarded " + r.type); });
    }
};

// Shared setup of the advert tests. Members are destroyed in reverse order, so the engine and its
// scene go while the network object still exists.
struct Network : ::testing::Test {
    std::unique_ptr<SimulatedAdNetwork> network;
    Engine engine;
    Events events;

    // Swaps in a fresh network and leaves engine and scene alone, which lets a test begin again
    // from a chosen seed half way through.
    void install(SimulatedAdNetwork::Mode mode, uint64_t seed) {
        network = std::make_unique<SimulatedAdNetwork>(mode, seed);
        AdNetwork::use(network.get());
    }
    // Installs the network before the first scene is built, so scene "a" already finds it. Scene
    // "b" exists only for the tests that change scenes. The fixed default seed keeps the load
    // delays the same from run to run.
    void use(SimulatedAdNetwork::Mode mode, uint64_t seed = 7) {
        install(mode, seed);
        engine.registerScene("a", [](Scene& s) { s.createRoot("Canvas"); });
        engine.registerScene("b", [](Scene& s) { s.createRoot("Canvas"); });
        engine.loadNow("a");
    }
    // This body runs before the members are destroyed, so the registered pointer is cleared while
    // the network it names still exists. It also leaves no network behind for the next test.
    ~Network() override { AdNetwork::use(nullptr); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Steps until the slot leaves Loading; the seconds it took.
    float untilFilled(const AdSlot& slot) {
        // The limit of 600 frames, ten seconds, keeps a load that does not end from hanging the
        // run. The result is a whole number of frames, so a delay that ends between two frames is
        // reported as the later one.
        int n = 0;
        while (slot.state() == SlotState::Loading && n < 600) {
            steps(1);
            ++n;
        }
        return static_cast<float>(n) * kFrame;
    }
    // The assertions leave only this helper, not the calling test, which goes on to its own
    // checks. Down and up at one point make the tap, and the callers look at the outcome after the
    // frame that follows.
    void tapClose() {
        Node* close = engine.scene()->find("AdCard/Card/Close");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->activeInHierarchy());
        engine.pointerDown(close->worldPosition());
        engine.pointerUp(close->worldPosition());
        steps(1);
    }
};

TEST_F(Network, InstantFillsAtOnceAndAShowRunsItsWholeLifeInOneCall) {
    use(SimulatedAdNetwork::Mode::Instant);
    auto video = RewardedVideo::instance();
    events.watch(*video);
    // A show on an empty slot is ignored without any event, not even a failure.
    video->show();
    EXPECT_TRUE(events.seen.empty()) << "nothing to show before a load";
    video->loadAd({}, "unit");
    EXPECT_TRUE(video->isLoaded());
    // No engine step is taken in this test, so all of these events, the payout included, must be
    // raised before show() returns.
    video->show();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "started", "rewarded coins", "closed"}));
    EXPECT_EQ(video->state(), SlotState::Empty);
}

TEST_F(Network, NeverFailsEveryLoadWithItsMessage) {
    use(SimulatedAdNetwork::Mode::Never);
    auto ad = Interstitial::create("unit");
    events.watch(*ad);
    // The failure arrives inside loadAd() itself, since no frame is run before the check.
    ad->loadAd({});
    EXPECT_EQ(events.seen, (std::vector<std::string>{std::string("failed: ") + SimulatedAdNetwork::kNeverMessage}));
    EXPECT_EQ(ad->state(), SlotState::Empty);
    ad->loadAd({});
    // Failed loads count too: one load for the event check and one after it make two.
    EXPECT_EQ(ad->loadCount(), 2) << "a failed slot can be loaded again";
}

// use() is not called here, and the fixture's destructor puts null back after each test, so the
// slot finds no network registered.
TEST_F(Network, WithoutANetworkEveryLoadFails) {
    Events e;
    auto ad = Interstitial::create("unit");
    e.watch(*ad);
    ad->loadAd({});
    EXPECT_EQ(e.seen, (std::vector<std::string>{"failed: no advert network"}));
}

TEST_F(Network, SimulatedLoadsTakeASeededDelayAndKeepTheEngineBusy) {
    use(SimulatedAdNetwork::Mode::Simulated, 11);
    auto video = RewardedVideo::instance();
    AdRequest request;
    request.childDirected = true;
    request.extras["k"] = "v";
    video->loadAd(request, "unit-r");
    EXPECT_EQ(video->state(), SlotState::Loading);
    EXPECT_TRUE(engine.busy());
    // The ignored call must leave no trace, so the count stays at 1 and the unit stays the first
    // one.
    video->loadAd(request, "other");  // already loading: ignored
    EXPECT_EQ(video->loadCount(), 1);
    EXPECT_EQ(video->unitId(), "unit-r");
    EXPECT_TRUE(video->lastRequest().childDirected);
    const float first = untilFilled(*video);
    // The lower bound needs no slack because the measured time is rounded up to a whole frame. For
    // the same reason the upper bound gets one extra frame.
    EXPECT_GE(first, SimulatedAdNetwork::kMinLoadSeconds);
    EXPECT_LE(first, SimulatedAdNetwork::kMaxLoadSeconds + kFrame);
    EXPECT_TRUE(video->isLoaded());

    // The same seed gives the same delay; another seed another one.
    install(SimulatedAdNetwork::Mode::Simulated, 11);
    auto same = Interstitial::create("unit-i");
    same->loadAd(request);
    // The first load of each network is compared, once with a video and once with an interstitial,
    // so the delay must follow from the seed and not from the kind of slot.
    EXPECT_FLOAT_EQ(untilFilled(*same), first);
    install(SimulatedAdNetwork::Mode::Simulated, 12);
    auto other = Interstitial::create("unit-i");
    other->loadAd(request);
    // Both times are whole frames, so two seeds whose delays end within the same frame would
    // compare equal. Whoever changes the seeds must pick a pair that lands on different frames.
    EXPECT_NE(untilFilled(*other), first);
}

TEST_F(Network, ALoadOnItsWayAcrossASceneChangeCompletesInTheNextScene) {
    use(SimulatedAdNetwork::Mode::Simulated);
    auto video = RewardedVideo::instance();
    video->loadAd({}, "unit");
    steps(6);
    engine.loadNow("b");
    // Ten seconds of frames pass in scene "b", yet time alone does not complete the load:
    // something in the new scene has to ask for the video first.
    steps(600);
    EXPECT_EQ(video->state(), SlotState::Loading) << "no one has taken the video in this scene yet";
    RewardedVideo::instance();  // the scene's advert component takes it when it starts
    steps(1);
    EXPECT_TRUE(video->isLoaded());
}

TEST_F(Network, TheCardCoversTheSceneCountsDownPaysAVideoOutThenCloses) {
    use(SimulatedAdNetwork::Mode::Simulated);
    auto video = RewardedVideo::instance();
    events.watch(*video);
    video->loadAd({}, "unit");
    untilFilled(*video);
    // Drops "loaded", so the counts of 2 below stand for "opening" and "started" alone.
    events.seen.clear();
    video->show();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"opening", "started"}));
    Node* card = engine.scene()->find("AdCard/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(engine.hitTest({10.f, 10.f}), engine.scene()->find("AdCard/Dim")) << "every tap goes to the advert";
    video->show();  // showing again while it shows changes nothing
    EXPECT_EQ(events.seen.size(), 2u);
    // The division is cut to whole frames, and stopping two short leaves room for rounding. With N
    // frames of video, N - 2 must bring no payout, and the three steps further down reach N + 1,
    // where it must have come.
    steps(static_cast<int>(SimulatedAdNetwork::kVideoSeconds / kFrame) - 2);
    EXPECT_FALSE(engine.scene()->find("AdCard/Card/Close")->activeSelf());
    EXPECT_EQ(events.seen.size(), 2u) << "no payout before the end";
    steps(3);
    // The payout comes when the time is up, before Close is tapped, so it does not depend on the
    // tap.
    EXPECT_EQ(events.seen.back(), "rewarded coins");
    tapClose();
    EXPECT_EQ(events.seen.back(), "closed");
    EXPECT_EQ(engine.scene()->find("AdCard"), nullptr);
}

TEST_F(Network, AnInterstitialCardClosesWithoutAPayout) {
    use(SimulatedAdNetwork::Mode::Simulated);
    auto ad = Interstitial::create("unit");
    events.watch(*ad);
    ad->loadAd({});
    untilFilled(*ad);
    ad->show();
    // Two frames beyond the truncated count make sure the countdown is over, as tapClose()
    // requires an active Close button.
    steps(static_cast<int>(SimulatedAdNetwork::kInterstitialSeconds / kFrame) + 2);
    tapClose();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(Network, ACardWhoseSceneGoesEndsWithoutEventsAndTheSlotCanLoadAgain) {
    use(SimulatedAdNetwork::Mode::Simulated);
    auto video = RewardedVideo::instance();
    events.watch(*video);
    video->loadAd({}, "unit");
    untilFilled(*video);
    video->show();
    // The scene goes while the card is up. The list below ends at "started": neither "rewarded"
    // nor "closed" follows, so code that waits for "closed" gets nothing in this case.
    engine.loadNow("b");
    steps(400);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"loaded", "opening", "started"}));
    EXPECT_EQ(video->state(), SlotState::Empty);
    video->loadAd({}, "unit");
    // A slot still held in its showing state would refuse this load, so reaching Loading proves it
    // was released.
    EXPECT_EQ(video->state(), SlotState::Loading);
}

TEST_F(Network, ADestroyedInterstitialHearsNothingMore) {
    use(SimulatedAdNetwork::Mode::Simulated);
    auto ad = Interstitial::create("unit");
    events.watch(*ad);
    ad->loadAd({});
    // Destroying the slot also withdraws its load from the network, which is why pendingLoads() is
    // 0 and not merely without effect.
    ad->destroy();
    steps(300);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(network->pendingLoads(), 0);
}

TEST_F(Network, AHandlerMayDropTheLastReferenceWhileItsAdvertCloses) {
    use(SimulatedAdNetwork::Mode::Instant);
    auto ad = Interstitial::create("unit");
    bool closed = false;
    // The handler captures the test's own variable by reference, because a captured copy would
    // keep the slot alive. In Instant mode show() is still running when the reference is dropped,
    // so the slot has to outlive its own closing event.
    ad->onClosed.subscribe(this, [&ad, &closed] {
        ad.reset();
        closed = true;
    });
    ad->loadAd({});
    ad->show();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ad, nullptr);
}

TEST(AdModes, ParseTheCommandLinesWords) {
    // The words are tried in an order in which each success must change m, starting from a value
    // that "never" has to overwrite.
    SimulatedAdNetwork::Mode m = SimulatedAdNetwork::Mode::Simulated;
    EXPECT_TRUE(SimulatedAdNetwork::parseMode("never", m));
    EXPECT_EQ(m, SimulatedAdNetwork::Mode::Never);
    EXPECT_TRUE(SimulatedAdNetwork::parseMode("instant", m));
    EXPECT_EQ(m, SimulatedAdNetwork::Mode::Instant);
    EXPECT_TRUE(SimulatedAdNetwork::parseMode("simulated", m));
    EXPECT_EQ(m, SimulatedAdNetwork::Mode::Simulated);
    EXPECT_FALSE(SimulatedAdNetwork::parseMode("sometimes", m));
}

}  // namespace
