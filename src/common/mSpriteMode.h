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

// The picture set the game scene deals at a stage, out of sets: the classic one until the challenge
// opens (stages 0 and 1), then the challenge (2), then each colour garden's (stage - 1); -1 past the
// last set, where any set is dealt at random.
inline int stageSpriteMode(int stage, int sets) {
    if (stage <= 1) return 0;
    if (stage == 2) return 1;
    return stage - 1 <= sets - 1 ? stage - 1 : -1;
}

}  // namespace posy
