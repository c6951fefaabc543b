/*
 * Passes the play loop's sounds and match bursts on to the shared cSound and cEffect objects, does
 * nothing where these are absent, and keeps the sound button's picture in step with the setting.
 */
#include "common/cBoardMode.h"

#include "effects/cEffect.h"
#include "platform/Node.h"
#include "player/cSound.h"

namespace posy {

void cBoardMode::onClick_btnSound() {
    if (!cSound::Self) return;
    cSound::Self->IsSoundOff(!cSound::Self->IsSoundOff());
    showSoundState();
}

void cBoardMode::showSoundState() {
    if (_imgSoundOn && cSound::Self) _imgSoundOn->setActive(!cSound::Self->IsSoundOff());
}

void cBoardMode::playLoopSound(eLOOP_SOUND s) {
    // Indexed by the value of eLOOP_SOUND, so the entries must keep that enum's order and a new
    // value needs an entry here.
    static constexpr eSOUND kSounds[] = {eSOUND::CLICK_ITEM, eSOUND::EAT, eSOUND::WRONG};
    if (cSound::Self) cSound::Self->playSound(kSounds[static_cast<int>(s)]);
}

void cBoardMode::playMatchBurst(Vec2 a, Vec2 b, Vec2 size) {
    if (cEffect::Self) cEffect::Self->explose(a, b, size);
}

void cBoardMode::playButtonSound() {
    if (cSound::Self) cSound::Self->playSound(eSOUND::CLICK_BUTTON);
}

}  // namespace posy
