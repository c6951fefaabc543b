#pragma once
// The advert network the game ships with: a stand-in for a real one, in three modes.
//
//   simulated  a load fills after a short delay drawn from the network's own seeded generator (so
//              the game's draws are not disturbed); showing lays a full-screen advert card over the
//              scene: a title, a few seconds of countdown, then a close button. A rewarded video
//              pays out when its countdown has run to the end; closing the card closes the advert.
//   never      every load fails at once with a message.
//   instant    every load fills at once; a show opens, pays out (videos) and closes in the same call.
//
// The delays and the card live in the current scene (a root named "AdNetwork" and one named
// "AdCard"); a load on its way when the scene changes completes in the next scene once the shared
// video is taken there. A card whose scene is unloaded under it ends without a payout or a close.
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/ads/AdNetwork.h"

namespace posy::ads {

class AdClock;
class AdCard;

class SimulatedAdNetwork : public AdNetwork {
public:
    enum class Mode { Simulated, Never, Instant };
    // Seconds a simulated load takes, drawn in [min, max].
    static constexpr float kMinLoadSeconds = 1.5f;
    static constexpr float kMaxLoadSeconds = 4.f;
    // Seconds of countdown on the card before it can be closed.
    static constexpr float kVideoSeconds = 5.f;
    static constexpr float kInterstitialSeconds = 3.f;
    static constexpr const char* kNeverMessage = "no fill: adverts are switched off";

    SimulatedAdNetwork(Mode mode, uint64_t seed);
    ~SimulatedAdNetwork() override;
    // "simulated", "never" or "instant"; false for anything else.
    static bool parseMode(const std::string& text, Mode& out);

    Mode mode() const { return mode_; }
    void beginLoad(const std::shared_ptr<AdSlot>& slot, int load) override;
    void beginShow(const std::shared_ptr<AdSlot>& slot) override;
    // Loads still on their way.
    int pendingLoads() const { return static_cast<int>(jobs_.size()); }

protected:
    void attach() override;

private:
    friend class AdClock;
    friend class AdCard;
    struct Job {
        int id;
        double due;  // engine time
        std::weak_ptr<AdSlot> slot;
        int load;
    };
    void schedule(const Job& job);
    void complete(int id);
    void clockGone(AdClock* clock);
    void cardGone(AdCard* card);

    Mode mode_;
    Pcg32 rng_;
    std::vector<Job> jobs_;
    int jobSeq_ = 0;
    AdClock* clock_ = nullptr;
    AdCard* card_ = nullptr;
};

}  // namespace posy::ads
