#pragma once
// The renderer on a software surface of its own, with no window and no display: screenshots.
// The same scene gives the same pixels run after run.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Renderer.h"

namespace posy {
class Engine;
}

namespace posy::sdl {

// Why a PNG was not written.
struct PngWriteError {
    bool begun = false;   // the file was opened: what was written of it is left there
    std::string library;  // what libpng said when it gave up ("Write Error")
    int system = 0;       // the error number of the failed open, write or close
};
// Writes the surface to path as a PNG, with a fast, light compression: the bytes depend on the pixels
// alone. False with why.
bool writePngFile(SDL_Surface* surface, const std::string& path, PngWriteError& why);

class Offscreen {
public:
    explicit Offscreen(std::string assetDir, int width = 1920, int height = 1080);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Draws the engine's current scene onto the surface.
    void render(const Engine& engine);
    // Writes the surface as a PNG (writePngFile). False with a reason when the file cannot be written;
    // a file begun is removed.
    bool savePng(const std::string& path, std::string& error);
    // render() then savePng().
    bool screenshot(const Engine& engine, const std::string& path, std::string& error);
    SDL_Surface* surface() const { return surface_; }
    const Renderer* renderer() const { return renderer_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace posy::sdl
