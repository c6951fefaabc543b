// The frame loop: lifecycle, frame order, scene loads, invokes, routines and tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/AudioSource.h"
#include "platform/Tween.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Null outside a test. The fixture clears it before its engine is destroyed, so what the probes
// trace during that teardown is dropped and does not reach a dying log.
std::vector<std::string>* g_trace = nullptr;
void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Records its lifecycle and, when asked, runs a routine, an invoke and a tween from start().
class Probe : public Behaviour {
public:
    std::string id;
    bool withWork = false;
    explicit Probe(std::string i, bool work = false) : id(std::move(i)), withWork(work) {}
    void awake() override { trace(id + ".awake"); }
    // The routine runs up to its first wait right here. The invoke is due within a frame, and the
    // tween's ten seconds outlast the tests, so it is still running whenever they look.
    void start() override {
        trace(id + ".start");
        if (!withWork) return;
        startRoutine(routine());
        invoke("late", 0.01f, [this] { trace(id + ".invoke"); });
        Tween::value(node(), 0.f, 1.f, 10.f).setOnUpdate([this](float) { trace(id + ".tween"); });
    }
    void update(float) override { trace(id + ".update"); }
    void onDestroy() override { trace(id + ".destroy"); }
    // Endless by design: it ends only when its behaviour's routines are stopped. The two waits
    // make it report at two different points of each frame.
    Routine routine() {
        for (;;) {
            co_await nextFrame();
            trace(id + ".routine");
            co_await endOfFrame();
            trace(id + ".endOfFrame");
        }
    }
};

// The log is declared before the engine and so outlives it.
struct EngineFixture : ::testing::Test {
    std::vector<std::string> log;
    Engine engine;
    EngineFixture() { g_trace = &log; }
    ~EngineFixture() override { g_trace = nullptr; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    template <class F>
    void scene(const std::string& name, F build) {
        // The builder is copied into the registered function, which runs when the scene is loaded,
        // after this call has returned.
        engine.registerScene(name, [build](Scene& s) { build(*s.createRoot("Canvas")); });
    }
};

TEST_F(EngineFixture, AwakeAtBuildStartBeforeFirstUpdateInCreationOrder) {
    Node* late = nullptr;
    scene("s", [&](Node& root) {
        root.createChild("a")->add<Probe>("a");
        late = root.createChild("b");
        // Deactivated before the probe is added, so "b" misses the awake that the others get
        // during the build.
        late->setActive(false);
        late->add<Probe>("b");
        root.createChild("c")->add<Probe>("c");
    });
    engine.loadNow("s");
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "c.awake"}));
    log.clear();
    // All starts come before the first update, so an update may count on every active behaviour
    // having started.
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "c.start", "a.update", "c.update"}));
    log.clear();
    late->setActive(true);  // awake at first activation, start at the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"b.awake"}));
    log.clear();
    steps(1);
    // "b" starts late but takes its place between "a" and "c": updates follow the order of
    // creation, not of activation.
    EXPECT_EQ(log, (std::vector<std::string>{"b.start", "a.update", "b.update", "c.update"}));
}

TEST_F(EngineFixture, OneFrameRunsItsStepsInOrder) {
    scene("s", [&](Node& root) { root.createChild("p")->add<Probe>("p", true); });
    engine.loadNow("s");
    steps(1);  // start: routine runs to its first wait, invoke and tween are set up
    log.clear();
    steps(1);
    // The invoke set up in start() waits for this second frame although 0.01 s is shorter than
    // one. Code that relies on a value set earlier in the same frame depends on this order.
    EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.routine", "p.invoke", "p.tween", "p.endOfFrame"}));
}

