#pragma once
// What every scene shows and plays: the baked sprites (read once from the sprite index) and the
// baked sounds (each read from its file the first time a scene asks for it).
#include <string>
#include <vector>

#include "art/Synth.h"
#include "art/SpriteIndex.h"
#include "platform/AudioClip.h"
#include "platform/Sprite.h"

namespace posy {

class Content {
public:
    // The one the scenes share.
    static Content& get();
    // A content of its own, read from the asset folder as it is set now (a test's folder).
    Content();

    bool hasSprites() const { return loaded_; }
    // The sprite of that name, or null (the scene then shows a plain rectangle).
    const Sprite* sprite(const std::string& name) const;
    std::vector<const Sprite*> set(const std::string& prefix) const { return index_.set(prefix); }
    const art::SpriteIndex& index() const { return index_; }
    // Never null; a sound whose file cannot be read is logged once and stays silent.
    const AudioClip* sound(art::SoundId id);
    // The page downloads no sounds: it makes them here, the next one not yet there at each call
    // (in SoundId order: the interface's first), after its first frame. A scene that has the sound
    // already plays it from then on. False once every sound is there.
    bool synthesiseNextSound();

private:
    art::SpriteIndex index_;
    bool loaded_ = false;
    std::vector<AudioClip> sounds_;  // by SoundId, sized once: scenes keep pointers to them
    std::vector<bool> soundRead_;
};

}  // namespace posy
