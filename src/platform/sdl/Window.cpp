#include "platform/sdl/Window.h"

#include <algorithm>
#include <cmath>

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/sdl/KeyNames.h"
#include "platform/sdl/Pacing.h"

namespace posy::sdl {

namespace {

constexpr double kFixedStep = FixedSteps::kStep;

double seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Landscape 16:9, as large as fits in 80 % of the usable desktop.
void initialSize(int& w, int& h) {
    w = 1280;
    h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float s = std::min(usable.w * 0.8f / 1920.f, usable.h * 0.8f / 1080.f);
        if (s > 0.2f) {
            w = static_cast<int>(1920 * s) / 16 * 16;  // exactly 16:9, so there are no bars at first
            h = w / 16 * 9;
        }
    }
}

LoopClock realClock() {
    return {[] { return seconds(SDL_GetPerformanceCounter()); },
            [](double s) {
                if (s > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(s * 1000.0)));
            },
            [](double s) {
                // The event stays in the queue for the loop's poll. Rounded up to whole
                // milliseconds, so the step after a timed wait finds its moment come.
                if (Due::never(s)) SDL_WaitEvent(nullptr);
                else if (s > 0.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(s * 1000.0)));
            }};
}

}  // namespace

Window::Window(Engine& engine, std::string assetDir)
    : engine_(engine), assetDir_(std::move(assetDir)), clock_(realClock()) {}

Window::~Window() {
    engine_.setRenderHook(nullptr);
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::decodeSheetsAhead(const std::string& scene) {
    if (!ahead_.empty()) return;
    std::vector<std::string> names;
    if (engine_.hasSheetPlan()) {
        const SceneSheets plan = engine_.sheetsOf(scene);
        names = plan.needed;
        names.insert(names.end(), plan.extra.begin(), plan.extra.end());
        if (names.empty()) return;
    }
    ahead_ = Renderer::startDecoding(assetDir_, true, names);
}

bool Window::open(std::string& error, int width, int height) {
    int w = width, h = height;
    if (w <= 0 || h <= 0) initialSize(w, h);
#ifdef __EMSCRIPTEN__
    // A page's renderer draws with WebGL: a canvas made for it at once is not made a second time
    // when the renderer finds it is not. The renderer draws in order and tests no depth: the canvas
    // has no depth buffer (a phone's screen-sized one is some 10 MB made and cleared for nothing).
    constexpr Uint32 kKind = SDL_WINDOW_OPENGL;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#else
    constexpr Uint32 kKind = 0;
#endif
    window_ = SDL_CreateWindow("Posy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | kKind);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a page the canvas takes the size the page gives it (a phone held upright is narrower than
    // any minimum), and the browser's animation frames pace the loop: no vsync is asked for.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
#else
    SDL_SetWindowMinimumSize(window_, 480, 270);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#endif
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0)
        Log::line(str("window: ", w, "x", h, " on ", SDL_GetCurrentVideoDriver(), ", renderer ", info.name,
                      (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync"));
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, assetDir_, std::move(ahead_));
    partShown_ = SubBufferCopy::find(window_, sdlRenderer_);
    if (partShown_) renderer_->setOutputKeeps(true);
    engine_.setRenderHook([this] {
        // A frame in which nothing that shows was touched is not drawn again.
        if (drawThisStep_ && (needDraw_ || engine_.pictureChanged())) present();
    });
    updateScreenSize();
    return true;
}

void Window::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::setIcon(const std::string& pngPath, std::string& error) {
#ifdef __EMSCRIPTEN__
    // A page's icons are its own (web/index.html, the manifest), and it reads no PNG.
    error = "the page shows its own icons, not " + pngPath;
    return false;
#else
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        error = "cannot read the icon " + pngPath + ": " + IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
#endif
}

void Window::present() {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    // Something ran that might have shown, but nothing did: nothing is presented.
    if (!renderer_->drawChanges(engine_, needDraw_)) {
        engine_.pictureDrawn();
        return;
    }
    if (partShown_) partShown_->show(renderer_->shownRect());
    else SDL_RenderPresent(sdlRenderer_);
    const double d = seconds(SDL_GetPerformanceCounter() - t0);
    stats_.draws++;
    stats_.drawSeconds += d;
    stats_.maxDrawSeconds = std::max(stats_.maxDrawSeconds, d);
    needDraw_ = false;
    engine_.pictureDrawn();
}

void Window::updateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    engine_.setScreenSize(w, h);
}

void Window::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needDraw_ = true;
}

Vec2 Window::mouseToCanvas(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return windowPointToCanvas(renderer_->letterbox(), ww, wh, static_cast<float>(x), static_cast<float>(y));
}

Vec2 Window::canvasToWindow(Vec2 canvas) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox box = renderer_->letterbox();
    const Vec2 out = box.toOutput(canvas);
    const float sx = box.outputW > 0 ? static_cast<float>(ww) / static_cast<float>(box.outputW) : 1.f;
    const float sy = box.outputH > 0 ? static_cast<float>(wh) / static_cast<float>(box.outputH) : 1.f;
    return {out.x * sx, out.y * sy};
}

void Window::pointer(bool down, Vec2 canvas, const std::function<void(const InputEvent&)>* onInput) {
    // A release without a press (the press went to another window) is dropped.
    if (!down && !pointerHeld_) return;
    pointerHeld_ = down;
    if (down)
        engine_.pointerDown(canvas);
    else
        engine_.pointerUp(canvas);
    inputArrived_ = true;
    unfocused_ = false;
    if (onInput && *onInput) (*onInput)({down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, canvas, {}});
}

