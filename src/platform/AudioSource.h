#pragma once
// Sounds: the output device seam and the audio source component.
//
// An AudioSource is a model that keeps its own simulated playback clock, so it behaves the same
// headless and in a window: time passes for it through tick(dt), once per frame while its node is
// active in the hierarchy and the component is enabled. When the engine has an AudioOutput (the window
// backend sets one), the source also starts and stops real voices on it; without one it only keeps time.
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace posy {

// Where sounds are heard. The window backend implements it with its mixer; headless there is none.
// Voice ids must not be reused for a later sound, so that stopping a voice that has already ended
// does nothing to another sound.
class AudioOutput {
public:
    virtual ~AudioOutput();
    // Starts the clip from its beginning and returns a voice id > 0, or 0 when it cannot be played.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
};

// One source of sound on a node.
//
// - play() starts `clip` from its beginning; a sound this source was already playing is stopped first.
//   It does nothing while the source is hidden (node inactive or component disabled).
// - isPlaying() is true from play() until the clip's length has passed in simulated time, or until
//   stop(); always while looping. A hidden source is never playing.
// - playOneShot(c) starts c once on a voice of its own, alongside the current sound, which it does
//   not stop; one-shots are not counted by isPlaying() (see oneShotCount()). stop() ends them too.
// - playOnAwake, "play when shown": when the source comes into view (its first frame ticked, or the
//   first frame ticked again after frames in which its node was inactive or it was disabled), it plays
//   from the beginning, unless play() was already called on it since its last tick.
// - Hiding a source silences it: a sound that was playing when it was hidden is stopped when it is
//   next shown (the engine tells a component nothing at the moment it is hidden, so the voice of the
//   output is ended then), and isPlaying() is false meanwhile.
// - volume and loop are read when a sound starts; later changes apply to the next play().
// - The source's voices are stopped when it is destroyed.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioClip* c) : clip(c) {}
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const;
    // Seconds of `clip`, 0 without one.
    float clipLength() const;
    // Seconds played of the current sound (wraps while looping); 0 when not playing.
    float time() const;
    void playOneShot(const AudioClip& oneShot);
    // One-shots still sounding, in simulated time.
    int oneShotCount() const;

    bool wantsTick() const override { return true; }
    void tick(float dt) override;
    // A source that sounds keeps time moving, so its clock follows the sound.
    bool animating() const override { return isPlaying() || oneShotCount() > 0; }
    // The mixer plays the sound by itself and nothing is told when it ends: a step taken later with
    // the time that passed ends it just the same, so a sound keeps no loop awake.
    double tickDueIn() const override { return kNever; }
    bool showsWhenTicked() const override { return false; }

private:
    struct Voice {
        int id = 0;
        AudioOutput* out = nullptr;
        float remaining = 0.f;
    };
    bool live() const;
    static void silence(Voice& v);

    bool playing_ = false;
    float position_ = 0.f;
    float length_ = 0.f;         // of the clip being played, taken at play()
    bool loopingVoice_ = false;  // loop as it was at play()
    Voice voice_;
    std::vector<Voice> oneShots_;
    bool playedSinceTick_ = false;
    bool ticked_ = false;
    unsigned long long lastTickFrame_ = 0;
};

}  // namespace posy
