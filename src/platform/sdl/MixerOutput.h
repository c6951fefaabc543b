#pragma once
// Sounds through SDL2_mixer. Clips arrive as PCM (16-bit mono at AudioClip::kRate); each distinct
// clip is converted once to the device's format and kept. With no sound device the mixer runs on
// SDL's dummy driver, so the game behaves the same, silently. Shutting the failed driver down can
// take a tenth of a second (ALSA's device watcher), so the switch to the dummy driver is made on a
// thread of its own while the game starts; the first sound waits for it.
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/sdl/BackgroundTask.h"

namespace posy::sdl {

class MixerOutput : public AudioOutput {
public:
    // Starts SDL audio and opens the mixer. When the device cannot be opened it falls back to the
    // dummy driver with one log line (and a second one, at the first use, should even that fail:
    // the output then stays silent). Never nullptr.
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool silent() const { return silent_; }
    int voicesPlaying();

private:
    MixerOutput() = default;
    // Waits for the switch to the dummy driver; false when the mixer is not open.
    bool ready();
    void afterOpen();
    struct Converted {
        Mix_Chunk* chunk = nullptr;
        Uint8* buffer = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);

    bool silent_ = false;
    bool open_ = false;
    BackgroundTask switching_;  // to the dummy driver
    std::string switchError_;  // why the dummy driver could not be opened either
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