TEST_F(EngineFixture, SceneLoadHappensAtTheEndOfTheFrameAndDestroysTheOldScene) {
    scene("one", [&](Node& root) { root.createChild("p")->add<Probe>("one", true); });
    scene("two", [&](Node& root) { root.createChild("q")->add<Probe>("two"); });
    engine.loadNow("one");
    // The first step runs start(), the second uses up the invoke. That is why no "one.invoke"
    // appears in the frame below.
    steps(2);
    ASSERT_EQ(Tween::count(), 1);
    log.clear();
    // The result tells whether the scene is known. The refused request that follows must not
    // displace the accepted one.
    EXPECT_TRUE(engine.requestLoad("two"));
    EXPECT_FALSE(engine.requestLoad("nope"));
    EXPECT_EQ(engine.scene()->name(), "one");
    steps(1);
    // The old scene still ran its whole frame, then went, then the new one was built and awoken.
    EXPECT_EQ(log, (std::vector<std::string>{"one.update", "one.routine", "one.tween", "one.endOfFrame", "one.destroy",
                                             "two.awake"}));
    EXPECT_EQ(engine.scene()->name(), "two");
    // The ten-second tween of the old scene was far from done; it went with the node that owned
    // it.
    EXPECT_EQ(Tween::count(), 0);
    log.clear();
    steps(3);
    // rfind() at position 0 tests for the prefix. Anything the old scene had left behind would
    // appear here under its own name.
    for (const auto& line : log) EXPECT_EQ(line.rfind("two.", 0), 0u) << line;
}

// A behaviour for timed work driven from the test body.
class Worker : public Behaviour {
public:
    std::vector<std::string> calls;
};

// Holds a scene with one idle behaviour that has already started, so each test begins its timed
// work between two frames.
struct TimedFixture : EngineFixture {
    Worker* w = nullptr;
    TimedFixture() {
        scene("t", [this](Node& root) { w = root.createChild("w")->add<Worker>(); });
        engine.loadNow("t");
        steps(1);
    }
};

