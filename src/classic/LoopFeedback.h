#pragma once
// What every board mode plays when the loop asks: the scene's sound player and its match bursts.
#include "board/cPlayLoop.h"
#include "effects/cEffect.h"
#include "player/cSound.h"

namespace posy {

inline void playStandardLoopSound(eLOOP_SOUND s) {
    static constexpr eSOUND kSounds[] = {eSOUND::CLICK_ITEM, eSOUND::EAT, eSOUND::WRONG};
    if (cSound::Self) cSound::Self->playSound(kSounds[static_cast<int>(s)]);
}

inline void playStandardBurst(Vec2 a, Vec2 b, Vec2 size) {
    if (cEffect::Self) cEffect::Self->explose(a, b, size);
}

}  // namespace posy
