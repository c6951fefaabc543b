/*
 * Builds the game's sounds as sample clips by adding up gliding tones, filtered noise and bell
 * chimes. Each sound function opens a Track of fixed length, mixes its layers into the track's
 * float buffer and ends with finish, which scales the mix to a chosen peak and rounds it to 16-bit
 * samples. Because that scaling comes last, the amplitudes within a sound only set the balance
 * between its layers. Noise and scattered crackles draw on generators with fixed seeds, not on a
 * clock or a shared random source. synthSound picks the function for an id, and synthAllSounds
 * walks the ids in order.
 */
#include "art/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace posy::art {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(AudioClip::kRate);

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator note: a frequency glide from f0 to f1 (exponential), a linear attack, then an
// exponential decay with time constant `decay`.
struct Tone {
    // Times are in seconds, with `at` counted from the start of the track. The sounds below fill
    // these fields by position, so reordering them would change what those calls mean.
    float at = 0.f;
    float dur = 0.1f;
    // The glide raises f1 / f0 to a power, so both must be above zero; equal values hold a steady
    // pitch.
    float f0 = 440.f;
    float f1 = 440.f;
    Wave wave = Wave::Sine;
    float amp = 1.f;
    float attack = 0.004f;
    float decay = 0.1f;
};

// A burst of filtered white noise with the same envelope; the band is lowCut..highCut Hz.
struct Noise {
    float at = 0.f;
    float dur = 0.1f;
    float amp = 1.f;
    float attack = 0.002f;
    float decay = 0.05f;
    // Zero leaves the high-pass out altogether, which keeps the low end of the noise.
    float lowCut = 0.f;
    float highCut = 20000.f;
};

// Small deterministic generator for the noise and for scattering crackles.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    float next() {  // in [-1, 1)
        s_ = s_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and the largest,
        // 16777215, gives just under 1.
        return static_cast<float>(s_ >> 8) / 8388608.f - 1.f;
    }
    float uniform(float a, float b) { return a + (b - a) * (next() + 1.f) * 0.5f; }

private:
    uint32_t s_;
};

// With an attack of 0.004 and a decay of 0.1, the level is 0.5 at 0.002 s, reaches 1 at 0.004 s
// and has fallen to about 0.37 at 0.104 s. An attack of zero starts at full level without dividing
// by it.
float envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Band-limited shapes from a few harmonics, so nothing buzzes or aliases.
float waveAt(Wave w, float phase) {
    switch (w) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle:
            // The signs alternate so that the harmonics add up at the crest: at a quarter turn
            // this is 0.81 * (1 + 1/9 + 1/25), about 0.93.
            return 0.81f * (std::sin(phase) - std::sin(3 * phase) / 9.f + std::sin(5 * phase) / 25.f);
        case Wave::Square:
            return 0.9f * (std::sin(phase) + std::sin(3 * phase) / 3.f + std::sin(5 * phase) / 5.f + std::sin(7 * phase) / 7.f);
        case Wave::Saw: {
            float s = 0.f;
            for (int k = 1; k <= 6; ++k) s += std::sin(k * phase) / static_cast<float>(k);
            return 0.6f * s;
        }
    }
    return 0.f;
}

class Track {
public:
    // The length is rounded to the nearest sample and stays fixed: later layers are mixed into
    // this buffer and do not extend it.
    explicit Track(float seconds) : buf_(static_cast<std::size_t>(seconds * kRate + 0.5f), 0.f) {}

    void add(const Tone& t) {
        // The closing fade takes at most half of the event, so a 0.05 s tone fades over 5 ms but
        // an 8 ms one over 4 ms.
        const float fadeOut = std::min(0.005f, t.dur * 0.5f);
        double phase = 0.0;
        forEachSample(t.at, t.dur, [&](float local, float& out) {
            // The glide is even in musical pitch, not in hertz: from 500 to 1400 Hz it passes
            // about 837 Hz halfway.
            float f = t.f0 * std::pow(t.f1 / t.f0, local / t.dur);
            // The phase is summed sample by sample because the frequency moves; multiplying the
            // current frequency by the time would bend the pitch wrongly. The sum is kept in
            // double so that rounding errors stay small over many samples.
            phase += 2.0 * kPi * f / kRate;
            out += t.amp * envelope(local, t.attack, t.decay) * tail(local, t.dur, fadeOut) *
                   waveAt(t.wave, static_cast<float>(phase));
        });
    }

