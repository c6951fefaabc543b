#pragma once
// A picture set of the game scene: its type label and its pictures.
#include <vector>

#include "platform/Sprite.h"

namespace posy {

enum class eSPRITE_TYPE { CLASSIC = 0, CHALLENGE = 1, Y = 2, P = 3, O = 4, PU = 5, G = 6, R = 7, B = 8, W = 9 };

struct mSpriteMode {
    eSPRITE_TYPE _type = eSPRITE_TYPE::CLASSIC;
    std::vector<const Sprite*> _sprites;
};

}  // namespace posy
