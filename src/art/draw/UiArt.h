#pragma once
// The interface sprites: panels, buttons, the tile card and frames, icons, the vase and cloud,
// effects and backgrounds, named as in art/SpriteNames.h.
#include <vector>

#include "art/draw/Bake.h"

namespace posy::art {

std::vector<BakedSprite> drawUiSprites();

}  // namespace posy::art
