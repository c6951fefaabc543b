#include "platform/sdl/Runtime.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

namespace posy::sdl {

namespace {

// Video drivers that show nothing on any screen. SDL falls back to them when it finds no display.
bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

}  // namespace

Runtime::~Runtime() {
#ifndef __EMSCRIPTEN__
    if (img_) IMG_Quit();
#endif
    if (ttf_) TTF_Quit();
    if (started_) SDL_Quit();
}

bool Runtime::start(bool video, std::string& error) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const Uint32 flags = video ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : 0;
    if (SDL_Init(flags) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    if (video) {
        // Asked for by name (SDL_VIDEODRIVER=dummy in tests), such a driver is fine; picked by SDL
        // itself, it means there is no display, and the game would run where nobody sees it.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (driver && showsNothing(driver) && !(asked && *asked)) {
            error = std::string("no display was found (SDL fell back to its '") + driver +
                    "' video driver, which shows nothing); use --headless with --script or --screenshot to run "
                    "without a window";
            return false;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttf_ = true;
#ifndef __EMSCRIPTEN__
    // (The page has none: the browser decodes its sheets.)
    constexpr int kImageFormats = IMG_INIT_PNG;
    if ((IMG_Init(kImageFormats) & kImageFormats) == 0) {
        error = std::string("cannot start SDL_image: ") + IMG_GetError();
        return false;
    }
    img_ = true;
#endif
    return true;
}

}  // namespace posy::sdl
