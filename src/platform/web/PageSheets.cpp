// The page's sheets: web/index.html has the browser decode each WebP file, off the main thread, into
// exactly the pixels the file holds (straight alpha), as soon as it is in the module's files, and
// keeps them until the game takes them here. A sheet the game let go of and wants again is decoded
// again from its file.
#include <emscripten.h>

#include "platform/sdl/SheetFiles.h"

namespace posy::sdl {

void startSheetDecoding() {}

SheetState sheetState(const std::string& path) {
    const int state = EM_ASM_INT({ return Module.posySheets ? Module.posySheets.state(UTF8ToString($0)) : 2; }, path.c_str());
    return state == 1 ? SheetState::Decoding : state == 2 ? SheetState::Missing : SheetState::In;
}

SDL_Surface* decodeSheet(const std::string& path, bool, std::string& error) {
    const int w = EM_ASM_INT({ return Module.posySheets ? Module.posySheets.width(UTF8ToString($0)) : 0; }, path.c_str());
    const int h = EM_ASM_INT({ return Module.posySheets ? Module.posySheets.height(UTF8ToString($0)) : 0; }, path.c_str());
    if (w <= 0 || h <= 0) {
        error = "the browser has not decoded it (the page's console says why)";
        return nullptr;
    }
    // Bytes R, G, B, A: a layout the page's GPU renderer takes as it is. The pixels are written once,
    // by the page (a new surface would clear them first), and freed with the surface.
    void* pixels = SDL_malloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_Surface* surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (!surface) {
        error = pixels ? SDL_GetError() : "no memory for its pixels";
        SDL_free(pixels);
        return nullptr;
    }
    surface->flags &= ~SDL_PREALLOC;
    EM_ASM({ HEAPU8.set(Module.posySheets.take(UTF8ToString($0)), $1); }, path.c_str(), pixels);
    return surface;
}

}  // namespace posy::sdl
