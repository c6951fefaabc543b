#pragma once
// Routines: C++20 coroutines owned by a behaviour.
//
//   Routine drawPath(...) { show(); co_await seconds(0.2f); hide(); }
//   startRoutine(drawPath(...));
//
// A routine runs at once up to its first co_await, then resumes in the engine's frame: nextFrame()
// in the next frame's routine step, seconds(s) in the first routine step at least s seconds later,
// endOfFrame() after this frame's triggers, just before rendering. Awaiting another Routine runs it
// as a child and resumes when the child has finished. A routine dies with its behaviour, and when
// its behaviour's node is deactivated.
#if __has_include(<coroutine>)
#include <coroutine>
namespace posy::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace posy::coro
#else
#include <experimental/coroutine>
namespace posy::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace posy::coro
#endif
#include <exception>
#include <utility>

namespace posy {

class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Child };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0.f;
        coro::coroutine_handle<promise_type> child;  // owned while waiting on a child

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // co_await on a routine: run it as a child and continue when it is done.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = Wait::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineWait {
    Routine::Wait kind;
    float secs = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = secs;
    }
    void await_resume() const noexcept {}
};

inline RoutineWait nextFrame() { return {Routine::Wait::NextFrame}; }
inline RoutineWait endOfFrame() { return {Routine::Wait::EndOfFrame}; }
inline RoutineWait seconds(float s) { return {Routine::Wait::Seconds, s}; }

}  // namespace posy
