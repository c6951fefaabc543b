/*
 * Fills and shows adverts without a real service, reporting each step to the AdSlot it is handed.
 * In simulated mode a load becomes an entry in jobs_ plus a delayed call on a clock behaviour in
 * the scene; when the call fires, complete() finds the entry by its id and fills the slot. A show
 * builds a card whose update() counts down and whose button ends the advert. The network and these
 * two behaviours point at each other, and whichever goes first clears the other's pointer. The
 * jobs outlive the clock, so attach() can schedule them again on a new one.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace posy::ads {

namespace {

constexpr int kCardSortOrder = 1000;  // above every canvas of the game
constexpr Color kDim{0.04f, 0.04f, 0.08f, 0.9f};
constexpr Color kCardColor{0.17f, 0.19f, 0.27f, 1.f};
constexpr Color kCardText{0.95f, 0.95f, 1.f, 1.f};
constexpr Color kCardHint{0.65f, 0.68f, 0.8f, 1.f};
constexpr Color kCloseColor{0.32f, 0.62f, 0.98f, 1.f};

Node* boxIn(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->createChild(name);
    n->sizeDelta = size;
    n->anchoredPosition = pos;
    return n;
}

Label* textIn(Node* parent, const std::string& name, const std::string& text, float size, Vec2 box, Vec2 pos,
              Color color) {
    auto* lb = boxIn(parent, name, box, pos)->add<Label>(text, size, color);
    lb->bold = true;
    return lb;
}

}  // namespace

// Carries the simulated delays: one named delayed call per load on its way.
class AdClock : public Behaviour {
public:
    SimulatedAdNetwork* network = nullptr;
    void onDestroy() override {
        if (network) network->clockGone(this);
    }
};

// The full-screen advert: counts down, pays a video out at the end, then offers its close button.
class AdCard : public Behaviour {
public:
    SimulatedAdNetwork* network = nullptr;
    std::shared_ptr<AdSlot> slot;
    Label* countdown = nullptr;
    Node* closeButton = nullptr;
    float left = 0.f;

    void update(float dt) override {
        // Once the countdown has reached zero this returns at once, so the payout and the button
        // below happen on a single frame.
        if (left <= 0.f) return;
        left = std::max(0.f, left - dt);
        if (left > 0.f) {
            // Rounded up, so 4.2 seconds left reads 5 and the text does not show 0 while time
            // remains.
            countdown->text = (slot->rewarded() ? "Reward in " : "Close in ") + std::to_string(static_cast<int>(std::ceil(left)));
            return;
        }
        if (slot->rewarded()) {
            countdown->text = "Reward earned";
            slot->paidOut({"coins", 1.0});
        } else {
            countdown->text = "";
        }
        closeButton->setActive(true);
    }
    void close() {
        // Ignored while the countdown runs, and after a first close, which has moved the slot out.
        if (left > 0.f || !slot) return;
        // Emptied before the node is destroyed, so that onDestroy() finds no slot and does not
        // report the advert as dropped. The local copy keeps the slot alive until closed() has
        // returned.
        const std::shared_ptr<AdSlot> s = std::move(slot);
        node()->destroy();
        s->closed();
    }
    void onDestroy() override {
        if (slot) slot->dropped();  // the scene went away under the advert
        if (network) network->cardGone(this);
    }
};

SimulatedAdNetwork::SimulatedAdNetwork(Mode mode, uint64_t seed) : mode_(mode), rng_(seed, 0xad5) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The scene's behaviours can outlive the network; without this their onDestroy() would call
    // into a destroyed object.
    if (clock_) clock_->network = nullptr;
    if (card_) card_->network = nullptr;
}

// The match is exact, case included, and out keeps its value when nothing matches.
bool SimulatedAdNetwork::parseMode(const std::string& text, Mode& out) {
    if (text == "simulated") out = Mode::Simulated;
    else if (text == "never") out = Mode::Never;
    else if (text == "instant") out = Mode::Instant;
    else return false;
    return true;
}

void SimulatedAdNetwork::beginLoad(const std::shared_ptr<AdSlot>& slot, int load) {
    switch (mode_) {
        case Mode::Never:
            slot->failed(load, kNeverMessage);
            return;
        case Mode::Instant:
            slot->filled(load);
            return;
        case Mode::Simulated:
            break;
    }
    // A draw of 0.5 gives 1.5 + 2.5 * 0.5 = 2.75 seconds.
    const float delay = kMinLoadSeconds + (kMaxLoadSeconds - kMinLoadSeconds) * rng_.unit();
    const double now = Engine::exists() ? Engine::instance().time() : 0.0;
    jobs_.push_back({++jobSeq_, now + delay, slot, load});
    attach();
    schedule(jobs_.back());
}

void SimulatedAdNetwork::attach() {
    // Without a scene the jobs stay in jobs_ until a later call finds one.
    if (clock_ || !Engine::exists() || !Engine::instance().scene()) return;
    Node* root = Engine::instance().scene()->createRoot("AdNetwork");
    clock_ = root->add<AdClock>();
    clock_->network = this;
    // Loads whose earlier clock went away with its scene get a call on the new one, for the time
    // they have left.
    for (const Job& job : jobs_) schedule(job);
}

void SimulatedAdNetwork::schedule(const Job& job) {
    if (!clock_) return;
    // A job due at 10.0 when the time is already 12.5 waits 0 seconds, not -2.5.
    const double wait = std::max(0.0, job.due - Engine::instance().time());
    const int id = job.id;
    AdClock* clock = clock_;
    // Captures the id and not the job, because entries of jobs_ move as it grows and shrinks.
    clock_->invoke("load", static_cast<float>(wait), [clock, id] {
        if (clock->network) clock->network->complete(id);
    });
}

void SimulatedAdNetwork::complete(int id) {
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
    // The load that makes attach() create a clock is scheduled there and again by beginLoad(), so
    // a second call for one id must find nothing and do nothing.
    if (it == jobs_.end()) return;
    // Copied and erased before the slot hears of it, so a load begun from inside filled() would
    // meet a settled jobs_.
    const Job job = *it;
    jobs_.erase(it);
    if (const std::shared_ptr<AdSlot> slot = job.slot.lock()) slot->filled(job.load);
}

void SimulatedAdNetwork::clockGone(AdClock* clock) {
    // A clock that goes away after its successor is in place must not clear the pointer to that
    // successor.
    if (clock_ == clock) clock_ = nullptr;
}

void SimulatedAdNetwork::cardGone(AdCard* card) {
    if (card_ == card) card_ = nullptr;
}

void SimulatedAdNetwork::beginShow(const std::shared_ptr<AdSlot>& slot) {
    if (mode_ != Mode::Simulated) {
        slot->opened();
        if (slot->rewarded()) slot->paidOut({"coins", 1.0});
        slot->closed();
        return;
    }
    if (card_ || !Engine::exists() || !Engine::instance().scene()) return;
    Node* root = Engine::instance().scene()->createRoot("AdCard");
    root->add<Canvas>(kCardSortOrder);
    root->createFilledChild("Dim")->add<Image>(nullptr, kDim);  // takes every tap meant for the game
    Node* card = boxIn(root, "Card", {1000.f, 620.f}, {});
    card->add<Image>(nullptr, kCardColor);
    textIn(card, "Kind", slot->rewarded() ? "Rewarded video" : "Advertisement", 30.f, {900.f, 50.f}, {0.f, 250.f},
           kCardHint);
    textIn(card, "Title", "Posy's Garden Shop", 64.f, {900.f, 100.f}, {0.f, 140.f}, kCardText);
    textIn(card, "Body", "A stand-in advert: nothing is sold here.", 34.f, {900.f, 60.f}, {0.f, 40.f}, kCardHint);
    auto* cardClock = root->add<AdCard>();
    cardClock->network = this;
    cardClock->slot = slot;
    cardClock->left = slot->rewarded() ? kVideoSeconds : kInterstitialSeconds;
    cardClock->countdown = textIn(card, "Countdown", "", 44.f, {900.f, 70.f}, {0.f, -80.f}, kCardText);
    Node* close = boxIn(card, "Close", {280.f, 96.f}, {0.f, -210.f});
    close->add<Image>(nullptr, kCloseColor);
    textIn(close, "Caption", "Close", 40.f, {260.f, 90.f}, {}, kCardText);
    close->add<Button>()->addListener([cardClock] { cardClock->close(); });
    close->setActive(false);
    cardClock->closeButton = close;
    card_ = cardClock;
    slot->opened();
    // A step of zero writes the first text at once, "Reward in 5" for a video, without using up
    // any time.
    cardClock->update(0.f);
}

}  // namespace posy::ads
