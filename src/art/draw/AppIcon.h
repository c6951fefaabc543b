#pragma once
// The game's icon, for the window, the desktop entry, the application menus and the installed web
// page: a flower of the classic set on a cream tile over a round-cornered sky-to-meadow square.
#include <string>

#include "art/draw/Canvas.h"

namespace posy::art {

inline constexpr int kAppIconPixels = 256;
inline constexpr int kAppIconMinPixels = 16;
inline constexpr int kAppIconMaxPixels = 4096;

enum class AppIconShape {
    Rounded,   // the round-cornered square, transparent around it
    Maskable,  // the sky-to-meadow ground to every edge, the tile within the central circle
};
// For the maskable shape: the radius, as a fraction of the size, of the centred circle that holds
// the tile and its flower whatever mask a phone cuts the icon with.
inline constexpr double kMaskableSafeRadius = 0.4;

Surface drawAppIcon(int size = kAppIconPixels, AppIconShape shape = AppIconShape::Rounded);
// Draws the icon and writes it as a PNG. False with a message on failure (a bad size or the file).
bool writeAppIcon(const std::string& path, std::string& error, int size = kAppIconPixels,
                  AppIconShape shape = AppIconShape::Rounded);

}  // namespace posy::art
