#pragma once
// The game's sounds, synthesised at start-up from oscillators, noise and envelopes.
// The first five are the interface sounds in the order of the sound player's enumeration
// (tile click, end of game, eat, wrong, button click); the rest are the effects.
#include <vector>

#include "platform/AudioClip.h"

namespace posy::art {

enum class SoundId {
    ClickItem,
    EndGame,
    Eat,
    Wrong,
    ClickButton,
    Raindrop,
    IceFreeze,
    IceBreak,
    HammerHit,
    FireworkBang,
    QuestEarned,
};
inline constexpr int kSoundCount = 11;

// "click_item", "end_game", "eat", "wrong", "click_button", "raindrop", "ice_freeze",
// "ice_break", "hammer_hit", "firework_bang", "quest_earned".
const char* soundName(SoundId id);

// One sound, named by soundName. The same call always gives the same samples; the loudest sample
// stays well below full scale.
AudioClip synthSound(SoundId id);
// Every sound, in SoundId order.
std::vector<AudioClip> synthAllSounds();

}  // namespace posy::art