TEST_F(TimedFixture, InvokesRunEarliestFirstAndCancelByName) {
    // Set up out of order on purpose: "a" can only come first by its due time, and "b" and "c"
    // share one, so only their set-up order can decide.
    w->invoke("b", 0.5f, [this] { w->calls.push_back("b"); });
    w->invoke("a", 0.25f, [this] { w->calls.push_back("a"); });
    w->invoke("c", 0.5f, [this] { w->calls.push_back("c"); });
    w->invoke("gone", 0.1f, [this] { w->calls.push_back("gone"); });
    EXPECT_TRUE(w->isInvoking("gone"));
    w->cancelInvoke("gone");
    EXPECT_FALSE(w->isInvoking("gone"));
    steps(14);  // 0.233 s
    EXPECT_TRUE(w->calls.empty());
    steps(1);  // 0.25 s
    EXPECT_EQ(w->calls, (std::vector<std::string>{"a"}));
    steps(15);  // 0.5 s: same due time, set-up order
    EXPECT_EQ(w->calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(w->isInvoking());
}

TEST_F(TimedFixture, RepeatingInvokeKeepsItsPeriodUntilCancelled) {
    int n = 0;
    // The first run comes after 1 s and the next ones every 0.5 s: at 1, 1.5 and 2 s. That gives 1
    // after 60 frames and 3 after 120.
    w->invokeRepeating("tick", 1.f, 0.5f, [&] { ++n; });
    steps(60);
    EXPECT_EQ(n, 1);
    steps(60);
    EXPECT_EQ(n, 3);
    w->cancelInvoke("tick");
    steps(120);
    EXPECT_EQ(n, 3);
}

TEST_F(TimedFixture, InvokeCancelledByAnotherInTheSameFrameDoesNotRun) {
    // Both fall due in the same frame, so the engine must see the cancellation even though it has
    // already begun to run that frame's invokes.
    w->invoke("first", 0.1f, [this] { w->cancelInvoke("second"); });
    w->invoke("second", 0.1f, [this] { w->calls.push_back("second"); });
    steps(10);
    EXPECT_TRUE(w->calls.empty());
}

struct WaitCase {
    const char* what;
    int expectFramesUntilDone;
};

// Writes its result through a pointer, so the caller's variable must live until the routine has
// ended or been stopped.
Routine waitFrames(int* done) {
    co_await nextFrame();
    co_await nextFrame();
    co_await nextFrame();
    *done = 1;
}
Routine waitSeconds(int* done, float s) {
    co_await seconds(s);
    *done = 1;
}
// Logs both ends of its wait, which shows where the awaited routine sits between the parent's own
// lines.
Routine child(std::vector<std::string>* out) {
    out->push_back("child begins");
    co_await seconds(0.1f);
    out->push_back("child ends");
}
Routine parent(std::vector<std::string>* out) {
    out->push_back("parent begins");
    // Awaiting a routine begins it at once, within the same call, and holds the parent until it
    // has ended.
    co_await child(out);
    out->push_back("parent resumes");
}

TEST_F(TimedFixture, RoutineWaitsCountFramesAndSeconds) {
    struct Case {
        const char* what;
        std::function<Routine(int*)> make;
        int frames;
    };
    // At 60 frames a second 0.2 s is 12 frames. The exact count matters: rounding in the summed
    // frame times must not turn it into 13.
    const Case cases[] = {
        {"three frames", [](int* d) { return waitFrames(d); }, 3},
        {"0.2 s is twelve frames", [](int* d) { return waitSeconds(d, 0.2f); }, 12},
        {"1 s is sixty frames", [](int* d) { return waitSeconds(d, 1.f); }, 60},
        {"zero seconds still waits a frame", [](int* d) { return waitSeconds(d, 0.f); }, 1},
    };
    for (const Case& c : cases) {
        int done = 0;
        w->startRoutine(c.make(&done));
        int frames = 0;
        // Counting starts after startRoutine(), which has already run the body up to its first
        // wait. The limit keeps a routine that does not finish from hanging the run.
        while (!done && frames < 1000) {
            steps(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

TEST_F(TimedFixture, AwaitingARoutineRunsItAsAChild) {
    std::vector<std::string> out;
    w->startRoutine(parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent begins", "child begins"}));
    // Six frames make the 0.1 s of the child's wait. The parent resumes in the frame in which the
    // child ends, not one later.
    steps(6);
    EXPECT_EQ(out, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
    EXPECT_EQ(w->routineCount(), 0);
}

TEST_F(TimedFixture, RoutinesDieWithDeactivationAndStop) {
    int done = 0;
    w->startRoutine(waitSeconds(&done, 0.1f));
    // Deactivating ends the routines and does not merely pause them, so the count falls to 0 and
    // activating the node again brings nothing back.
    w->node()->setActive(false);
    steps(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w->routineCount(), 0);
    // An inactive behaviour cannot start routines.
    EXPECT_EQ(w->startRoutine(waitSeconds(&done, 0.1f)), 0);
    w->node()->setActive(true);
    // The id names this one routine for stopRoutine(); a refused start answers 0 instead.
    const int id = w->startRoutine(waitSeconds(&done, 0.1f));
    w->stopRoutine(id);
    steps(20);
    EXPECT_EQ(done, 0);
}

Routine stopsItself(Behaviour* b, int* after) {
    co_await nextFrame();
    // The routine is running while it is being stopped. A coroutine may be destroyed only while
    // suspended, so the engine has to let it reach its next wait and then not resume it.
    b->stopAllRoutines();
    co_await nextFrame();
    *after = 1;
}

TEST_F(TimedFixture, ARoutineMayStopItsOwnBehavioursRoutines) {
    int after = 0;
    w->startRoutine(stopsItself(w, &after));
    // More frames than the two waits need, so a routine that survived would have set the flag.
    steps(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w->routineCount(), 0);
}

TEST_F(TimedFixture, TweenUpdatesEveryFrameThenCompletesWithTheEndValue) {
    std::vector<float> values;
    int completed = 0;
    Tween::value(w->node(), 10.f, 20.f, 0.1f).setOnUpdate([&](float v) { values.push_back(v); }).setOnComplete([&] {
        ++completed;
    });
    steps(10);
    // The start value is not reported: the first call comes one frame in, at 10 + 10 / 6, about
    // 11.67. The sixth gives exactly the end value, and the four frames left over add no call.
    ASSERT_EQ(values.size(), 6u);  // 0.1 s at 60 fps
    EXPECT_NEAR(values[0], 10.f + 10.f / 6.f, 1e-3f);
    EXPECT_NEAR(values[2], 15.f, 1e-3f);  // linear by default
    EXPECT_FLOAT_EQ(values.back(), 20.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::count(), 0);
}

TEST_F(TimedFixture, VectorTweenAndStopAllOfAnOwner) {
    Vec2 last;
    bool completed = false;
    Tween::value(w->node(), Vec2{0, 0}, Vec2{60, -30}, 1.f).setOnUpdate([&](Vec2 v) { last = v; });
    Tween::value(w->node(), 0.f, 1.f, 1.f).setOnComplete([&] { completed = true; });
    // Half of the second has passed, so the vector is at (30, -15).
    steps(30);
    EXPECT_NEAR(last.x, 30.f, 1e-3f);
    EXPECT_NEAR(last.y, -15.f, 1e-3f);
    EXPECT_TRUE(Tween::isTweening(w->node()));
    // Stops both tweens of the node where they are: no jump to the end value and no completion
    // call.
    Tween::cancel(w->node());
    steps(60);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(last.x, 30.f, 1e-3f);
    EXPECT_EQ(Tween::count(), 0);
}

TEST_F(TimedFixture, NamedTweenIsFoundAndStoppedByItsName) {
    bool moved = false, faded = false;
    Tween::value(w->node(), 0.f, 1.f, 0.5f).setName("auto_move").setOnComplete([&] { moved = true; });
    Tween::value(w->node(), 1.f, 0.f, 0.5f).setName("auto_fade").setOnComplete([&] { faded = true; });
    EXPECT_TRUE(Tween::isTweening(w->node(), "auto_move"));
    // Both tweens belong to one node, so only the name separates them. The 40 frames that follow
    // outlast the 0.5 s of the tween that is left.
    Tween::cancel(w->node(), "auto_move");
    EXPECT_FALSE(Tween::isTweening(w->node(), "auto_move"));
    EXPECT_TRUE(Tween::isTweening(w->node(), "auto_fade"));
    steps(40);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(faded);
}

TEST_F(TimedFixture, DestroyedNodeTakesItsBehavioursWorkWithIt) {
    int fired = 0;
    Node* n = w->node()->createChild("child");
    auto* p = n->add<Probe>("child", true);  // awoken at once: the scene is live
    (void)p;
    steps(2);
    // Belongs to the parent node, and shows that destroying a child leaves the parent's own work
    // alone.
    w->invoke("x", 0.f, [&] { ++fired; });
    n->destroy();
    EXPECT_EQ(engine.scene()->find("Canvas/w/child"), n);  // still there until the frame ends
    log.clear();
    // The doomed node still lives through this frame; its destruction comes last, after the
    // frame's other work.
    steps(1);
    EXPECT_EQ(engine.scene()->find("Canvas/w/child"), nullptr);
    EXPECT_EQ(log.back(), "child.destroy");
    EXPECT_EQ(fired, 1);
    // Only the destroyed probe had a tween, so none may be left.
    EXPECT_EQ(Tween::count(), 0);
    log.clear();
    steps(3);
    EXPECT_TRUE(log.empty());
}

// What the engine says is due next for each kind of work, and that the steps which run it mark the
// picture as changed, until the scene is still again.
TEST_F(TimedFixture, SaysWhenTheNextStepHasWorkAndMarksWhatRan) {
    steps(2);
    EXPECT_EQ(engine.nextDue(), Component::kNever) << "a still scene waits for input";
    // Takes the changed mark away, so what is read after the next step comes from that step alone.
    engine.pictureDrawn();
    steps(1);
    EXPECT_FALSE(engine.pictureChanged()) << "a step with nothing due changes nothing";

    struct Case {
        const char* what;
        std::function<void()> start;
        // Seconds from now; 0 means that the next frame has work.
        double due;
    };
    // The routine lambdas capture nothing. A coroutine uses its lambda's captures through the
    // lambda object, and these objects are gone as soon as the start expression ends.
    const std::vector<Case> cases{
        {"a delayed call", [&] { w->invoke("later", 0.5f, [] {}); }, 0.5},
        {"a routine's wait", [&] { w->startRoutine([]() -> Routine { co_await seconds(0.25f); }()); }, 0.25},
        {"a routine's next frame", [&] { w->startRoutine([]() -> Routine { co_await nextFrame(); }()); }, 0.0},
        {"a tween", [&] { Tween::value(w->node(), 0.f, 1.f, 0.2f); }, 0.0},
        {"input", [&] { engine.pointerDown({1.f, 1.f}); }, 0.0},
        {"a node shown between steps", [&] { w->node()->createChild("shown"); }, 0.0},
        {"particles", [&] {
             auto* ps = w->node()->createChild("ps")->add<ParticleSystem>();
             // A looping system would have no end, and the scene could not become still again.
             ps->loop = false;
             ps->play();
         }, 0.0},
    };
    for (const Case& c : cases) {
        engine.pictureDrawn();
        c.start();
        EXPECT_NEAR(engine.nextDue(), c.due, 1e-6) << c.what;
        int taken = 0;
        // Each step is as long as the wait, but at least a frame. The delayed call is thus reached
        // in one step of 0.5 s, while a tween, due at 0, moves on frame by frame. The limit of
        // 2000 ends a case that does not settle.
        for (; taken < 2000 && engine.nextDue() < Component::kNever; ++taken)
            engine.step(static_cast<float>(std::max(engine.nextDue(), static_cast<double>(kFrame))));
        EXPECT_GT(taken, 0) << c.what;
        EXPECT_EQ(engine.nextDue(), Component::kNever) << c.what << ": still again";
        // The mark was cleared before the work began and gathers over all the steps, so it need
        // not have been the last one that set it.
        EXPECT_TRUE(engine.pictureChanged()) << c.what;
        engine.pictureDrawn();
        steps(1);
        EXPECT_FALSE(engine.pictureChanged()) << c.what << ": a still step marks nothing";
    }
}

// A counted update, as the countdown's: due when its next second is up, and only then changing what
// shows.
class Counter : public Behaviour {
public:
    // Seconds counted since the last tick.
    float into = 0.f;
    int ticks = 0;
    void update(float dt) override {
        into += dt;
        if (into < 1.f) return;
        into = 0.f;
        ++ticks;
    }
    // Must agree with the threshold in update(): at 0.25 s counted it answers 0.75. A later answer
    // would let the engine wait past the tick, an earlier one would wake it for nothing.
    double updateDueIn() const override { return 1.0 - into; }
};

TEST_F(TimedFixture, ACountedUpdateIsDueAtItsMomentAndAStepBeforeChangesNothing) {
    Counter* k = w->node()->createChild("count")->add<Counter>();
    EXPECT_EQ(engine.nextDue(), 0.0) << "its start is due";
    // This step both starts the counter and gives it its first update, so one frame of the second
    // is already used.
    steps(1);
    EXPECT_NEAR(engine.nextDue(), 1.0 - kFrame, 1e-6);
    engine.pictureDrawn();
    steps(29);
    EXPECT_FALSE(engine.pictureChanged()) << "updates before the moment change nothing that shows";
    // 1 + 29 frames are half a second, which leaves 0.5.
    EXPECT_NEAR(engine.nextDue(), 0.5, 1e-5);
    // One long step covers the whole remaining wait, as a loop that sleeps until the next due
    // moment would take it.
    engine.step(static_cast<float>(engine.nextDue()));
    EXPECT_EQ(k->ticks, 1);
    EXPECT_TRUE(engine.pictureChanged());
}

// A sound keeps no loop awake: the mixer plays it, and a later step ends it just the same. A
// change made by hand between steps is marked by hand.
TEST_F(TimedFixture, ASoundIsNeverDueAndAChangeByHandIsMarked) {
    AudioClip clip;
    // Half the samples of one second, so the sound lasts 0.5 s.
    clip.samples.assign(AudioClip::kRate / 2, 0);
    auto* source = w->node()->createChild("sound")->add<AudioSource>(&clip);
    steps(2);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // A playing source does not shorten the wait. Its end is noticed only when some step comes.
    EXPECT_EQ(engine.nextDue(), Component::kNever);
    // A single step longer than the clip has to end it.
    engine.step(0.6f);
    EXPECT_FALSE(source->isPlaying());
    engine.pictureDrawn();
    EXPECT_FALSE(engine.pictureChanged());
    engine.markPictureChanged();
    EXPECT_TRUE(engine.pictureChanged());
}

}  // namespace
