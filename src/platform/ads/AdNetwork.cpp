/*
 * Carries advert slots through their states and passes load and show requests to the installed
 * network, or to a stand-by that fails each load. Requests go out through requestLoad() and
 * requestShow(); the network answers through filled(), failed(), opened() and closed(), each of
 * which checks the state first and ignores an answer that does not fit it.
 */
#include "platform/ads/AdNetwork.h"

namespace posy::ads {

namespace {

// Used while no network is installed: nothing ever fills.
class NoNetwork : public AdNetwork {
public:
    void beginLoad(const std::shared_ptr<AdSlot>& slot, int load) override { slot->failed(load, "no advert network"); }
    void beginShow(const std::shared_ptr<AdSlot>&) override {}
};

AdNetwork* installed = nullptr;

}  // namespace

AdSlot::~AdSlot() = default;

void AdSlot::requestLoad(const AdRequest& request, const std::string& unitId) {
    if (state_ == SlotState::Loading || state_ == SlotState::Showing) return;
    // Set before the network is called, because it may answer inside beginLoad(), as NoNetwork
    // does; failed() would ignore an answer to a slot not yet Loading.
    state_ = SlotState::Loading;
    request_ = request;
    unitId_ = unitId;
    const int load = ++loads_;
    // Keeps the slot alive through the call. The slot must already be owned by a shared_ptr.
    const std::shared_ptr<AdSlot> self = shared_from_this();
    AdNetwork::current().beginLoad(self, load);
}

void AdSlot::requestShow() {
    if (state_ != SlotState::Loaded) return;
    const std::shared_ptr<AdSlot> self = shared_from_this();  // a handler may drop its last owner
    AdNetwork::current().beginShow(self);
}

void AdSlot::filled(int load) {
    // If load 1 is forgotten and load 2 started, a late answer to load 1 finds loads_ at 2 and is
    // dropped.
    if (load != loads_ || state_ != SlotState::Loading) return;
    state_ = SlotState::Loaded;
    onLoaded.raise();
}

void AdSlot::failed(int load, const std::string& message) {
    if (load != loads_ || state_ != SlotState::Loading) return;
    state_ = SlotState::Empty;
    onFailedToLoad.raise(message);
}

void AdSlot::opened() {
    if (state_ != SlotState::Loaded) return;
    state_ = SlotState::Showing;
    onOpening.raise();
    raiseStarted();
}

void AdSlot::closed() {
    if (state_ != SlotState::Showing) return;
    state_ = SlotState::Empty;
    onClosed.raise();
}

void AdSlot::dropped() {
    if (state_ == SlotState::Showing) state_ = SlotState::Empty;
}

std::shared_ptr<Interstitial> Interstitial::create(const std::string& unitId) {
    auto ad = std::make_shared<Interstitial>();
    ad->unit_ = unitId;
    return ad;
}

void Interstitial::destroy() {
    forget();  // a fill still on its way finds the slot no longer loading
    onLoaded.clear();
    onFailedToLoad.clear();
    onOpening.clear();
    onClosed.clear();
    onLeavingApplication.clear();
}

std::shared_ptr<RewardedVideo> RewardedVideo::instance() { return AdNetwork::current().rewardedVideo(); }

void RewardedVideo::paidOut(const Reward& reward) {
    // A reward counts only between opened() and closed(), so the network must pay out before it
    // closes.
    if (state() == SlotState::Showing) onRewarded.raise(reward);
}

AdNetwork::~AdNetwork() {
    // Makes current() fall back to NoNetwork instead of a destroyed object.
    if (installed == this) installed = nullptr;
}

void AdNetwork::use(AdNetwork* network) { installed = network; }

AdNetwork& AdNetwork::current() {
    static NoNetwork none;
    return installed ? *installed : none;
}

std::shared_ptr<RewardedVideo> AdNetwork::rewardedVideo() {
    // Made once per network, so installing another network gives a different video object with its
    // own handlers.
    if (!video_) video_ = std::make_shared<RewardedVideo>();
    attach();
    return video_;
}

}  // namespace posy::ads
