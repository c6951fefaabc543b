#include "platform/sdl/SheetFiles.h"

#include <SDL_image.h>

#include <filesystem>

namespace posy::sdl {

void startSheetDecoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP); }

SheetState sheetState(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? SheetState::In : SheetState::Missing;
}

SDL_Surface* decodeSheet(const std::string& path, bool gpu, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    // A GPU driver takes 32-bit ARGB words, or RGBA bytes (as a PNG with alpha decodes), as they
    // are; other layouts it converts while the texture is made, on the main thread. (The software
    // renderer keeps the decoded layout: its pictures stay exactly as they were.)
    const Uint32 f = surface->format->format;
    if (gpu && f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_ABGR8888) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    return surface;
}

}  // namespace posy::sdl
