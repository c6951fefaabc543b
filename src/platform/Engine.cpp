/*
 * Runs one scene at a time, advanced by step(). A step delivers queued input, starts and updates
 * behaviours, resumes routines, fires invokes, ticks tweens and components, lays out, checks
 * triggers and resumes end-of-frame routines; after the render hook it frees marked nodes, sweeps
 * dead entries and performs a pending load. Routines, invokes and overlaps refer to behaviours and
 * colliders by raw pointer, so tearing down a node or scene clears them first. Handlers may stop
 * entries in mid-frame, so these are marked dead and erased later. nextDue() and pictureChanged()
 * tell a loop when it can sleep or skip drawing.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Tween.h"

namespace posy {

namespace {
Engine* g_engine = nullptr;
// Slack for rounding in summed frame times: a call due at 11.5 still runs when time_ has only
// reached 11.4999995, instead of a whole frame later.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Engine::Engine() {
    if (g_engine) {
        std::fprintf(stderr, "posy: a second Engine was created while one exists\n");
        std::abort();
    }
    g_engine = this;
}

Engine::~Engine() {
    // g_engine must still be set here, since onDestroy handlers and the destructors of behaviours
    // reach the engine through instance().
    unloadScene();
    Tween::clearAll();
    g_engine = nullptr;
}

Engine& Engine::instance() {
    if (!g_engine) {
        std::fprintf(stderr, "posy: no Engine exists\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::hasScene(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& kv : builders_) names.push_back(kv.first);
    return names;
}

bool Engine::requestLoad(const std::string& name) {
    if (!hasScene(name)) return false;
    // Only noted; step() loads it once the frame is over. A second request before then replaces
    // the first.
    pendingLoad_ = name;
    return true;
}

void Engine::setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
    fitCanvas(false);
}

Vec2 Engine::canvasFor(int w, int h, bool hasPortrait) {
    // The upright canvas needs a scene with a portrait layout and a window taller than wide; a
    // square one stays landscape. The test on w also keeps the division below from dividing by
    // zero.
    if (!hasPortrait || h <= w || w <= 0) return {kCanvasWidth, kCanvasHeight};
    // The width is fixed and the height follows the window's shape: a 500 x 1000 window gives
    // twice kPortraitWidth, unless kPortraitMinHeight is larger.
    const float tall = kPortraitWidth * static_cast<float>(h) / static_cast<float>(w);
    return {kPortraitWidth, std::max(kPortraitMinHeight, std::round(tall))};
}

void Engine::fitCanvas(bool sceneLoaded) {
    const bool upright = scene_ && scene_->hasPortraitLayout();
    const Vec2 c = canvasFor(screenW_, screenH_, upright);
    const bool changed = c.x != canvas_.x || c.y != canvas_.y;
    canvas_ = c;
    // The layout hook also runs when the window turns back to landscape, because the canvas
    // changed. A fresh scene needs it in portrait even if the canvas kept its size, since its own
    // nodes were never arranged for it.
    if (upright && (changed || (sceneLoaded && portrait()))) scene_->portraitLayout_(canvas_);
}

bool Engine::loadNow(const std::string& name) {
    auto it = builders_.find(name);
    // An unknown name is turned down before anything is unloaded, so the current scene stays.
    if (it == builders_.end()) return false;
    unloadScene();
    ++loads_;
    changed_ = true;
    scene_ = std::make_unique<Scene>(name);
    sceneStart_ = time_;
    // While building_ is set, attached behaviours are only counted, not awoken, so that awake()
    // finds the scene complete and already fitted to the canvas.
    it->second(*scene_);
    scene_->building_ = false;
    fitCanvas(true);
    // Awake everything active, in creation order; behaviours made during an awake are awoken at once.
    for (size_t i = 0; i < scene_->behaviours_.size(); ++i) {
        // Reached by index, with the size read anew each round, because awake() may attach
        // behaviours and move the vector's storage.
        Behaviour* b = scene_->behaviours_[i];
        if (!b->awoken_ && b->node()->activeInHierarchy()) {
            b->awoken_ = true;
            --unawoken_;
            b->awake();
        }
    }
    return true;
}

void Engine::unloadScene() {
    if (!scene_) return;
    scene_->unloading_ = true;
    // A copy, so that an onDestroy that changes the scene's list cannot upset these loops. The
    // first loop silences every behaviour before the first onDestroy runs.
    const auto behaviours = scene_->behaviours_;
    for (Behaviour* b : behaviours) {
        stopRoutines(b);
        cancelInvoke(b, nullptr);
    }
    for (Behaviour* b : behaviours) {
        // A behaviour that was never awoken gets no onDestroy. The flag is set before the call so
        // that it cannot run twice.
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            b->onDestroy();
        }
        stopRoutines(b);  // in case onDestroy started one
        cancelInvoke(b, nullptr);
    }
    Tween::clearAll();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    invokes_.clear();
    pointerQueue_.clear();
    pressedButton_ = nullptr;
    pressedTarget_ = nullptr;
    overlaps_.clear();
    destroyQueue_.clear();
    // The lists are emptied before the nodes go, so the behaviours' destructors, which call back
    // into the engine, find nothing to stop.
    scene_.reset();
    // The cache holds raw node pointers and knows its scene by address and version. A new scene
    // could be allocated at the same address, so the old cache must not survive.
    drawCache_ = DrawCache{};
    unawoken_ = 0;
}

void Engine::behaviourAttached(Behaviour* b) {
    b->order_ = ++behaviourSeq_;
    // In a running scene a behaviour on an active node is awoken during attachment itself.
    // Otherwise it is counted in unawoken_ and waits for the end of the load or for its node to be
    // activated.
    if (scene_ && b->node()->scene() == scene_.get() && !scene_->building_ && b->node()->activeInHierarchy()) {
        b->awoken_ = true;
        b->awake();
    } else {
        ++unawoken_;
    }
}

void Engine::awakeSubtree(Node* n) {
    // The count spares a walk over all behaviours on each activation when none is waiting.
    if (!scene_ || scene_->building_ || unawoken_ <= 0) return;
    for (size_t i = 0; i < scene_->behaviours_.size(); ++i) {
        Behaviour* b = scene_->behaviours_[i];
        // Lying under n is not enough: a node between them, or an ancestor of n, may still be
        // inactive.
        if (!b->awoken_ && n->contains(b->node()) && b->node()->activeInHierarchy()) {
            b->awoken_ = true;
            --unawoken_;
            b->awake();
        }
    }
}

void Engine::nodeActivated(Node* n) { awakeSubtree(n); }

void Engine::nodeDeactivated(Node* n) {
    // Deactivation ends the routines below n for good; activating the node again does not bring
    // them back. Invokes are left alone and go on firing.
    if (!scene_) return;
    for (auto& e : routines_)
        if (!e->dead && n->contains(e->owner->node())) killRoutine(e.get());
}

// The node lives on until the end of the step, so code that still holds it during the frame can
// finish.
void Engine::markDestroy(Node* n) { destroyQueue_.push_back(n); }

void Engine::destroyBehavioursIn(Node* subtree) {
    for (Behaviour* b : scene_->behaviours_) {
        if (!subtree->contains(b->node())) continue;
        stopRoutines(b);
        cancelInvoke(b, nullptr);
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            b->onDestroy();
        }
        stopRoutines(b);
        // Unlike startRoutine, addInvoke accepts a destroyed owner, so an invoke made in onDestroy
        // has to be cancelled before the owner is freed.
        cancelInvoke(b, nullptr);
    }
}

void Engine::destroyPending() {
    if (!scene_ || destroyQueue_.empty()) return;
    std::vector<Node*> queue;
    // Swapped out, so that nodes marked by an onDestroy below are collected in a fresh queue for
    // the next step.
    queue.swap(destroyQueue_);
    // A node under another queued node goes with its ancestor.
    std::vector<Node*> tops;
    for (Node* n : queue) {
        bool covered = false;
        for (Node* m : queue)
            if (m != n && m->isAncestorOf(n)) covered = true;
        // With A, a child of A and A again in the queue, the child is covered by A and the second
        // A is already listed, so A alone is destroyed, once.
        if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
    }
    for (Node* n : tops) {
        // onDestroy runs first, while the subtree is still whole. Then the tweens, overlaps, scene
        // lists and the current press drop their pointers into it, and the node is freed last.
        destroyBehavioursIn(n);
        Tween::cancelSubtree(n);
        for (BoxCollider* c : scene_->colliders_)
            if (n->contains(c->node()))
                for (auto it = overlaps_.begin(); it != overlaps_.end();)
                    it = (it->first == c || it->second == c) ? overlaps_.erase(it) : std::next(it);
        scene_->unregisterComponents(n);
        if (pressedTarget_ && n->contains(pressedTarget_->node())) {
            pressedTarget_ = nullptr;
            pressedButton_ = nullptr;
        }
        std::unique_ptr<Node> owned = n->detachFromParent();
        owned.reset();
    }
}

// ---------------------------------------------------------------- frame

void Engine::step(float dt) {
    ++frame_;
    dt_ = dt;
    time_ += dt;
    if (scene_) {
        dispatchInput();
        runStarts();
        runUpdates();
        runRoutines(false);
        runInvokes();
        // Asked before the tick, because a tween that finishes in this tick still moves something
        // and may no longer be counted afterwards.
        if (Tween::count() > 0) changed_ = true;
        Tween::tickAll(dt);
        runTicks();
        runLayout();
        runTriggers();
        runRoutines(true);
    } else {
        pointerQueue_.clear();
        keyQueue_.clear();
    }
    // Drawn after the end-of-frame routines and before destruction, so nodes marked in this frame
    // are still in the picture.
    if (renderHook_) renderHook_();
    destroyPending();
    sweepRoutines();
    // Dead invokes are erased here and not when cancelled, because runInvokes works through raw
    // pointers to the entries.
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->dead; }), invokes_.end());
    if (!pendingLoad_.empty() && !loadWaits(pendingLoad_)) {
        const std::string name = pendingLoad_;
        // Cleared before loading, so that a load requested by an awake() in the new scene is kept
        // for the next step.
        pendingLoad_.clear();
        loadNow(name);
    }
}

bool Engine::loadWaits(const std::string& scene) const {
    if (!sheetPlan_) return false;
    std::error_code ec;
    // The load is held back until each file planned for the scene exists. With the error code
    // exists() does not throw, and a file that cannot be checked counts as absent.
    for (const std::string& file : sheetPlan_(scene).files)
        if (!std::filesystem::exists(file, ec)) return true;
    return false;
}

void Engine::runStarts() {
    // The count is taken first, so a behaviour attached by a start() is started in the next step.
    // A disabled one is passed over and tried again each frame.
    const size_t n = scene_->behaviours_.size();
    for (size_t i = 0; i < n && i < scene_->behaviours_.size(); ++i) {
        Behaviour* b = scene_->behaviours_[i];
        if (b->awoken_ && !b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            changed_ = true;
            b->start();
        }
    }
}

void Engine::runUpdates() {
    const size_t n = scene_->behaviours_.size();
    for (size_t i = 0; i < n && i < scene_->behaviours_.size(); ++i) {
        Behaviour* b = scene_->behaviours_[i];
        // plainUpdate_ is set by the base update() itself, so a behaviour without an update of its
        // own is called once and then skipped.
        if (!b->started_ || b->destroyed_ || b->plainUpdate_ || !b->isActiveAndEnabled()) continue;
        // Asked before update() takes its dt: with 0.5 s left and a dt of 0.016 the picture
        // stands, with 0.01 s left this update is the one that shows.
        if (b->updateDueIn() <= static_cast<double>(dt_) + kTimeEpsilon) changed_ = true;
        b->update(dt_);
    }
}

void Engine::runTicks() {
    // Components are only taken out of the list at the end of the frame; one made by a tick is
    // ticked from the next frame on.
    const auto& tickers = scene_->tickers_;
    const size_t n = tickers.size();
    for (size_t i = 0; i < n && i < tickers.size(); ++i) {
        Component* c = tickers[i];
        if (!c->enabled || !c->node()->activeInHierarchy()) continue;
        // Looked at before and after the tick: before, to redraw for an animation that ends in
        // this tick; after, for one that begins in it. The first ticks after a load also count as
        // a change.
        if (c->showsWhenTicked() && (c->animating() || tickedLoad_ != loads_)) changed_ = true;
        c->tick(dt_);
        if (c->showsWhenTicked() && c->animating()) changed_ = true;
    }
    // nextDue() compares these marks to notice nodes or components that appeared after this pass
    // and have not been ticked yet.
    tickedLoad_ = loads_;
    tickedVersion_ = scene_->structureVersion();
}

// Comes after tweens and ticks, which may resize things, and before the triggers, which read where
// the colliders ended up.
void Engine::runLayout() {
    // Parents before children: a group's placement may resize the groups below it.
    for (LayoutGroup* g : scene_->layoutGroups())
        if (g->enabled && g->node()->activeInHierarchy()) g->arrangeIfChanged();
}

void Engine::runTriggers() {
    const auto& cols = scene_->colliders_;
    // Whether each collider takes part and where it lies, found once for all its pairs; a trigger's
    // answer may change either (or add colliders), so after one they are found again.
    std::vector<char> live;
    std::vector<Rect> bounds;
    // Also brings both vectors to the current number of colliders, which the loops below rely on
    // when they index them.
    auto look = [&] {
        live.assign(cols.size(), 0);
        bounds.assign(cols.size(), Rect{});
        for (size_t k = 0; k < cols.size(); ++k) {
            live[k] = cols[k]->enabled && cols[k]->node()->activeInHierarchy();
            if (live[k]) bounds[k] = cols[k]->worldBounds();
        }
    };
    look();
    for (size_t i = 0; i < cols.size(); ++i) {
        for (size_t j = i + 1; j < cols.size(); ++j) {
            BoxCollider* a = cols[i];
            BoxCollider* b = cols[j];
            const bool touching = live[i] && live[j] && bounds[i].overlaps(bounds[j]);
            if (!touching && overlaps_.empty()) {
                if (!live[i]) break;  // none of its pairs touches, and none touched before
                continue;
            }
            // The lower address comes first, so a pair has the same key whichever collider is
            // listed first.
            const auto key = std::make_pair(static_cast<const void*>(std::min(a, b)), static_cast<const void*>(std::max(a, b)));
            if (!touching) {
                // Forgetting the pair lets a later contact report again; this also happens when a
                // touching collider is disabled and enabled once more.
                overlaps_.erase(key);
                continue;
            }
            // A pair already present was reported when the contact began.
            if (!overlaps_.insert(key).second) continue;
            // Gathered before any handler is called, as a handler may add components to the node.
            // Each behaviour is checked again just before its call, since an earlier handler may
            // have switched it off.
            std::vector<Behaviour*> onA, onB;
            for (const auto& c : a->node()->components())
                if (auto* bh = dynamic_cast<Behaviour*>(c.get())) onA.push_back(bh);
            for (const auto& c : b->node()->components())
                if (auto* bh = dynamic_cast<Behaviour*>(c.get())) onB.push_back(bh);
            for (Behaviour* bh : onA)
                if (bh->isActiveAndEnabled()) bh->onTriggerEnter(*b);
            for (Behaviour* bh : onB)
                if (bh->isActiveAndEnabled()) bh->onTriggerEnter(*a);
            look();
        }
    }
}

double Engine::nextDue() const {
    if (!pendingLoad_.empty() || !pointerQueue_.empty() || !keyQueue_.empty()) return 0.0;
    if (!scene_) return Component::kNever;
    // Something shown or made after the components ticked: the next step ticks it for the first time.
    if (tickedLoad_ != loads_ || tickedVersion_ != scene_->structureVersion()) return 0.0;
    if (Tween::count() > 0) return 0.0;
    // The earliest of all the waits wins: a routine due in 2 s, an invoke in 0.5 s and a behaviour
    // answering kNever give 0.5. A routine waiting for a child adds nothing, because the child has
    // an entry of its own.
    double due = Component::kNever;
    for (const auto& r : routines_) {
        if (r->dead) continue;
        if (r->wait == Routine::Wait::Seconds) due = std::min(due, r->due - time_);
        else if (r->wait == Routine::Wait::NextFrame || r->wait == Routine::Wait::EndOfFrame) return 0.0;
    }
    for (const auto& e : invokes_)
        if (!e->dead) due = std::min(due, e->due - time_);
    for (const Component* c : scene_->tickers_)
        if (c->enabled && c->node()->activeInHierarchy()) due = std::min(due, c->tickDueIn());
    for (const Behaviour* b : scene_->behaviours_) {
        if (b->destroyed_ || b->plainUpdate_ || !b->isActiveAndEnabled()) continue;
        // An active behaviour that has not started needs a step at once for its start().
        if (!b->started_) return 0.0;
        due = std::min(due, b->updateDueIn());
    }
    // Something overdue gives a negative time, which means now.
    return std::max(0.0, due);
}

bool Engine::pictureChanged() const {
    // Stays true until pictureDrawn() is called, so whoever draws has to report it.
    return changed_ || drawnLoad_ != loads_ || (scene_ && drawnVersion_ != scene_->structureVersion());
}

void Engine::pictureDrawn() {
    changed_ = false;
    drawnLoad_ = loads_;
    drawnVersion_ = scene_ ? scene_->structureVersion() : 0;
}

bool Engine::busy() const {
    // Any outstanding work counts, however far off: an invoke due in an hour makes this true,
    // while nextDue() would return that hour.
    if (Tween::count() > 0 || !invokes_.empty() || !pointerQueue_.empty() || !pendingLoad_.empty()) return true;
    for (const auto& r : routines_)
        if (!r->dead) return true;
    if (scene_)
        for (const Component* c : scene_->tickers_)
            if (c->enabled && c->node()->activeInHierarchy() && c->animating()) return true;
    return false;
}

// ---------------------------------------------------------------- routines

int Engine::startRoutine(Behaviour* owner, Routine r) {
    // An id of 0 means that nothing was started.
    if (!r.valid()) return 0;
    if (!owner || !owner->node() || !owner->node()->activeInHierarchy() || owner->destroyed_) return 0;
    changed_ = true;
    auto e = std::make_unique<RoutineEntry>();
    e->id = ++routineSeq_;
    e->owner = owner;
    // The entry takes over the coroutine frame, so from here the engine has to destroy it.
    e->handle = r.release();
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // The body runs up to its first wait before the id is returned. The raw pointer holds although
    // the vector may grow meanwhile, because the entries are allocated singly.
    resume(raw);
    return raw->id;
}

void Engine::resume(RoutineEntry* e) {
    e->running = true;
    e->handle.resume();
    e->running = false;
    // The routine was stopped from inside its own body, and its frame can only be destroyed now
    // that it has returned.
    if (e->dead) {
        if (e->handle) e->handle.destroy();
        e->handle = {};
        return;
    }
    classify(e);
}

void Engine::classify(RoutineEntry* e) {
    if (e->handle.done()) {
        finish(e);
        return;
    }
    auto& p = e->handle.promise();
    e->wait = p.wait;
    // Remembered so that runRoutines does not resume it again in the same step.
    e->frame = frame_;
    switch (p.wait) {
        case Routine::Wait::Seconds:
            // A wait of 1.5 s begun at time 10 is due at 11.5.
            e->due = time_ + static_cast<double>(p.seconds);
            break;
        case Routine::Wait::Child: {
            // The child becomes an entry with the same owner, so stopping the owner's routines
            // ends both. Its handle moves out of the promise, leaving one holder to destroy it. It
            // runs at once, and e->wait is already Child, so a child that ends without waiting
            // resumes its parent straight away.
            auto c = std::make_unique<RoutineEntry>();
            c->id = ++routineSeq_;
            c->owner = e->owner;
            c->handle = p.child;
            p.child = {};
            c->parent = e;
            RoutineEntry* raw = c.get();
            routines_.push_back(std::move(c));
            resume(raw);
            break;
        }
        default:
            break;
    }
}

void Engine::finish(RoutineEntry* e) {
    if (e->handle) e->handle.destroy();
    e->handle = {};
    e->dead = true;
    RoutineEntry* parent = e->parent;
    e->parent = nullptr;
    if (parent && !parent->dead && parent->wait == Routine::Wait::Child) resume(parent);
}

void Engine::killRoutine(RoutineEntry* e) {
    if (e->dead) return;
    e->dead = true;
    // A frame that is executing must not be destroyed; it is only marked here, and resume()
    // destroys it when control comes back.
    if (!e->running && e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
}

void Engine::runRoutines(bool endOfFrame) {
    // Entries added during the pass are left for a later one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->running) continue;
        bool due = false;
        if (endOfFrame) {
            due = e->wait == Routine::Wait::EndOfFrame;
        } else if (e->frame < frame_) {
            // Only reached by routines that began their wait in an earlier step, so even a wait of
            // 0 seconds lasts until the next one.
            due = e->wait == Routine::Wait::NextFrame ||
                  (e->wait == Routine::Wait::Seconds && time_ + kTimeEpsilon >= e->due);
        }
        if (due) {
            changed_ = true;
            resume(e);
        }
    }
}

void Engine::sweepRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->dead && !e->running; }),
                    routines_.end());
}

void Engine::stopRoutine(Behaviour* owner, int id) {
    for (auto& e : routines_)
        if (e->owner == owner && e->id == id) killRoutine(e.get());
}

void Engine::stopRoutines(Behaviour* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) killRoutine(e.get());
}

int Engine::routineCount(const Behaviour* owner) const {
    int n = 0;
    // Children are left out, so a routine waiting for another counts as one.
    for (const auto& e : routines_)
        if (e->owner == owner && !e->dead && !e->parent) ++n;
    return n;
}

// ---------------------------------------------------------------- invokes

void Engine::addInvoke(Behaviour* owner, const std::string& name, float delay, float period, std::function<void()> fn) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->name = name;
    // A negative delay counts as 0. A call added during update can still fire in the same step;
    // one added by an invoke handler waits for the next, as the due list is already gathered.
    e->due = time_ + static_cast<double>(std::max(0.f, delay));
    e->period = period;
    e->fn = std::move(fn);
    e->seq = ++invokeSeq_;
    invokes_.push_back(std::move(e));
}

void Engine::cancelInvoke(Behaviour* owner, const std::string* name) {
    // Without a name all of the owner's calls match; with one, every call of that name does, since
    // names need not be unique.
    for (auto& e : invokes_)
        if (e->owner == owner && (!name || e->name == *name)) e->dead = true;
}

bool Engine::isInvoking(const Behaviour* owner, const std::string* name) const {
    for (const auto& e : invokes_)
        if (!e->dead && e->owner == owner && (!name || e->name == *name)) return true;
    return false;
}

void Engine::runInvokes() {
    std::vector<InvokeEntry*> due;
    for (auto& e : invokes_)
        if (!e->dead && e->due <= time_ + kTimeEpsilon) due.push_back(e.get());
    // Calls run in order of due time, and those due together in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (InvokeEntry* e : due) {
        // An earlier handler in this pass may have cancelled it.
        if (e->dead) continue;
        changed_ = true;
        // A negative period means a single call, marked dead first so that its handler can invoke
        // the same name anew. Repeats count from the due time, not from now, so they do not drift:
        // with period 0.1, due 1.0 and time 1.35, the next is due at 1.1 and runs in the next
        // step, catching up one call per step.
        if (e->period < 0.f) e->dead = true;
        else e->due += std::max(e->period, 1e-4f);
        auto fn = e->fn;  // the handler may cancel or replace this entry
        fn();
    }
}

// ---------------------------------------------------------------- input

void Engine::pointerDown(Vec2 canvasPos) { pointerQueue_.push_back({true, canvasPos}); }
void Engine::pointerUp(Vec2 canvasPos) { pointerQueue_.push_back({false, canvasPos}); }
void Engine::keyUp(const std::string& key) { keyQueue_.push_back(key); }
bool Engine::getKeyUp(const std::string& key) const { return keysUp_.count(key) != 0; }

void Engine::dispatchInput() {
    if (!keyQueue_.empty() || !pointerQueue_.empty()) changed_ = true;
    // A released key is seen for one step only: the set is emptied here before the new releases go
    // in.
    keysUp_.clear();
    for (const auto& k : keyQueue_) keysUp_.insert(k);
    keyQueue_.clear();
    // Handled from a copy, so events queued by a click handler wait for the next step.
    const auto events = pointerQueue_;
    pointerQueue_.clear();
    for (const PointerEvent& ev : events) {
        // Looked up for each event, because an earlier click may have moved or hidden what lies
        // under the pointer.
        Component* target = clickTargetAt(ev.pos);
        if (ev.down) {
            pressedTarget_ = target;
            pressedButton_ = dynamic_cast<Button*>(target);
            continue;
        }
        Component* pressed = pressedTarget_;
        pressedTarget_ = nullptr;
        pressedButton_ = nullptr;
        // A click needs press and release on the same target; sliding off before release drops it.
        if (!target || target != pressed) continue;
        if (auto* b = dynamic_cast<Button*>(target)) {
            if (b->interactable && b->enabled) b->click();
        } else if (auto* h = dynamic_cast<PointerClickHandler*>(target)) {
            if (target->enabled) h->onPointerClick();
        }
    }
}

bool Engine::drawOrderStale() const {
    if (drawCache_.scene != scene_.get() || !scene_) return true;
    if (drawCache_.version != scene_->structureVersion()) return true;
    const std::vector<Canvas*>& canvases = scene_->canvases();
    if (canvases.size() != drawCache_.canvases.size()) return true;
    for (size_t i = 0; i < canvases.size(); ++i) {
        const auto& [canvas, enabled, sortOrder] = drawCache_.canvases[i];
        // These fields can be set directly on a canvas, without a change of the structure version,
        // so they are compared one by one.
        if (canvases[i] != canvas || canvases[i]->enabled != enabled || canvases[i]->sortOrder != sortOrder) return true;
    }
    return false;
}

void Engine::rebuildDrawOrder() const {
    // One walk of the active tree in pre-order (each parent before its children), gathering the
    // drawing groups as it goes: a node with an enabled canvas starts a group of its own.
    struct Group {
        int sortOrder;
        std::vector<int> members;  // indices in the tree list
    };
    std::vector<Group> groups;
    auto& tree = drawCache_.tree;
    tree.clear();
    struct Walker {
        std::vector<Group>& groups;
        std::vector<std::pair<Node*, int>>& tree;
        void walk(Node* n, size_t group, int parent) {
            if (!n->activeSelf()) return;
            const int me = static_cast<int>(tree.size());
            tree.emplace_back(n, parent);
            // The canvas node itself joins the new group. group is passed by value, so siblings
            // that follow stay in the outer one.
            if (auto* c = n->get<Canvas>(); c && c->enabled) {
                groups.push_back({c->sortOrder, {}});
                group = groups.size() - 1;
            }
            groups[group].members.push_back(me);
            for (Node* ch : n->children()) walk(ch, group, me);
        }
    };
    Walker w{groups, tree};
    if (scene_)
        for (Node* r : scene_->roots()) {
            groups.push_back({0, {}});
            w.walk(r, groups.size() - 1, -1);
        }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.sortOrder < b.sortOrder; });
    drawCache_.nodes.clear();
    drawCache_.treeIndex.clear();
    // For a root R with children A (canvas of order 5) and B, the tree is R, A, B, the groups are
    // {R, B} and {A}, and the draw order is R, B, A with tree indices 0, 2, 1.
    for (const Group& g : groups)
        for (int i : g.members) {
            drawCache_.nodes.push_back(tree[static_cast<size_t>(i)].first);
            drawCache_.treeIndex.push_back(i);
        }
    // What can take a press, front to back.
    drawCache_.targets.clear();
    // Whether an image or label is enabled is left to hitTest(), so switching one on or off needs
    // no rebuild.
    for (size_t k = drawCache_.nodes.size(); k-- > 0;) {
        Node* n = drawCache_.nodes[k];
        const Image* img = n->get<Image>();
        const Label* lb = n->get<Label>();
        if (img || lb) drawCache_.targets.push_back({k, img, lb});
    }
    drawCache_.scene = scene_.get();
    drawCache_.version = scene_ ? scene_->structureVersion() : 0;
    drawCache_.canvases.clear();
    if (scene_)
        for (Canvas* c : scene_->canvases()) drawCache_.canvases.emplace_back(c, c->enabled, c->sortOrder);
}

const std::vector<Node*>& Engine::drawOrder() const {
    if (drawOrderStale()) rebuildDrawOrder();
    return drawCache_.nodes;
}

const std::vector<Engine::Placement>& Engine::placements() const {
    if (drawOrderStale()) rebuildDrawOrder();
    auto& placed = drawCache_.placed;
    // Sized up front, so the references to parent entries taken in the loop stay valid. Parents
    // come earlier in the tree list, so theirs are already worked out for this call.
    placed.resize(drawCache_.tree.size());
    const Rect canvas{0.f, 0.f, canvas_.x, canvas_.y};
    for (size_t i = 0; i < drawCache_.tree.size(); ++i) {
        const auto& [n, parent] = drawCache_.tree[i];
        const Rect& parentRect = parent < 0 ? canvas : placed[static_cast<size_t>(parent)].rect;
        const Affine local = n->localMatrixIn(parentRect);
        placed[i] = {n, parent < 0 ? local : placed[static_cast<size_t>(parent)].world * local, n->rectIn(parentRect)};
    }
    auto& out = drawCache_.placements;
    out.clear();
    // Put into draw order, so that a target's drawIndex fits. The returned list is overwritten by
    // the next call.
    for (int i : drawCache_.treeIndex) out.push_back(placed[static_cast<size_t>(i)]);
    return out;
}

Node* Engine::hitTest(Vec2 canvasPos) const {
    // Must come before the targets are read, because this call rebuilds them when they are stale.
    const std::vector<Placement>& placed = placements();
    for (const DrawCache::Target& t : drawCache_.targets) {
        const bool target = (t.image && t.image->enabled && t.image->raycastTarget) ||
                            (t.label && t.label->enabled && t.label->raycastTarget);
        if (!target) continue;
        // As Node::containsWorldPoint, from the placement's matrix and rectangle.
        const Placement& p = placed[t.drawIndex];
        // A node scaled to nothing has no inverse and cannot be hit. Taking the point into the
        // node's own space keeps the test right for rotated nodes.
        if (p.world.determinant() != 0.f && p.rect.contains(p.world.inverse().apply(canvasPos))) return p.node;
    }
    return nullptr;
}

Component* Engine::clickTargetAt(Vec2 canvasPos) const {
    // Climbs from the node hit, so a press on a label inside a button finds the button. A button
    // that is enabled but not interactable is still returned, and so keeps the click from reaching
    // its ancestors.
    for (Node* n = hitTest(canvasPos); n; n = n->parent()) {
        if (auto* b = n->get<Button>(); b && b->enabled) return b;
        for (const auto& c : n->components())
            if (dynamic_cast<PointerClickHandler*>(c.get()) && c->enabled) return c.get();
    }
    return nullptr;
}

}  // namespace posy
