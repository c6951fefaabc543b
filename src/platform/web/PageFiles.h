#pragma once
// Where the page's files are in the module's file system: the page preloads them there before the
// game starts (see web/ and src/app/web/CMakeLists.txt).
namespace posy::web {

inline constexpr const char* kAssetDir = "/assets";  // the baked sheets, the sprite index, the icon
inline constexpr const char* kFontDir = "/fonts";    // DejaVu Sans and DejaVu Sans Bold
// The break-ice tables, in kAssetDir, streamed after the first frame (`posy-tables text` writes it).
inline constexpr const char* kTablesFile = "ice-tables.txt";

// How many streamed files have arrived so far (the page tells the game of each): a file that was
// not there needs looking for again only once this has moved.
inline unsigned& arrivals() {
    static unsigned count = 0;
    return count;
}

}  // namespace posy::web
