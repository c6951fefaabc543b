#include "scenes/ui/Content.h"

#include <filesystem>

#include "art/Assets.h"
#include "art/SoundBank.h"
#include "platform/Log.h"

namespace posy {

Content& Content::get() {
    static Content content;
    return content;
}

Content::Content() : sounds_(art::kSoundCount), soundRead_(art::kSoundCount, false) {
    loaded_ = index_.load(art::spriteIndexPath());
    if (!loaded_) Log::line("sprites: " + index_.error() + "; scenes show plain shapes");
}

const Sprite* Content::sprite(const std::string& name) const { return loaded_ ? index_.find(name) : nullptr; }

const AudioClip* Content::sound(art::SoundId id) {
    const auto i = static_cast<size_t>(id);
    if (i >= sounds_.size()) return nullptr;
    if (!soundRead_[i]) {
        AudioClip& clip = sounds_[i];
        clip.name = art::soundName(id);
        const std::string file = art::soundFile(art::assetDir(), id);
        std::error_code ec;
        // The page has no sound files: a sound not made yet (synthesiseNextSound) is silent, and this
        // same clip gets its samples when it is made.
        if (!std::filesystem::exists(file, ec)) return &sounds_[i];
        soundRead_[i] = true;
        std::string error;
        if (!art::readWav(file, clip, error)) Log::line("sounds: " + error + "; it stays silent");
    }
    return &sounds_[i];
}

bool Content::synthesiseNextSound() {
    for (size_t i = 0; i < sounds_.size(); ++i) {
        if (soundRead_[i]) continue;
        const auto id = static_cast<art::SoundId>(i);
        // In place: the scenes hold pointers to the clip.
        sounds_[i].samples = art::synthSound(id).samples;
        sounds_[i].name = art::soundName(id);
        soundRead_[i] = true;
        return true;
    }
    return false;
}

}  // namespace posy
