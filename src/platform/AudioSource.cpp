/*
 * Runs a playback clock for one main sound and a list of one-shots, and passes their starts and
 * stops on to the engine's output when there is one. The clock starts whether or not the output
 * gave a voice, and tick() moves it on. Voices that must end early go through silence().
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace posy {

AudioOutput::~AudioOutput() = default;

namespace {

AudioOutput* currentOutput() { return Engine::exists() ? Engine::instance().audioOutput() : nullptr; }

}  // namespace

AudioSource::~AudioSource() {
    silence(voice_);
    for (Voice& v : oneShots_) silence(v);
}

void AudioSource::silence(Voice& v) {
    // Only the output that started a voice may stop it, and only while it is still the engine's.
    if (v.id > 0 && v.out && v.out == currentOutput()) v.out->stop(v.id);
    // Once cleared, the voice can be silenced again without a second stop reaching the output.
    v = Voice{};
}

bool AudioSource::live() const { return enabled && node() && node()->activeInHierarchy(); }

float AudioSource::clipLength() const { return clip ? clip->length() : 0.f; }

void AudioSource::play() {
    if (!live()) return;
    silence(voice_);
    playing_ = false;
    position_ = 0.f;
    // Checked after the old sound was ended, so play() without a usable clip leaves the source
    // silent.
    if (!clip || clip->length() <= 0.f) return;
    playing_ = true;
    playedSinceTick_ = true;
    // Length and loop are copied, so changing the fields while a sound runs does not disturb
    // tick(). The length is above 0 here, which the fmod there needs.
    length_ = clip->length();
    loopingVoice_ = loop;
    if (AudioOutput* out = currentOutput()) {
        voice_.id = out->play(*clip, volume, loop);
        voice_.out = voice_.id > 0 ? out : nullptr;
    }
}

void AudioSource::stop() {
    silence(voice_);
    playing_ = false;
    position_ = 0.f;
    for (Voice& v : oneShots_) silence(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return playing_ && live(); }

float AudioSource::time() const { return isPlaying() ? position_ : 0.f; }

void AudioSource::playOneShot(const AudioClip& oneShot) {
    if (!live() || oneShot.length() <= 0.f) return;
    Voice v;
    v.remaining = oneShot.length();
    if (AudioOutput* out = currentOutput()) {
        v.id = out->play(oneShot, volume, false);
        v.out = v.id > 0 ? out : nullptr;
    }
    oneShots_.push_back(v);
}

int AudioSource::oneShotCount() const { return live() ? static_cast<int>(oneShots_.size()) : 0; }

void AudioSource::tick(float dt) {
    const unsigned long long frame = Time::frameCountOrZero();
    const bool cameIntoView = !ticked_ || frame != lastTickFrame_ + 1;
    if (cameIntoView) {
        // Whatever sounded before the source was hidden has ended; a play() made since then stays.
        if (ticked_ && !playedSinceTick_) stop();
        if (playOnAwake && !playedSinceTick_) play();
    }
    ticked_ = true;
    lastTickFrame_ = frame;
    playedSinceTick_ = false;

    if (playing_) {
        position_ += dt;
        if (loopingVoice_) {
            // A 2 s loop at 1.9 s moves on by 0.2 s to 0.1 s.
            position_ = std::fmod(position_, length_);
        } else if (position_ >= length_) {
            // The output ends the voice by itself at the same moment; its id is simply forgotten.
            playing_ = false;
            position_ = 0.f;
            voice_ = Voice{};
        }
    }
    // One-shots run down by time alone, with or without a voice. Finished ones are dropped without
    // a stop, since they were started unlooped.
    for (Voice& v : oneShots_) v.remaining -= dt;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.remaining <= 0.f; }),
                    oneShots_.end());
}

}  // namespace posy
