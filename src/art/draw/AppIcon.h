#pragma once
// The game's icon, for the window, the desktop entry and the application menus: a flower of the
// classic set on a cream tile over a round-cornered sky-to-meadow square.
#include <string>

#include "art/draw/Canvas.h"

namespace posy::art {

inline constexpr int kAppIconPixels = 256;

Surface drawAppIcon(int size = kAppIconPixels);
// Draws the icon and writes it as a PNG. False with a message on failure.
bool writeAppIcon(const std::string& path, std::string& error);

}  // namespace posy::art
