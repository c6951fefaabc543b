#include "platform/sdl/Offscreen.h"

#include <SDL_image.h>

namespace posy::sdl {

Offscreen::Offscreen(std::string assetDir, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        error_ = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, std::move(assetDir));
}

Offscreen::~Offscreen() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(const Engine& engine) {
    if (!renderer_) return;
    renderer_->draw(engine);
    SDL_RenderPresent(sdlRenderer_);
}

bool Offscreen::savePng(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = error_;
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool Offscreen::screenshot(const Engine& engine, const std::string& path, std::string& error) {
    render(engine);
    return savePng(path, error);
}

}  // namespace posy::sdl