    void add(const Noise& n, uint32_t seed) {
        Lcg rng(seed);
        const float fadeOut = std::min(0.005f, n.dur * 0.5f);
        // One-pole high-pass then low-pass.
        const float hp = n.lowCut > 0 ? std::exp(-2.f * kPi * n.lowCut / kRate) : 0.f;
        // The cut-off is held to 0.45 of the sample rate, just below the highest frequency the
        // samples can carry.
        const float lp = std::exp(-2.f * kPi * std::min(n.highCut, kRate * 0.45f) / kRate);
        float prevIn = 0.f, hpOut = 0.f, lpOut = 0.f;
        forEachSample(n.at, n.dur, [&](float local, float& out) {
            float x = rng.next();
            // Without a low cut `hp` is 0 and the filter formula would give silence, so the raw
            // noise has to be passed on instead.
            hpOut = n.lowCut > 0 ? hp * (hpOut + x - prevIn) : x;
            prevIn = x;
            lpOut = (1.f - lp) * hpOut + lp * lpOut;
            out += n.amp * envelope(local, n.attack, n.decay) * tail(local, n.dur, fadeOut) * lpOut;
        });
    }

    // A struck bell or chime: a few inharmonic partials, the higher ones dying sooner.
    void bell(float at, float freq, float amp, float decay) {
        static constexpr float kRatio[] = {1.f, 2.f, 2.76f, 4.07f};
        static constexpr float kLevel[] = {1.f, 0.45f, 0.25f, 0.12f};
        for (int i = 0; i < 4; ++i) {
            float f = freq * kRatio[i];
            // Five decay times leave the first partial below 1% of its peak when it ends. The
            // partials decay in 1, 1/1.8, 1/2.6 and 1/3.4 of `decay`, so for 0.22 s the highest
            // takes about 0.065 s.
            add(Tone{at, decay * 5.f, f, f, Wave::Sine, amp * kLevel[i], 0.003f, decay / (1.f + i * 0.8f)});
        }
    }

    // Scales the mix so that its loudest sample sits at `peak` of full scale.
    AudioClip finish(SoundId id, float peak) const {
        float top = 0.f;
        for (float v : buf_) top = std::max(top, std::fabs(v));
        // A peak of 0.45 puts the loudest sample at about 14745. The peak must not exceed 1, or
        // the samples would no longer fit int16_t; a silent track gets a gain of 0 instead of a
        // division by zero.
        const float gain = top > 0.f ? peak * 32767.f / top : 0.f;
        AudioClip clip;
        clip.name = soundName(id);
        clip.samples.reserve(buf_.size());
        for (float v : buf_) clip.samples.push_back(static_cast<int16_t>(std::lround(v * gain)));
        return clip;
    }

private:
    // Falls in a straight line to zero at `dur`, so an event whose envelope is still sounding does
    // not stop with a click.
    static float tail(float local, float dur, float fade) { return local > dur - fade ? (dur - local) / fade : 1.f; }

    template <typename Fn>
    void forEachSample(float at, float dur, Fn fn) {
        // `at` must not be negative, since it is converted to an unsigned sample index.
        const std::size_t first = static_cast<std::size_t>(at * kRate);
        const std::size_t count = static_cast<std::size_t>(dur * kRate);
        // The callback gets the time since the event began, not since the track began. Whatever
        // runs past the end of the buffer is dropped, so a long bell near the end is cut off
        // there.
        for (std::size_t i = 0; i < count && first + i < buf_.size(); ++i) fn(static_cast<float>(i) / kRate, buf_[first + i]);
    }

    std::vector<float> buf_;
};

// Twelve steps double the frequency: 0 gives 440 Hz, 12 gives 880 Hz and 3 gives about 523 Hz.
float note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

