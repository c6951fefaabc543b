/*
 * Keeps the running tweens in one global list and advances them once per tickAll() call.
 * Tween::value() adds an entry and returns a handle that holds just its id, so setters look the
 * entry up again and do nothing once it has ended. Cancelling only marks entries dead; tickAll()
 * skips those and erases them after its pass, which lets handlers start or cancel tweens while the
 * list is being walked.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Node.h"

namespace posy {

namespace {
struct TweenData {
    int id = 0;
    Node* owner = nullptr;
    std::string name;
    bool vector = false;
    Vec2 from, to;
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::Linear;
    std::function<void(float)> onFloat;
    std::function<void(Vec2)> onVec;
    std::function<void()> onComplete;
    bool dead = false;
};

// Entries are held by pointer so that a TweenData stays at its address when a handler adds a tween
// and the vector grows.
std::vector<std::unique_ptr<TweenData>>& tweens() {
    static std::vector<std::unique_ptr<TweenData>> list;
    return list;
}
// Incremented before use, so the first id is 1 and a default handle with id 0 matches no tween.
int nextId = 0;

TweenData* findTween(int id) {
    for (auto& t : tweens())
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

TweenHandle make(Node* owner, bool vector, Vec2 from, Vec2 to, float duration) {
    auto t = std::make_unique<TweenData>();
    t->id = ++nextId;
    t->owner = owner;
    t->vector = vector;
    t->from = from;
    t->to = to;
    t->duration = duration;
    const int id = t->id;
    tweens().push_back(std::move(t));
    return TweenHandle(id);
}
}  // namespace

// Progress is clamped to 0..1, but the result can leave that range: OutBack at 0.5 gives about
// 1.088, past the end value, before it settles at 1.
float applyEase(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::OutBack: {
            const float s = 1.70158f, u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
    }
    return t;
}

TweenHandle& TweenHandle::setOnUpdate(std::function<void(float)> fn) {
    if (auto* t = findTween(id_)) t->onFloat = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::setOnUpdate(std::function<void(Vec2)> fn) {
    if (auto* t = findTween(id_)) t->onVec = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
    if (auto* t = findTween(id_)) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* t = findTween(id_)) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto* t = findTween(id_)) t->ease = e;
    return *this;
}
TweenHandle& TweenHandle::setName(const std::string& name) {
    if (auto* t = findTween(id_)) t->name = name;
    return *this;
}
bool TweenHandle::running() const { return findTween(id_) != nullptr; }

// A float tween travels in the x components; tickAll() hands x to onFloat. A handler taking a Vec2
// is not called for it.
TweenHandle Tween::value(Node* owner, float from, float to, float duration) {
    return make(owner, false, {from, 0.f}, {to, 0.f}, duration);
}
TweenHandle Tween::value(Node* owner, Vec2 from, Vec2 to, float duration) {
    return make(owner, true, from, to, duration);
}

// Marks without erasing, since a handler may call this during tickAll() and an erase would shift
// the entries under its index.
void Tween::cancel(Node* owner) {
    for (auto& t : tweens())
        if (t->owner == owner) t->dead = true;
}
void Tween::cancel(int id) {
    if (auto* t = findTween(id)) t->dead = true;
}
void Tween::cancel(Node* owner, const std::string& name) {
    for (auto& t : tweens())
        if (t->owner == owner && t->name == name) t->dead = true;
}
// A tween still waiting out its delay counts as tweening.
bool Tween::isTweening(const Node* owner, const std::string& name) {
    for (auto& t : tweens())
        if (t->owner == owner && t->name == name && !t->dead) return true;
    return false;
}
bool Tween::isTweening(const Node* owner) {
    for (auto& t : tweens())
        if (t->owner == owner && !t->dead) return true;
    return false;
}
int Tween::count() {
    int n = 0;
    for (auto& t : tweens()) n += t->dead ? 0 : 1;
    return n;
}

void Tween::tickAll(float dt) {
    auto& list = tweens();
    // Tweens made by handlers during this pass start in the next frame.
    const size_t n = list.size();
    // The second bound stops the loop if a completion handler has emptied the list with
    // clearAll().
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        TweenData* t = list[i].get();
        if (t->dead) continue;
        t->elapsed += dt;
        if (t->elapsed < t->delay) continue;
        // Time past the delay counts towards the run: with delay 0.5, duration 1 and elapsed 0.75,
        // progress is 0.25.
        const float run = t->elapsed - t->delay;
        // A duration of zero or less finishes on the first tick past the delay and avoids the
        // division.
        const float p = t->duration <= 0.f ? 1.f : std::min(1.f, run / t->duration);
        const float k = applyEase(t->ease, p);
        const Vec2 v = Vec2::lerp(t->from, t->to, k);
        if (t->vector) {
            // The last call passes the stored end value itself, free of the rounding in lerp.
            if (t->onVec) t->onVec(p >= 1.f ? t->to : v);
        } else if (t->onFloat) {
            t->onFloat(p >= 1.f ? t->to.x : v.x);
        }
        // The update handler may have cancelled this tween; then its completion handler must not
        // run.
        if (p >= 1.f && !t->dead) {
            // Set before the handler runs, so isTweening() no longer reports this tween there and
            // a follow-up under the same name can be told apart.
            t->dead = true;
            if (t->onComplete) {
                // Moved to a local so that the function outlives the entry if it calls clearAll().
                auto done = std::move(t->onComplete);
                done();
            }
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return t->dead; }), list.end());
}

void Tween::clearAll() { tweens().clear(); }

void Tween::cancelSubtree(const Node* root) {
    // Tweens without an owner belong to no subtree and keep running.
    for (auto& t : tweens())
        if (t->owner && root->contains(t->owner)) t->dead = true;
}

}  // namespace posy
