/*
 * Plays PCM clips on mixer channels and closes the device during silence. A call to play first
 * waits out a pending switch to the dummy driver, then takes the lock, reopens a closed device,
 * fetches or converts the clip and starts it on a free channel. It then moves quietFrom_ forward
 * and signals the thread in rest, which sleeps until that moment plus restAfter_ before closing
 * the mixer. Both sides share resting_, quietFrom_ and the mixer itself under lock_.
 */
#include "platform/sdl/MixerOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace posy::sdl {

namespace {
constexpr int kChannels = 32;

bool openMixer() { return Mix_OpenAudio(AudioClip::kRate, AUDIO_S16SYS, 2, 1024) == 0; }

// The lock, where there is one (none in a page, nor before the output is open).
class Held {
public:
    explicit Held(SDL_mutex* m) : m_(m) {
        if (m_) SDL_LockMutex(m_);
    }
    ~Held() {
        if (m_) SDL_UnlockMutex(m_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    SDL_mutex* m_;
};
}  // namespace

uint64_t clipHash(const AudioClip& clip) {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(clip.samples.data());
    const size_t n = clip.samples.size() * sizeof(int16_t);
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    // The byte count is mixed in last, so the length counts towards the key as well as the
    // content.
    h ^= n;
    return h;
}

std::unique_ptr<MixerOutput> MixerOutput::open() {
    std::unique_ptr<MixerOutput> out(new MixerOutput());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        out->afterOpen();
        out->startResting();
        return out;
    }
    // Copied at once, because later SDL calls can overwrite the error text.
    const std::string reason = SDL_GetError();
    // No sound device (a server, a container): the dummy driver keeps the mixer and its timing.
    Mix_CloseAudio();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    out->silent_ = true;
    // The task keeps a plain pointer: the object stays at its heap address when out is returned,
    // and the destructor waits for the task through ready().
    MixerOutput* o = out.get();
    o->switching_ = BackgroundTask([o] {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
            o->afterOpen();
            o->startResting();
            return;
        }
        o->switchError_ = SDL_GetError();
        // Given back here because the destructor returns early when open_ has stayed false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    Log::line(str("audio: no sound device (", reason, "); playing on the dummy driver"));
    return out;
}

void MixerOutput::afterOpen() {
    Mix_QuerySpec(&freq_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    open_ = true;
}

// Public methods call this before they touch lock_ or open_, since the background task may still
// be setting both.
bool MixerOutput::ready() {
    if (switching_.valid()) {
        switching_.wait();
        switching_ = BackgroundTask();
        if (!open_) Log::line(str("audio: no dummy driver either (", switchError_, "); silent"));
    }
    return open_;
}

void MixerOutput::startResting() {
#ifndef __EMSCRIPTEN__
    lock_ = SDL_CreateMutex();
    changed_ = SDL_CreateCond();
    quietFrom_ = Clock::now();
    if (lock_ && changed_) rester_ = SDL_CreateThread(rest, "posy-audio-rest", this);
    if (rester_) return;
    // Without the thread the device simply stays open.
    if (changed_) SDL_DestroyCond(changed_);
    if (lock_) SDL_DestroyMutex(lock_);
    changed_ = nullptr;
    lock_ = nullptr;
#endif
}

// Holds lock_ throughout except inside the two condition waits, which release it while asleep.
// Each wake-up goes back to the top and judges the state afresh, so a spurious or early one does
// no harm.
int MixerOutput::rest(void* self) {
    auto* o = static_cast<MixerOutput*>(self);
    Held held(o->lock_);
    while (!o->ending_) {
        if (o->resting_) {
            // A closed device has no deadline; the signal from play or the destructor ends this
            // wait.
            SDL_CondWait(o->changed_, o->lock_);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point at =
            o->quietFrom_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o->restAfter_));
        if (now < at) {
            // Rounded up: 0.4 ms left would otherwise become a wait of 0 and the loop would spin
            // until the deadline.
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(at - now).count();
            // Capped at an hour so the count fits Uint32; a longer rest time is just waited for in
            // several rounds.
            SDL_CondWaitTimeout(o->changed_, o->lock_, static_cast<Uint32>(std::min<long long>(ms, 60 * 60 * 1000)));
            continue;
        }
        // A sound still playing (a loop, or one the clock above did not know the end of) keeps the
        // device open: looked at again a rest time later.
        if (Mix_Playing(-1) > 0) {
            o->quietFrom_ = now;
            continue;
        }
        Mix_CloseAudio();
        o->resting_ = true;
    }
    return 0;
}

// Mix_QuickLoad_RAW chunks do not own their samples, so the buffer is freed separately.
void MixerOutput::freeChunks() {
    for (auto& kv : chunks_) {
        Mix_FreeChunk(kv.second.chunk);
        SDL_free(kv.second.buffer);
    }
    chunks_.clear();
}

bool MixerOutput::wake() {
    if (!resting_) return true;
    // One failed reopening is final: later sounds return at once, without another attempt or log
    // line.
    if (wakeFailed_) return false;
    if (!openMixer()) {
        wakeFailed_ = true;
        Log::line(str("audio: the sound device did not open again (", SDL_GetError(), "); silent"));
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (freq != freq_ || format != format_ || channels != channels_) {
        // Another layout than before: the sounds are converted again as they come (none plays now).
        freeChunks();
        freq_ = freq;
        format_ = format;
        channels_ = channels;
    }
    // Closing the mixer dropped its channels, so they are allocated anew and the old voice numbers
    // forgotten.
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    resting_ = false;
    return true;
}

void MixerOutput::setRestAfter(double seconds) {
    if (!ready()) return;
    Held held(lock_);
    restAfter_ = std::max(0.0, seconds);
    // Wakes the resting thread so that it works out its deadline again from the new value.
    if (changed_) SDL_CondSignal(changed_);
}

bool MixerOutput::resting() {
    if (!ready()) return false;
    Held held(lock_);
    return resting_;
}

MixerOutput::~MixerOutput() {
    if (!ready()) return;
    // The thread is joined before the mixer is torn down, so the calls below need no lock. The
    // inner block releases the lock first; otherwise the thread could not leave its wait and the
    // join would hang.
    if (rester_) {
        {
            Held held(lock_);
            ending_ = true;
            SDL_CondSignal(changed_);
        }
        SDL_WaitThread(rester_, nullptr);
        SDL_DestroyCond(changed_);
        SDL_DestroyMutex(lock_);
    }
    if (!resting_) Mix_HaltChannel(-1);
    // Comes after the halt, because a playing channel still reads from these buffers.
    freeChunks();
    if (!resting_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::chunkFor(const AudioClip& clip) {
    const uint64_t key = clipHash(clip);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kRate, format_, static_cast<Uint8>(channels_), freq_) < 0)
        return nullptr;
    const int len = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    cvt.len = len;
    // SDL converts in place, so the buffer needs room for the largest stage: 2000 bytes going only
    // from mono to stereo need 4000.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(len) * std::max(cvt.len_mult, 1)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip.samples.data(), static_cast<size_t>(len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    const Uint32 outLen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : len);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, outLen);
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // The mixer plays straight from this buffer without copying it, so it is kept as long as the
    // chunk.
    chunks_[key] = {chunk, cvt.buf};
    return chunk;
}

// Returns a voice number from 1 upwards, or 0 when nothing was started, which stop ignores.
int MixerOutput::play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples.empty() || !ready()) return 0;
    Held held(lock_);
    if (!wake()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Mix_PlayChannel gives -1 when no channel is free.
    if (ch < 0 || ch >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const int voice = nextVoice_++;
    channelVoice_[ch] = voice;
    // The device rests no sooner than a rest time after this sound ends (a loop: after it is stopped).
    const auto length = std::chrono::duration<double>(loop ? 0.0 : static_cast<double>(clip.samples.size()) / AudioClip::kRate);
    // The later end wins: after a 5 s sound, a 1 s sound started at second 2 leaves the mark at 5,
    // and with a rest time of 2 the device may close at 7.
    quietFrom_ = std::max(quietFrom_, Clock::now() + std::chrono::duration_cast<Clock::duration>(length));
    if (changed_) SDL_CondSignal(changed_);
    return voice;
}

void MixerOutput::stop(int voice) {
    if (voice <= 0 || !ready()) return;
    Held held(lock_);
    if (resting_) return;  // nothing sounds
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) {
            // The channel may since have been given to another voice: only this one is halted.
            Mix_HaltChannel(static_cast<int>(ch));
            channelVoice_[ch] = 0;
            // A loop counted only from its start, so the quiet spell is moved to begin now, unless
            // another sound is due to end later.
            quietFrom_ = std::max(quietFrom_, Clock::now());
        }
}

int MixerOutput::voicesPlaying() {
    if (!ready()) return 0;
    Held held(lock_);
    // While resting the mixer is closed, so it is not asked; otherwise -1 counts over all
    // channels.
    return resting_ ? 0 : Mix_Playing(-1);
}

}  // namespace posy::sdl
