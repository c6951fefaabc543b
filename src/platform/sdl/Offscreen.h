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
    // Writes the surface as a PNG. False with a reason when the file cannot be written.
    bool savePng(const std::string& path, std::string& error);
    // render() then savePng().
    bool screenshot(const Engine& engine, const std::string& path, std::string& error);
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace posy::sdl
