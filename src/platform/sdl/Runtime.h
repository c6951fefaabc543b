#pragma once
// The SDL libraries the backend needs, started once for the program: SDL2 itself (with video when a
// window is wanted), SDL2_ttf and SDL2_image. Audio is started by the mixer output on its own.
#include <string>

namespace posy::sdl {

class Runtime {
public:
    Runtime() = default;
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // False with a reason when a library cannot be started, or when video is wanted and there is no
    // display (SDL would fall back to a driver that shows nothing, unless SDL_VIDEODRIVER asks for
    // it by name). Without video, only offscreen drawing works (screenshots with no display at all).
    bool start(bool video, std::string& error);
    bool started() const { return started_; }

private:
    bool started_ = false;
    bool ttf_ = false;
#ifndef __EMSCRIPTEN__
    bool img_ = false;  // (the page decodes no pictures itself)
#endif
};

}  // namespace posy::sdl
