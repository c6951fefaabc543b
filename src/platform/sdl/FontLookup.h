#pragma once
// Finds the files of the game's typeface, DejaVu Sans (book and bold), through fontconfig.
#include <string>

namespace posy::sdl {

// The path of DejaVu Sans (or DejaVu Sans Bold), or empty when fontconfig knows no such face; the
// first failure is logged once. Looked up once per process.
const std::string& fontFile(bool bold);

}  // namespace posy::sdl