AudioClip clickItem() {
    Track t(0.09f);
    t.add(Tone{0.f, 0.08f, 1050.f, 720.f, Wave::Sine, 1.f, 0.002f, 0.025f});
    t.add(Tone{0.f, 0.05f, 2100.f, 1500.f, Wave::Triangle, 0.25f, 0.001f, 0.012f});
    // A 12 ms tick of noise sharpens the start; the pitch itself comes from the two falling tones.
    t.add(Noise{0.f, 0.012f, 0.15f, 0.0005f, 0.004f, 2000.f, 9000.f}, 1);
    return t.finish(SoundId::ClickItem, 0.45f);
}

AudioClip endGame() {
    Track t(1.3f);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6: a bright rising arpeggio
    for (int i = 0; i < 4; ++i) t.bell(0.12f * i, note(steps[i]), i == 3 ? 1.f : 0.8f, i == 3 ? 0.35f : 0.22f);
    t.bell(0.36f, note(19), 0.35f, 0.3f);  // E6 over the last note
    // A soft C5 enters together with the last bell and sustains beneath it, its 50 ms attack
    // hiding its start.
    t.add(Tone{0.36f, 0.9f, note(3), note(3), Wave::Triangle, 0.25f, 0.05f, 0.35f});
    return t.finish(SoundId::EndGame, 0.7f);
}

AudioClip eat() {
    Track t(0.3f);
    t.add(Tone{0.f, 0.09f, 500.f, 1400.f, Wave::Sine, 1.f, 0.003f, 0.05f});
    t.bell(0.07f, note(22), 0.5f, 0.05f);  // G6
    t.bell(0.12f, note(27), 0.35f, 0.045f);  // C7
    return t.finish(SoundId::Eat, 0.6f);
}

AudioClip wrong() {
    Track t(0.35f);
    t.add(Tone{0.f, 0.14f, 311.f, 300.f, Wave::Square, 0.7f, 0.006f, 0.12f});
    // Starts 10 ms after the first tone has ended, so the two are heard as separate falling
    // buzzes.
    t.add(Tone{0.15f, 0.19f, 233.f, 220.f, Wave::Square, 0.7f, 0.006f, 0.12f});
    return t.finish(SoundId::Wrong, 0.45f);
}

AudioClip clickButton() {
    Track t(0.07f);
    t.add(Tone{0.f, 0.05f, 1500.f, 1200.f, Wave::Sine, 1.f, 0.001f, 0.015f});
    t.add(Tone{0.f, 0.06f, 750.f, 700.f, Wave::Triangle, 0.5f, 0.001f, 0.02f});
    t.add(Noise{0.f, 0.006f, 0.2f, 0.0005f, 0.002f, 3000.f, 12000.f}, 2);
    return t.finish(SoundId::ClickButton, 0.45f);
}

AudioClip raindrop() {
    Track t(0.15f);
    t.add(Tone{0.f, 0.12f, 700.f, 1900.f, Wave::Sine, 1.f, 0.002f, 0.04f});
    return t.finish(SoundId::Raindrop, 0.4f);
}

AudioClip iceFreeze() {
    Track t(0.7f);
    // The long attack makes the hiss swell for a quarter of a second, while the bells start at
    // 0.05, 0.12, 0.19 and 0.26 s.
    t.add(Noise{0.f, 0.65f, 0.4f, 0.25f, 0.2f, 4000.f, 12000.f}, 3);
    const int steps[] = {19, 22, 24, 27};  // E6 G6 A6 C7
    for (int i = 0; i < 4; ++i) t.bell(0.05f + 0.07f * i, note(steps[i]), 0.3f, 0.08f);
    return t.finish(SoundId::IceFreeze, 0.5f);
}

AudioClip iceBreak() {
    Track t(0.55f);
    t.add(Noise{0.f, 0.2f, 1.f, 0.001f, 0.05f, 800.f, 6000.f}, 4);
    t.add(Noise{0.03f, 0.15f, 0.6f, 0.001f, 0.03f, 1500.f, 8000.f}, 5);
    Lcg rng(6);
    // Seven short, high bells scattered over the first 0.3 s sound like splinters falling after
    // the crack.
    for (int i = 0; i < 7; ++i) t.bell(rng.uniform(0.02f, 0.3f), rng.uniform(2500.f, 5000.f), 0.2f, 0.04f);
    return t.finish(SoundId::IceBreak, 0.6f);
}

