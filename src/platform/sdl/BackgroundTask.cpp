/*
 * Runs one function on an SDL thread, or on the waiting thread if none could be started. The state
 * sits on the heap, so the pointer given to the thread stays good when the task object is moved.
 */
#include "platform/sdl/BackgroundTask.h"

#include <utility>

namespace posy::sdl {

BackgroundTask::BackgroundTask(std::function<void()> work) : state_(std::make_unique<State>()) {
    state_->work = std::move(work);
    state_->thread = SDL_CreateThread(run, "posy-background", state_.get());
}

BackgroundTask::~BackgroundTask() { finish(); }

BackgroundTask& BackgroundTask::operator=(BackgroundTask&& other) noexcept {
    if (this != &other) {
        // The assignment below frees the old state, which its thread may still be using, so that
        // thread is joined first.
        finish();
        state_ = std::move(other.state_);
    }
    return *this;
}

int BackgroundTask::run(void* p) {
    auto* s = static_cast<State*>(p);
    s->work();
    // Pairs with the acquire in done(): a caller that sees true also sees what the work wrote.
    s->finished.store(true, std::memory_order_release);
    return 0;
}

bool BackgroundTask::done() const { return state_ && state_->finished.load(std::memory_order_acquire); }

void BackgroundTask::finish() {
    if (state_ && state_->thread && !state_->joined) {
        SDL_WaitThread(state_->thread, nullptr);
        state_->joined = true;
    }
}

void BackgroundTask::wait() {
    if (!state_) return;
    if (state_->thread) {
        finish();
    } else if (!state_->finished.load(std::memory_order_acquire)) {
        state_->work();
        state_->finished.store(true, std::memory_order_release);
    }
}

}  // namespace posy::sdl
