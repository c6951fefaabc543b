#pragma once
// Work the backend starts off the main thread (decoding the sheets, finding the fonts, switching the
// audio driver), where the build has threads. A web build without threads runs the same work on the
// main thread when its result is first wanted.
#include <future>
#include <utility>

namespace posy::sdl {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif

// fn's result, computed on a thread of its own (or, without threads, at the first get()).
template <class Fn>
auto inBackground(Fn&& fn) {
    return std::async(kBackgroundThreads ? std::launch::async : std::launch::deferred, std::forward<Fn>(fn));
}

}  // namespace posy::sdl
