#pragma once
// The advertising seam: full-screen interstitial adverts and one shared rewarded video, each loaded
// with a request and a unit identifier, asked whether it is loaded, shown, and telling what happens
// through its events. Which network fills them is chosen once by the program (AdNetwork::use).
//
// An advert slot goes Empty -> Loading -> Loaded -> Showing -> Empty:
//   load      Empty or Loaded -> Loading; ignored while Loading or Showing. The network later fills
//             it (onLoaded) or fails (onFailedToLoad with its message, back to Empty).
//   show      Loaded -> Showing: onOpening (and onStarted for a video); a video that is watched to
//             the end raises onRewarded; then onClosed, back to Empty. Ignored unless Loaded.
// A slot's state changes before its event is raised, so a handler may load again at once (the
// rewarded video's onClosed usually does). Everything runs on the game thread.
#include <map>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace posy::ads {

enum class Gender { Unknown, Male, Female };

// What an advert request says about its audience.
struct AdRequest {
    bool childDirected = false;
    Gender gender = Gender::Unknown;
    std::map<std::string, std::string> extras;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class SlotState { Empty, Loading, Loaded, Showing };

class AdNetwork;

class AdSlot : public std::enable_shared_from_this<AdSlot> {
public:
    virtual ~AdSlot();
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    bool isLoaded() const { return state_ == SlotState::Loaded; }
    SlotState state() const { return state_; }
    virtual bool rewarded() const = 0;
    const std::string& unitId() const { return unitId_; }
    const AdRequest& lastRequest() const { return request_; }
    // Loads accepted so far (a load while loading or showing is not counted).
    int loadCount() const { return loads_; }

    Event<> onLoaded;
    Event<const std::string&> onFailedToLoad;
    Event<> onOpening;
    Event<> onClosed;
    Event<> onLeavingApplication;

    // --- for the networks
    // The load numbered `load` has filled, or failed; a load that is no longer the slot's last is ignored.
    void filled(int load);
    void failed(int load, const std::string& message);
    // Showing: opens (Loaded -> Showing), pays out (videos only), closes (Showing -> Empty).
    void opened();
    virtual void paidOut(const Reward&) {}
    void closed();
    // The advert went away without its events (its scene was unloaded under it).
    void dropped();

protected:
    AdSlot() = default;
    void requestLoad(const AdRequest& request, const std::string& unitId);
    void requestShow();
    // Back to Empty without an event.
    void forget() { state_ = SlotState::Empty; }
    virtual void raiseStarted() {}

private:
    SlotState state_ = SlotState::Empty;
    std::string unitId_;
    AdRequest request_;
    int loads_ = 0;
};

class Interstitial : public AdSlot {
public:
    static std::shared_ptr<Interstitial> create(const std::string& unitId);
    bool rewarded() const override { return false; }
    void loadAd(const AdRequest& request) { requestLoad(request, unit_); }
    void show() { requestShow(); }
    // Drops every handler; a load still on its way is then ignored.
    void destroy();

private:
    std::string unit_;
};

class RewardedVideo : public AdSlot {
public:
    // The current network's one rewarded-video object; it outlives the scenes.
    static std::shared_ptr<RewardedVideo> instance();
    bool rewarded() const override { return true; }
    void loadAd(const AdRequest& request, const std::string& unitId) { requestLoad(request, unitId); }
    void show() { requestShow(); }

    Event<> onStarted;
    Event<const Reward&> onRewarded;

    void paidOut(const Reward& reward) override;

private:
    void raiseStarted() override { onStarted.raise(); }
};

// Fills and shows the adverts. The program installs one; without one every load fails.
class AdNetwork {
public:
    virtual ~AdNetwork();
    // Not owned; nullptr removes it. The shared video belongs to the network it was taken from.
    static void use(AdNetwork* network);
    static AdNetwork& current();

    std::shared_ptr<RewardedVideo> rewardedVideo();

    // Starts the load numbered `load` of the slot; the network answers with filled or failed.
    virtual void beginLoad(const std::shared_ptr<AdSlot>& slot, int load) = 0;
    // Shows a loaded slot; the network answers with opened, maybe paidOut, then closed.
    virtual void beginShow(const std::shared_ptr<AdSlot>& slot) = 0;

protected:
    // Called when the shared video is taken: a network that needs the current scene attaches to it.
    virtual void attach() {}

private:
    std::shared_ptr<RewardedVideo> video_;
};

}  // namespace posy::ads
