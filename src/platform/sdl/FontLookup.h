#pragma once
// Finds the files of the game's typeface, DejaVu Sans (book and bold), through fontconfig.
#include <string>

namespace posy::sdl {

// The path of DejaVu Sans (or DejaVu Sans Bold), or empty when fontconfig knows no such face; the
// first failure is logged once. Looked up once per process.
const std::string& fontFile(bool bold);
// Looks both files up now, quietly (on any thread: a renderer starts it on one of its own while the
// scene is built, so the first frame does not wait for fontconfig).
void lookUpFontFiles();

}  // namespace posy::sdl