void Window::handle(const SDL_Event& ev, bool takeInput, const std::function<void(const InputEvent&)>* onInput) {
    switch (ev.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    needDraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateScreenSize();
                    needDraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    needDraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (takeInput) {
                const std::string name = keyName(ev.key.keysym.sym);
                if (!name.empty()) {
                    engine_.keyUp(name);
                    inputArrived_ = true;
                    if (onInput && *onInput) (*onInput)({InputEvent::Kind::Key, {}, name});
                }
            }
            break;
        case SDL_TEXTINPUT:
            // Typed text goes to the focused text field, if any.
            if (takeInput && InputField::typeText(ev.text.text)) {
                inputArrived_ = true;
                engine_.markPictureChanged();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; they are taken from the finger events instead.
            if (takeInput && ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
                pointer(ev.type == SDL_MOUSEBUTTONDOWN, mouseToCanvas(ev.button.x, ev.button.y), onInput);
            break;
        case SDL_FINGERDOWN:
            if (takeInput && !fingerDown_) {
                fingerDown_ = true;
                finger_ = ev.tfinger.fingerId;
                pointer(true, fingerToCanvas(renderer_->letterbox(), ev.tfinger.x, ev.tfinger.y), onInput);
            }
            break;
        case SDL_FINGERUP:
            if (takeInput && fingerDown_ && ev.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                pointer(false, fingerToCanvas(renderer_->letterbox(), ev.tfinger.x, ev.tfinger.y), onInput);
            }
            break;
        default:
            break;
    }
}

void Window::run(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput) {
    startFrames();
    while (!closed_) loopFrame(fixedSteps, onInput, true);
}

void Window::startFrames() {
    last_ = clock_.now();
    steps_ = FixedSteps();
    due_ = 0.0;
    resting_ = false;
    needDraw_ = true;
}

void Window::frame(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput) {
    if (!closed_) loopFrame(fixedSteps, onInput, false);
}

double Window::workDueIn(bool fixedSteps) const {
    if (minimised_ || unfocused_) return needDraw_ && !minimised_ ? 0.0 : Component::kNever;
    if (needDraw_ || resting_ || renderer_->veiled()) return 0.0;
    return Due::wait(engine_.nextDue(), clock_.now() - last_, fixedSteps, steps_.owed());
}

void Window::loopFrame(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput, bool mayWait) {
    const double frameStart = clock_.now();
    SDL_Event ev;
    inputArrived_ = false;
    due_ = engine_.nextDue();
    // Until something is due (or for ever, paused or with nothing scheduled) the loop waits for an
    // event; called once per displayed frame it looks at the events that came and goes back at once.
    const double wait = workDueIn(fixedSteps);
    if (wait > 0.0) {
        if (minimised_ || unfocused_) stats_.pausedWaits++;
        else stats_.idleWaits++;
        if (mayWait) clock_.waitEvent(wait);
    }
    while (SDL_PollEvent(&ev)) handle(ev, true, &onInput);
    if (closed_) return;
    if (minimised_ || unfocused_) {
        if (needDraw_ && !minimised_) present();
        resting_ = true;
        return;
    }
    // A scene whose art is still arriving waits behind its loading card: it opens when the art is in.
    // A load that waited for a file goes ahead once the file is there.
    if (renderer_->veiled() && (engine_.pendingLoad().empty() || engine_.loadWaiting())) {
        present();
        last_ = clock_.now();
        due_ = 0.0;
        if (mayWait) clock_.sleep(kFixedStep);
        return;
    }
    const double now = clock_.now();
    if (!inputArrived_ && !resting_ && Due::wait(due_, now - last_, fixedSteps, steps_.owed()) > 0.0) {
        // Woken before anything is due (the window shown again, a pointer moving): no step.
        if (needDraw_) present();
        return;
    }
    // After a pause or a spell with nothing due the clock restarts: that time did not pass in the game.
    const double dt = resting_ ? kFixedStep : Due::stepSeconds(now - last_, due_);
    const double planned = Due::never(due_) ? 0.0 : due_;
    resting_ = false;
    last_ = now;
    const Uint64 s0 = SDL_GetPerformanceCounter();
    if (fixedSteps) {
        const int n = steps_.advance(dt, planned);
        for (int i = 0; i < n; ++i) {
            drawThisStep_ = i == n - 1;
            engine_.step(static_cast<float>(kFixedStep));
            stats_.steps++;
        }
        drawThisStep_ = true;
        if (n == 0 && needDraw_) present();
    } else {
        engine_.step(static_cast<float>(dt));
        stats_.steps++;
    }
    stats_.stepSeconds += seconds(SDL_GetPerformanceCounter() - s0);
    due_ = engine_.nextDue();

    // Where vsync does not hold the loop back (no display refresh to wait for), it keeps to 60 Hz.
    const double spent = clock_.now() - frameStart;
    if (mayWait && due_ < kFixedStep && spent < kFixedStep - 0.002) clock_.sleep(kFixedStep - spent);
}

void Window::stepUndrawn(float dt) {
    drawThisStep_ = false;
    engine_.step(dt);
    stats_.steps++;
    drawThisStep_ = true;
    needDraw_ = true;
}

bool Window::scriptStep(float dt) {
    const double frameStart = clock_.now();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev, false, nullptr);
    if (closed_) return false;
    drawThisStep_ = !minimised_;
    const Uint64 s0 = SDL_GetPerformanceCounter();
    engine_.step(dt);
    stats_.steps++;
    stats_.stepSeconds += seconds(SDL_GetPerformanceCounter() - s0);
    drawThisStep_ = true;
    const double spent = clock_.now() - frameStart;
    if (spent < kFixedStep - 0.002) clock_.sleep(kFixedStep - spent);
    return true;
}

}  // namespace posy::sdl
