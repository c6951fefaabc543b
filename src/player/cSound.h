#pragma once
// The sound players.
//
// cSound plays the five interface sounds, one at a time: a new sound cuts the previous one off. It
// also owns the player's on/off choice, kept in the store under "soundOff" (1 is off, anything else
// or no key is on). cSoundEffectPool plays one short effect that may overlap with itself on a fixed
// set of sources; it does not look at the on/off choice, its callers do.
#include <vector>

#include "platform/Behaviour.h"

namespace posy {

class AudioSource;

enum class eSOUND {
    CLICK_ITEM = 0,    // a tile is tapped
    END_GAME = 1,      // a level is won or the time runs out
    EAT = 2,           // a tapped pair is joined and removed
    WRONG = 3,         // a tapped pair does not match or cannot be joined
    CLICK_BUTTON = 4,  // a panel button is pressed
};

class cSound : public Behaviour {
public:
    static cSound* Self;
    static constexpr const char* kSoundOff = "soundOff";

    // Cached copy of the player's choice; it follows the store once IsSoundOff() is read.
    bool _isSoundOff = false;

    // One source per eSOUND value, each with its clip; set by the scene.
    AudioSource* m_au_click_item = nullptr;
    AudioSource* m_au_end_game = nullptr;
    AudioSource* m_au_eat = nullptr;
    AudioSource* m_au_wrong = nullptr;
    AudioSource* m_au_click_button = nullptr;

    void awake() override;
    void onDestroy() override;

    // Reads the choice from the store and refreshes the cached flag.
    bool IsSoundOff();
    // Sets the cached flag and stores it as 1 or 0.
    void IsSoundOff(bool value);

    // Stops every interface sound, then plays `sound` unless the sound is off (cached flag).
    void playSound(eSOUND sound);

    // The source that plays `sound`, nullptr when the scene left it unset.
    AudioSource* source(eSOUND sound) const;
};

// One source of the effect pool. It is free while its node is inactive.
class cSoundEffectPoolItem : public Behaviour {
public:
    static constexpr const char* kInvokeHide = "hide";
    // Time the item stays busy after its clip has ended.
    static constexpr float kReleaseDelay = 0.2f;

    AudioSource* _au = nullptr;

    // Plays the clip and frees the item (hides its node) once the clip and kReleaseDelay are over.
    void play();
};

class cSoundEffectPool : public Behaviour {
public:
    std::vector<cSoundEffectPoolItem*> _lstBlop3;

    // Plays on the first free item, in list order; with every item busy nothing plays.
    void playSound();
};

}  // namespace posy
