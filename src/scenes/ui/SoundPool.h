#pragma once
// A pool of players of one sound, so that it may be heard over itself: the refill's rain drops, the
// bangs of a mode's explosions.
#include <string>

#include "art/Synth.h"

namespace posy {

class Node;
class cSoundEffectPool;

namespace ui {

// A new child `name` of parent holding `voices` hidden players of sound, "<voice>0", "<voice>1" ...
cSoundEffectPool* soundPool(Node* parent, const std::string& name, const std::string& voice, int voices, art::SoundId sound,
                            float volume = 1.f);
// The bangs of the explosions that clear a board: six players of bang under "Explosions", each "Bang<i>".
cSoundEffectPool* explosionSounds(Node* parent, art::SoundId bang);

}  // namespace ui
}  // namespace posy