AudioClip hammerHit() {
    Track t(0.35f);
    t.add(Tone{0.f, 0.3f, 160.f, 55.f, Wave::Sine, 1.f, 0.002f, 0.09f});
    // With no low cut the noise keeps its bass and blends with the falling thud.
    t.add(Noise{0.f, 0.06f, 0.6f, 0.0005f, 0.02f, 0.f, 2500.f}, 7);
    t.add(Tone{0.f, 0.15f, 420.f, 400.f, Wave::Triangle, 0.3f, 0.001f, 0.05f});
    return t.finish(SoundId::HammerHit, 0.75f);
}

AudioClip fireworkBang() {
    Track t(1.0f);
    t.add(Noise{0.f, 0.9f, 1.f, 0.003f, 0.22f, 0.f, 900.f}, 8);
    t.add(Tone{0.f, 0.6f, 90.f, 40.f, Wave::Sine, 0.7f, 0.003f, 0.15f});
    Lcg rng(9);
    // Each crackle has its own seed, 10 to 33, since a shared one would repeat the same burst 24
    // times. The latest ends by about 0.91 s, inside the track.
    for (int i = 0; i < 24; ++i)
        t.add(Noise{rng.uniform(0.25f, 0.9f), 0.008f, 0.25f, 0.0005f, 0.003f, 3000.f, 14000.f}, 10u + static_cast<uint32_t>(i));
    return t.finish(SoundId::FireworkBang, 0.8f);
}

AudioClip questEarned() {
    Track t(0.6f);
    const int steps[] = {10, 17, 22};  // G5 D6 G6
    for (int i = 0; i < 3; ++i) t.bell(0.1f * i, note(steps[i]), 0.8f, 0.12f);
    // The shimmer starts with the third bell, at 0.2 s.
    t.add(Noise{0.2f, 0.35f, 0.1f, 0.05f, 0.1f, 6000.f, 14000.f}, 40);
    return t.finish(SoundId::QuestEarned, 0.6f);
}

}  // namespace

const char* soundName(SoundId id) {
    // A new sound needs a case here and in synthSound, and kSoundCount raised to match.
    switch (id) {
        case SoundId::ClickItem: return "click_item";
        case SoundId::EndGame: return "end_game";
        case SoundId::Eat: return "eat";
        case SoundId::Wrong: return "wrong";
        case SoundId::ClickButton: return "click_button";
        case SoundId::Raindrop: return "raindrop";
        case SoundId::IceFreeze: return "ice_freeze";
        case SoundId::IceBreak: return "ice_break";
        case SoundId::HammerHit: return "hammer_hit";
        case SoundId::FireworkBang: return "firework_bang";
        case SoundId::QuestEarned: return "quest_earned";
    }
    return "";
}

AudioClip synthSound(SoundId id) {
    switch (id) {
        case SoundId::ClickItem: return clickItem();
        case SoundId::EndGame: return endGame();
        case SoundId::Eat: return eat();
        case SoundId::Wrong: return wrong();
        case SoundId::ClickButton: return clickButton();
        case SoundId::Raindrop: return raindrop();
        case SoundId::IceFreeze: return iceFreeze();
        case SoundId::IceBreak: return iceBreak();
        case SoundId::HammerHit: return hammerHit();
        case SoundId::FireworkBang: return fireworkBang();
        case SoundId::QuestEarned: return questEarned();
    }
    return {};
}

std::vector<AudioClip> synthAllSounds() {
    std::vector<AudioClip> all;
    all.reserve(kSoundCount);
    // The cast relies on the SoundId values running from 0 without gaps up to kSoundCount - 1.
    for (int i = 0; i < kSoundCount; ++i) all.push_back(synthSound(static_cast<SoundId>(i)));
    return all;
}

}  // namespace posy::art
