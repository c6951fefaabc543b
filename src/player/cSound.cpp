/*
 * Sounds the interface effects through one source per kind, and another effect, which may overlap
 * itself, through a pool of nodes. playSound goes by the cached flag, so a stored "off" counts
 * once IsSoundOff() has read it.
 */
#include "player/cSound.h"

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/Prefs.h"

namespace posy {

cSound* cSound::Self = nullptr;

void cSound::awake() { Self = this; }

void cSound::onDestroy() {
    // A newer cSound may already have taken Self; clearing it then would lose the live one.
    if (Self == this) Self = nullptr;
}

bool cSound::IsSoundOff() {
    _isSoundOff = Prefs::getInt(kSoundOff, 0) == 1;
    return _isSoundOff;
}

void cSound::IsSoundOff(bool value) {
    _isSoundOff = value;
    Prefs::setInt(kSoundOff, value ? 1 : 0);
}

AudioSource* cSound::source(eSOUND sound) const {
    switch (sound) {
        case eSOUND::CLICK_ITEM: return m_au_click_item;
        case eSOUND::END_GAME: return m_au_end_game;
        case eSOUND::EAT: return m_au_eat;
        case eSOUND::WRONG: return m_au_wrong;
        case eSOUND::CLICK_BUTTON: return m_au_click_button;
    }
    return nullptr;
}

void cSound::playSound(eSOUND sound) {
    // Stopping comes before the flag check, so a call made with the sound off still silences what
    // is playing.
    for (AudioSource* au : {m_au_click_item, m_au_end_game, m_au_eat, m_au_wrong, m_au_click_button})
        if (au) au->stop();
    if (_isSoundOff) return;
    if (AudioSource* au = source(sound)) au->play();
}

void cSoundEffectPoolItem::play() {
    float length = 0.f;
    if (_au) {
        _au->play();
        length = _au->clipLength();
    }
    // A hide still pending from an earlier play would free the item in mid-clip.
    cancelInvoke(kInvokeHide);
    invoke(kInvokeHide, length + kReleaseDelay, [this] { node()->setActive(false); });
}

void cSoundEffectPool::playSound() {
    for (cSoundEffectPoolItem* item : _lstBlop3) {
        if (!item || item->node()->activeSelf()) continue;
        item->node()->setActive(true);
        item->play();
        return;
    }
}

}  // namespace posy
