#pragma once
// Where the renderer's sheets come from and how their pictures are decoded. On the desktop a sheet is
// a PNG (or WebP) file that SDL_image reads, on whichever thread asks. In the page the browser itself
// decodes each WebP file, off the main thread, as soon as it is in the module's files
// (platform/web/PageSheets.cpp, web/index.html), and the game takes the pixels it made.
#include <SDL.h>

#include <string>

namespace posy::sdl {

enum class SheetState {
    In,        // its picture can be decoded now
    Decoding,  // the file is there, its picture is being decoded (in the page)
    Missing,   // no such file yet (the page streams them in)
};

// Called once on the main thread before any sheet is decoded.
void startSheetDecoding();
// In the page, asking for a sheet whose file is there starts its decoding if nothing has.
SheetState sheetState(const std::string& path);
// The sheet's picture, laid out for a GPU renderer (32-bit words it takes as they are) or kept as
// decoded (for the software renderer); nullptr with the reason. Safe on any thread on the desktop.
SDL_Surface* decodeSheet(const std::string& path, bool gpu, std::string& error);

}  // namespace posy::sdl
