#pragma once
// Work the backend starts off the main thread: decoding the sheets, finding the fonts, switching the
// audio driver. It runs on an SDL thread, so that SDL frees what it keeps for that thread when the
// work ends. Where no thread can be started (a web build without threads), the work runs on the
// main thread when it is first waited for, and not at all if it never is.
#include <atomic>
#include <functional>
#include <memory>

#include <SDL.h>

namespace posy::sdl {

class BackgroundTask {
public:
    BackgroundTask() = default;
    explicit BackgroundTask(std::function<void()> work);
    ~BackgroundTask();  // waits for work that has started
    BackgroundTask(BackgroundTask&&) noexcept = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept;

    bool valid() const { return state_ != nullptr; }
    // The work has run to its end (without waiting).
    bool done() const;
    // Until the work has run (running it now if no thread could take it).
    void wait();

private:
    struct State {
        std::function<void()> work;
        SDL_Thread* thread = nullptr;
        std::atomic<bool> finished{false};
        bool joined = false;
    };
    static int run(void* state);
    void finish();  // joins the thread, if any
    std::unique_ptr<State> state_;
};

}  // namespace posy::sdl
