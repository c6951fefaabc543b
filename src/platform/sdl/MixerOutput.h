#pragma once
// Sounds through SDL2_mixer. Clips arrive as PCM (16-bit mono at AudioClip::kRate); each distinct
// clip is converted once to the device's format and kept. With no sound device the mixer runs on
// SDL's dummy driver, so the game behaves the same, silently. Shutting the failed driver down can
// take a tenth of a second (ALSA's device watcher), so the switch to the dummy driver is made on a
// thread of its own while the game starts; the first sound waits for it.
//
// An open device keeps SDL's audio thread waking dozens of times a second, silence or not (pausing it
// does not stop that). So once no sound has played for restAfter() seconds the device is closed, by
// a thread of the output's own that sleeps until then; the next sound opens it again (a fraction of
// a millisecond) and starts at once. Nothing is cut short: a sound still playing, a looping one
// above all, keeps the device open. In a web page the device stays open (the browser's audio has
// to stay resumed, and there are no threads).
#include <SDL_mixer.h>

#include <chrono>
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
    // The device is closed for want of sounds (until the next one).
    bool resting();
    // Seconds without a sound after which the device is closed (kRestAfter unless set).
    static constexpr double kRestAfter = 2.0;
    void setRestAfter(double seconds);

private:
    using Clock = std::chrono::steady_clock;
    MixerOutput() = default;
    // Waits for the switch to the dummy driver; false when the mixer is not open.
    bool ready();
    void afterOpen();
    // With lock_ held: the device open again after a rest; false when it cannot be.
    bool wake();
    // Every converted sound let go (none may be playing).
    void freeChunks();
    // The thread that closes the device once it has been quiet for restAfter_.
    static int rest(void* self);
    void startResting();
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

    // Shared with the resting thread, under lock_: every Mix_ call once it runs.
    SDL_mutex* lock_ = nullptr;
    SDL_cond* changed_ = nullptr;  // a sound started, the rest time changed, or the output ends
    SDL_Thread* rester_ = nullptr;
    bool resting_ = false;
    bool ending_ = false;
    bool wakeFailed_ = false;
    double restAfter_ = kRestAfter;
    Clock::time_point quietFrom_{};  // when the last sound started so far ends (a loop: at its start)
};

// FNV-1a over the samples: equal clips share one converted chunk.
uint64_t clipHash(const AudioClip& clip);

}  // namespace posy::sdl
