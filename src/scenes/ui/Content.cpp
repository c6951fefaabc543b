#include "scenes/ui/Content.h"

#include "art/Assets.h"
#include "platform/Log.h"

namespace posy {

Content& Content::get() {
    static Content content;
    return content;
}

Content::Content() {
    loaded_ = index_.load(art::spriteIndexPath());
    if (!loaded_) Log::line("sprites: " + index_.error() + "; scenes show plain shapes");
}

const Sprite* Content::sprite(const std::string& name) const { return loaded_ ? index_.find(name) : nullptr; }

const AudioClip* Content::sound(art::SoundId id) {
    if (sounds_.empty()) sounds_ = art::synthAllSounds();
    const auto i = static_cast<size_t>(id);
    return i < sounds_.size() ? &sounds_[i] : nullptr;
}

}  // namespace posy
