#pragma once
// Sounds through SDL2_mixer. Clips arrive as PCM (16-bit mono at AudioClip::kRate); each distinct
// clip is converted once to the device's format and kept. With no sound device the mixer runs on
// SDL's dummy driver, so the game behaves the same, silently.
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSource.h"

namespace posy::sdl {

class MixerOutput : public AudioOutput {
public:
    // Starts SDL audio and opens the mixer. When the device cannot be opened it falls back to the
    // dummy driver with one log line; nullptr only when even that fails (logged too).
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool silent() const { return silent_; }
    int voicesPlaying() const;

private:
    MixerOutput() = default;
    struct Converted {
        Mix_Chunk* chunk = nullptr;
        Uint8* buffer = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);

    bool silent_ = false;
    int freq_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    std::unordered_map<uint64_t, Converted> chunks_;  // by a hash of the samples
    std::vector<int> channelVoice_;                    // the voice each mixer channel plays
    int nextVoice_ = 1;
};

// FNV-1a over the samples: equal clips share one converted chunk.
uint64_t clipHash(const AudioClip& clip);

}  // namespace posy::sdl
