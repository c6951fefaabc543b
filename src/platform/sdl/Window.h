#pragma once
// The game's window: a resizable landscape window titled "Posy" with the 1920 x 1080 canvas
// letterboxed into it, F11 for fullscreen, a vsynced renderer, and the loop that feeds the engine.
//
// The interactive loop:
// - mouse (left button) and touch (the first finger down) become the engine's pointer presses and
//   releases in canvas coordinates; key releases go to Engine::keyUp by name (F11 stays here);
// - game time is the real frame time capped at 1/3 s, or, with fixed steps, whole steps of 1/60 s
//   taken as real time accrues (so a recorded session replays frame for frame);
// - while the window is minimised or has lost focus no game time passes and nothing is drawn;
// - the loop sleeps until the engine has something to do (Engine::nextDue: a countdown's second, a
//   routine's wait, a delayed call; nothing at all while only input can change anything) or an event
//   arrives, and takes no step before; a frame is drawn only when the engine marked a change that may
//   show (Engine::pictureChanged) or the window needs it (shown again, resized);
// - where the OpenGL is drawn by the CPU, a frame shows only the part that changed (SubBufferCopy).
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/Pacing.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SubBufferCopy.h"

namespace posy {
class Engine;
}

namespace posy::sdl {

// Input as the engine received it, for recording.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, Key };
    Kind kind = Kind::PointerDown;
    Vec2 pos;         // canvas coordinates (pointer events)
    std::string key;  // key name (key events)
};

struct FrameStats {
    long long steps = 0;        // engine steps taken
    long long draws = 0;        // frames drawn
    double stepSeconds = 0.0;   // wall time inside Engine::step, drawing included
    double drawSeconds = 0.0;   // wall time drawing and presenting
    double maxDrawSeconds = 0.0;
    long long idleWaits = 0;    // times the loop went to sleep until something is due or an event
    long long pausedWaits = 0;  // waits while minimised or unfocused
};

class Window {
public:
    Window(Engine& engine, std::string assetDir);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts decoding the sheets that scene draws from now, before SDL starts and the window opens,
    // so that the first frame does not wait for them. Needs no SDL start.
    void decodeSheetsAhead(const std::string& scene);
    // The frame drawn last was the loading card of a scene whose art has not all arrived (no game
    // time passes for the scene meanwhile).
    bool veiled() const { return renderer_ && renderer_->veiled(); }
    // The next frame draws the whole picture again: something under it changed that no node shows
    // (a sheet of art or a font that has just arrived).
    // One line across the top of the game, over every scene, while it is set.
    void setNotice(const std::string& line) {
        if (renderer_) renderer_->setNotice(line);
        needDraw_ = true;
    }
    void redrawWhole() {
        if (renderer_) renderer_->redrawAll();
        needDraw_ = true;
    }
    // Opens the window and its renderer (needs SDL video). False with a reason.
    // Opens the window, at width x height when they are given (else landscape, fitted to the desktop).
    bool open(std::string& error, int width = 0, int height = 0);
    // Shows this PNG as the window's icon (in the title bar, the task bar, the window switcher).
    // False with a reason when it cannot be read; the window keeps the system's icon then.
    bool setIcon(const std::string& pngPath, std::string& error);
    // The title bar's text ("Posy" until then).
    void setTitle(const std::string& title);
    // The clock that paces the loop (the real one unless a test gives its own).
    void setClock(LoopClock clock) { clock_ = std::move(clock); }
    // Runs the interactive loop until the window is closed.
    void run(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput);
    // The same loop one frame at a time, for a caller that is itself called once per displayed
    // frame (a browser's animation frame): startFrames() once, then frame() each time. A frame never
    // waits or sleeps: one before anything is due handles the events that came and returns.
    void startFrames();
    void frame(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput);
    // Real seconds from now until the loop next has work (a step due, or a frame to draw); kNever
    // (Component::kNever) while only an event can bring any, or while paused. For a caller that can
    // stop calling frame() until then.
    double workDueIn(bool fixedSteps) const;
    // A canvas point in window coordinates (the inverse of the pointer mapping).
    Vec2 canvasToWindow(Vec2 canvas) const;
    // One frame of a scripted run shown in the window: window events are handled (closing, F11,
    // resizing; the player's input is ignored), the engine steps by dt and the frame is presented at
    // the display's pace. False once the window has been closed.
    bool scriptStep(float dt);
    // One engine step that draws nothing (a script run at once in a page, between two animation
    // frames); the next frame draws.
    void stepUndrawn(float dt);

    bool closed() const { return closed_; }
    const FrameStats& stats() const { return stats_; }
    void toggleFullscreen();
    SDL_Window* sdlWindow() const { return window_; }

private:
    void loopFrame(bool fixedSteps, const std::function<void(const InputEvent&)>& onInput, bool mayWait);
    void handle(const SDL_Event& ev, bool takeInput, const std::function<void(const InputEvent&)>* onInput);
    void pointer(bool down, Vec2 canvas, const std::function<void(const InputEvent&)>* onInput);
    void present();
    void updateScreenSize();
    Vec2 mouseToCanvas(int x, int y) const;

    Engine& engine_;
    std::string assetDir_;
    LoopClock clock_;
    double last_ = 0.0;
    FixedSteps steps_;
    double due_ = 0.0;      // Engine::nextDue() as the loop went to wait (game seconds from the last step)
    bool resting_ = false;  // paused since the last step: that time did not pass in the game
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    Renderer::Decodings ahead_;  // the sheets decoding for the renderer to come
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SubBufferCopy> partShown_;  // frames shown a part at a time, where the GL is the CPU's
    bool closed_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool inputArrived_ = false;
    bool needDraw_ = true;
    bool drawThisStep_ = true;
    bool pointerHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    FrameStats stats_;
};

}  // namespace posy::sdl
