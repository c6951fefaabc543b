/*
 * Builds the pool as a component on a node of its own, with one child node per voice carrying an
 * item and its audio source. explosionSounds is the same build with fixed names and a fixed count.
 */
#include "scenes/ui/SoundPool.h"

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "player/cSound.h"
#include "scenes/ui/Content.h"

namespace posy::ui {

namespace {

constexpr int kExplosionVoices = 6;

}  // namespace

cSoundEffectPool* soundPool(Node* parent, const std::string& name, const std::string& voice, int voices, art::SoundId sound,
                            float volume) {
    Node* home = parent->createChild(name);
    auto* pool = home->add<cSoundEffectPool>();
    // With no voices asked for, the pool comes back empty.
    for (int i = 0; i < voices; ++i) {
        Node* n = home->createChild(voice + std::to_string(i));
        auto* item = n->add<cSoundEffectPoolItem>();
        item->_au = n->add<AudioSource>(Content::get().sound(sound));
        item->_au->volume = volume;
        n->setActive(false);
        pool->_lstBlop3.push_back(item);
    }
    return pool;
}

cSoundEffectPool* explosionSounds(Node* parent, art::SoundId bang) { return soundPool(parent, "Explosions", "Bang", kExplosionVoices, bang); }

}  // namespace posy::ui
