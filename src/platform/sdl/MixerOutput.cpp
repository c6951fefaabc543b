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
}  // namespace

uint64_t clipHash(const AudioClip& clip) {
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(clip.samples.data());
    const size_t n = clip.samples.size() * sizeof(int16_t);
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    h ^= n;
    return h;
}

std::unique_ptr<MixerOutput> MixerOutput::open() {
    std::unique_ptr<MixerOutput> out(new MixerOutput());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        out->afterOpen();
        return out;
    }
    const std::string reason = SDL_GetError();
    // No sound device (a server, a container): the dummy driver keeps the mixer and its timing.
    Mix_CloseAudio();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    out->silent_ = true;
    MixerOutput* o = out.get();
    o->switching_ = BackgroundTask([o] {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
            o->afterOpen();
            return;
        }
        o->switchError_ = SDL_GetError();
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

bool MixerOutput::ready() {
    if (switching_.valid()) {
        switching_.wait();
        switching_ = BackgroundTask();
        if (!open_) Log::line(str("audio: no dummy driver either (", switchError_, "); silent"));
    }
    return open_;
}

MixerOutput::~MixerOutput() {
    if (!ready()) return;
    Mix_HaltChannel(-1);
    for (auto& kv : chunks_) {
        Mix_FreeChunk(kv.second.chunk);
        SDL_free(kv.second.buffer);
    }
    Mix_CloseAudio();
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
    chunks_[key] = {chunk, cvt.buf};
    return chunk;
}

int MixerOutput::play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples.empty() || !ready()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const int voice = nextVoice_++;
    channelVoice_[ch] = voice;
    return voice;
}

void MixerOutput::stop(int voice) {
    if (voice <= 0 || !ready()) return;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) {
            // The channel may since have been given to another voice: only this one is halted.
            Mix_HaltChannel(static_cast<int>(ch));
            channelVoice_[ch] = 0;
        }
}

int MixerOutput::voicesPlaying() { return ready() ? Mix_Playing(-1) : 0; }

}  // namespace posy::sdl
