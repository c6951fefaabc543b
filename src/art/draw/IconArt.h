#pragma once
// The icons: white glyphs for the coloured round buttons (menu, sound, skip, play, plus) and
// small coloured objects with an ink outline (bulb, coin, hammer, snowflake, ice, star, arrow,
// cross, lock, video).
#include <vector>

#include "art/draw/Bake.h"

namespace posy::art {

void drawIcons(std::vector<BakedSprite>& out);

}  // namespace posy::art
