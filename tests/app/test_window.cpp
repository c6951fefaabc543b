// The window on SDL's dummy video driver: mouse, touch and key events go through the letterbox into
// the engine and to the recording hook; closing the window ends the loop, and a scripted run. The
// loop runs on a clock of the test's own, which moves only when the loop sleeps, so its steps do not
// depend on how busy the machine is, and whose waits for an event give up at once when one is queued.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestScenes.h"
#include "art/Assets.h"
#include "platform/sdl/Pacing.h"
#include "platform/sdl/Runtime.h"
#include "platform/sdl/Window.h"

namespace posy::sdl {
namespace {

// Closes the window, as a player would, once the scene has run a few frames.
void pushQuit() {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
}

class CloseAfter : public Behaviour {
public:
    int frames = 5;
    void update(float) override {
        if (--frames == 0) pushQuit();
    }
    double updateDueIn() const override { return frames > 0 ? 0.0 : kNever; }
};

// Writes "later" into a label a while after it starts, and closes the window a while after that.
class Later : public Behaviour {
public:
    Label* label = nullptr;
    float first = 1.f, then = 0.5f;
    bool close = true;
    void start() override {
        invoke("first", first, [this] {
            label->text = "later";
            if (close) invoke("close", then, [] { pushQuit(); });
        });
    }
};

class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string err;
        ASSERT_TRUE(runtime.start(true, err)) << err;
        engine = std::make_unique<Engine>();
        engine->registerScene("buttons", [](Scene& scene) {
            posy::testing::buildButtons(scene);
            scene.roots().front()->createChild("Close")->add<CloseAfter>();
        });
        engine->loadNow("buttons");
        window = std::make_unique<Window>(*engine, "");
        window->setClock({[this] { return clock; }, [this](double s) { clock += s; },
                          [this](double s) {
                              ++waits;
                              if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
                              if (Due::never(s)) {
                                  // Nothing would ever come: note it and close, so the run ends.
                                  ++waitsForEver;
                                  pushQuit();
                                  return;
                              }
                              clock += s;
                          }});
        ASSERT_TRUE(window->open(err)) << err;
        SDL_GetWindowSize(window->sdlWindow(), &winW, &winH);
    }
    void TearDown() override {
        window.reset();
        engine.reset();
    }
    // Window coordinates of a canvas point, for a window of the 16:9 shape it opens with.
    SDL_Point toWindow(Vec2 canvas) const {
        const float s = winW / 1920.f;
        return {static_cast<int>(canvas.x * s), static_cast<int>((1080.f - canvas.y) * s)};
    }
    void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1); }
    void mouse(bool down, Vec2 canvas) {
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.which = 0;
        const SDL_Point p = toWindow(canvas);
        ev.button.x = p.x;
        ev.button.y = p.y;
        push(ev);
    }
    void finger(bool down, SDL_FingerID id, Vec2 canvas) {
        SDL_Event ev{};
        ev.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = canvas.x / 1920.f;
        ev.tfinger.y = 1.f - canvas.y / 1080.f;
        push(ev);
    }
    void keyUp(SDL_Keycode k) {
        SDL_Event ev{};
        ev.type = SDL_KEYUP;
        ev.key.keysym.sym = k;
        push(ev);
    }
    std::string label(const std::string& path) { return engine->scene()->find(path)->get<Label>()->text; }
    Later* addLater() {
        Node* n = engine->scene()->roots().front()->createChild("Later");
        Later* later = n->add<Later>();
        later->label = posy::testing::place(n, "Note", {0.f, 200.f}, {300.f, 80.f})->add<Label>("", 40.f);
        return later;
    }

    Runtime runtime;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    int winW = 0, winH = 0;
    double clock = 100.0;  // seconds
    int waits = 0, waitsForEver = 0;
};

TEST_F(WindowLoop, MouseTouchAndKeysReachTheEngineThroughTheLetterbox) {
    ASSERT_EQ(winW * 9, winH * 16) << "the window opens in the canvas's shape";
    const Vec2 plus{360.f, 540.f};
    mouse(true, plus);
    mouse(false, plus);
    finger(true, 5, plus);
    finger(true, 6, {1800.f, 100.f});  // a second finger is not a second pointer
    finger(false, 6, {1800.f, 100.f});
    finger(false, 5, plus);
    // A touch also arrives as a mouse event marked as such: it must not count twice.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.button = SDL_BUTTON_LEFT;
    synth.button.which = SDL_TOUCH_MOUSEID;
    push(synth);
    synth.type = SDL_MOUSEBUTTONUP;
    push(synth);
    keyUp(SDLK_a);
    keyUp(SDLK_F11);  // the window's own key

    std::vector<InputEvent> seen;
    window->run(true, [&](const InputEvent& ev) { seen.push_back(ev); });
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(label("Canvas/Count"), "2");
    EXPECT_EQ(label("Canvas/Keys"), "1");
    ASSERT_EQ(seen.size(), 5u);
    const float tolerance = 1920.f / winW + 0.01f;  // one window point
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].kind, i % 2 == 0 ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp);
        EXPECT_NEAR(seen[i].pos.x, plus.x, tolerance);
        EXPECT_NEAR(seen[i].pos.y, plus.y, tolerance);
    }
    EXPECT_EQ(seen[4].kind, InputEvent::Kind::Key);
    EXPECT_EQ(seen[4].key, "A");
    EXPECT_EQ(window->stats().steps, 5) << "the loop ends on the close that the fifth frame asked for";
    EXPECT_NEAR(engine->time(), 5.0 / 60.0, 1e-6);
    EXPECT_GT(window->stats().draws, 0);
}

TEST_F(WindowLoop, ScriptedFramesIgnoreThePlayer) {
    mouse(true, {360.f, 540.f});
    mouse(false, {360.f, 540.f});
    keyUp(SDLK_a);
    int steps = 0;
    while (window->scriptStep(1.f / 60.f)) ASSERT_LT(++steps, 100);
    EXPECT_EQ(label("Canvas/Count"), "0");
    EXPECT_EQ(label("Canvas/Keys"), "0");
    // The close asked for on the fifth frame ends the run before a sixth.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(engine->frameCount(), 5u);
}

// The loop sleeps until something is due: a delayed call a second away and another half a second
// after it cost a step each (or the whole steps of 1/60 s that bring the game there) and a frame
// each, and the game's time is the time that passed.
class WindowSleep : public WindowLoop, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowSleep, StepsOnlyWhenSomethingIsDue) {
    const bool fixed = GetParam();
    engine->scene()->find("Canvas/Close")->get<CloseAfter>()->frames = -1;  // the delayed call closes
    addLater();
    window->run(fixed, nullptr);
    EXPECT_EQ(label("Canvas/Later/Note"), "later");
    const long long steps = window->stats().steps;
    if (fixed) {
        // One step to start, then 60 to the first call and 30 to the second.
        EXPECT_EQ(steps, 91);
        EXPECT_NEAR(engine->time(), 91.0 / 60.0, 1e-6);
    } else {
        EXPECT_EQ(steps, 3) << "the start, the first call, the second";
        EXPECT_NEAR(engine->time(), 1.5, 0.002);
    }
    EXPECT_LE(window->stats().draws, 4) << "the first picture, then one where something changed";
    EXPECT_GE(window->stats().idleWaits, 2);
    EXPECT_EQ(waitsForEver, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, WindowSleep, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Fixed" : "RealTime"; });

TEST_F(WindowLoop, WithNothingDueSleepsUntilAnEvent) {
    engine->scene()->find("Canvas/Close")->get<CloseAfter>()->frames = -1;
    window->run(false, nullptr);  // the test's clock closes the window when the loop would wait for ever
    EXPECT_EQ(waitsForEver, 1);
    EXPECT_EQ(window->stats().steps, 1) << "the first step, then nothing is due";
}

// The loop one frame a call, as a browser's animation frames drive it: no frame waits or sleeps, a
// step is taken only when something is due or input came, and takes the real time between steps.
TEST_F(WindowLoop, FramesCalledOneAtATimeNeverWaitAndStepOnlyWhenSomethingIsDue) {
    engine->scene()->find("Canvas/Close")->get<CloseAfter>()->frames = -1;  // stays open
    int sleeps = 0;
    window->setClock({[this] { return clock; }, [&](double) { ++sleeps; }, [&](double) { ++sleeps; }});
    window->startFrames();
    const double frame = 1.0 / 60.0;
    mouse(true, {360.f, 540.f});
    mouse(false, {360.f, 540.f});
    for (int i = 0; i < 3; ++i) {
        clock += frame;
        window->frame(false, nullptr);
    }
    EXPECT_EQ(label("Canvas/Count"), "1");
    EXPECT_EQ(window->stats().steps, 1) << "the tap's step; then nothing is due";
    EXPECT_EQ(window->workDueIn(false), Component::kNever);
    // Nothing moves: the frames take no step and draw nothing.
    const long long draws = window->stats().draws;
    for (int i = 0; i < 200; ++i) {
        clock += frame;
        window->frame(false, nullptr);
    }
    EXPECT_EQ(window->stats().steps, 1);
    EXPECT_EQ(window->stats().draws, draws);
    EXPECT_GE(window->stats().idleWaits, 200);
    // A delayed call half a second away: a step to start it, then none until its moment, and that
    // step takes the half second.
    Later* later = addLater();
    later->first = 0.5f;
    later->close = false;
    engine->markPictureChanged();
    clock += frame;
    window->frame(false, nullptr);
    EXPECT_EQ(window->stats().steps, 2);
    const double started = engine->time();
    EXPECT_NEAR(window->workDueIn(false), 0.5, 1e-6);
    int frames = 0;
    while (label("Canvas/Later/Note") != "later" && frames < 60) {
        clock += frame;
        window->frame(false, nullptr);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(window->stats().steps, 3);
    EXPECT_NEAR(engine->time() - started, 0.5, 1e-6);
    // A tap after a long still spell: the game goes on by one step, not by the time it rested.
    const double before = engine->time();
    clock += 30.0;
    mouse(true, {360.f, 540.f});
    mouse(false, {360.f, 540.f});
    window->frame(false, nullptr);
    EXPECT_EQ(window->stats().steps, 4);
    EXPECT_NEAR(engine->time() - before, frame, 1e-6);
    EXPECT_EQ(label("Canvas/Count"), "2");
    EXPECT_EQ(sleeps, 0);
}

TEST_F(WindowLoop, TakesTheBakedIconOfTheGame) {
    std::string err;
    ASSERT_FALSE(art::iconPath().empty()) << "the build bakes the icon with the art";
    EXPECT_TRUE(window->setIcon(art::iconPath(), err)) << err;
    // The desktop entry's icon is installed as a 256 x 256 one.
    SDL_Surface* icon = IMG_Load(art::iconPath().c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    SDL_FreeSurface(icon);
    EXPECT_FALSE(window->setIcon("no-such-icon.png", err));
    EXPECT_NE(err.find("cannot read the icon no-such-icon.png"), std::string::npos) << err;
}

}  // namespace
}  // namespace posy::sdl
