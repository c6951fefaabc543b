// The mixer output on SDL's dummy driver, and its fallback when no sound device can be opened.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/MixerOutput.h"

namespace posy::sdl {
namespace {

AudioClip tone(int n, int16_t level) {
    AudioClip c;
    c.name = "tone";
    c.samples.assign(static_cast<size_t>(n), level);
    return c;
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(Mixer, PlaysAndStopsVoicesWithIdsNeverReused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ScopedCapture log;
    auto out = MixerOutput::open();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(log.lines.empty()) << "the dummy driver asked for is no fallback";
    const AudioClip a = tone(44100, 1000), b = tone(4410, -1000);
    std::set<int> ids;
    for (int i = 0; i < 5; ++i) {
        const int v = out->play(i % 2 ? a : b, 0.5f, true);  // looping: none ends on its own
        EXPECT_GT(v, 0);
        EXPECT_TRUE(ids.insert(v).second) << "voice " << v << " given twice";
    }
    EXPECT_EQ(out->voicesPlaying(), 5);
    out->stop(*ids.begin());
    EXPECT_EQ(out->voicesPlaying(), 4);
    out->stop(*ids.begin());  // stopping it again touches no other voice
    EXPECT_EQ(out->voicesPlaying(), 4);
    out->stop(0);
    EXPECT_EQ(out->voicesPlaying(), 4);
    EXPECT_EQ(out->play(AudioClip{}, 1.f, false), 0) << "an empty clip plays nothing";
}

// Until the output has rested, or for at most two seconds.
bool restsWithin(MixerOutput& out, double seconds = 2.0) {
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    while (!out.resting() && SDL_GetTicks64() < until) SDL_Delay(5);
    return out.resting();
}

// The device is open (its layout can be asked for).
bool deviceOpen() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&freq, &format, &channels) != 0;
}

TEST_F(Mixer, ClosesTheDeviceWhileQuietAndOpensItAgainForTheNextSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto out = MixerOutput::open();
    ASSERT_NE(out, nullptr);
    out->setRestAfter(0.05);
    // Nothing played: the device rests.
    ASSERT_TRUE(restsWithin(*out));
    EXPECT_FALSE(deviceOpen());
    // A sound after the rest plays at once, on a device open again.
    const AudioClip sound = tone(AudioClip::kRate * 4 / 10, 900);  // four tenths of a second
    const int v = out->play(sound, 1.f, false);
    EXPECT_GT(v, 0);
    EXPECT_FALSE(out->resting());
    EXPECT_TRUE(deviceOpen());
    EXPECT_EQ(out->voicesPlaying(), 1) << "the first sound after a rest is not lost";
    // The device stays open while it sounds, then rests again.
    SDL_Delay(200);
    EXPECT_FALSE(out->resting()) << "a sound is not cut short";
    ASSERT_TRUE(restsWithin(*out));
    EXPECT_FALSE(deviceOpen());
    // A loop keeps it open well past the rest time, and it rests once the loop is stopped.
    const int loop = out->play(tone(441, 900), 1.f, true);
    ASSERT_GT(loop, 0);
    EXPECT_NE(loop, v) << "voice ids are not reused across a rest";
    SDL_Delay(300);
    EXPECT_FALSE(out->resting());
    EXPECT_EQ(out->voicesPlaying(), 1);
    out->stop(loop);
    EXPECT_EQ(out->voicesPlaying(), 0);
    EXPECT_TRUE(restsWithin(*out));
    // Stopping a voice of before the rest does nothing.
    out->stop(loop);
    EXPECT_TRUE(out->resting());
}

TEST_F(Mixer, FallsBackToTheDummyDriverWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
    ScopedCapture log;
    auto out = MixerOutput::open();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->silent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("audio: no sound device (", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("playing on the dummy driver"), std::string::npos);
    EXPECT_GT(out->play(tone(100, 5), 1.f, false), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(ClipHash, EqualSamplesShareAHashAndAnyDifferenceChangesIt) {
    const AudioClip a = tone(100, 7);
    AudioClip same = tone(100, 7);
    same.name = "other name";
    AudioClip changed = a;
    changed.samples[57] = 8;
    EXPECT_EQ(clipHash(a), clipHash(same));
    EXPECT_NE(clipHash(a), clipHash(changed));
    EXPECT_NE(clipHash(a), clipHash(tone(101, 7)));
    EXPECT_NE(clipHash(tone(0, 0)), clipHash(tone(1, 0)));
}

}  // namespace
}  // namespace posy::sdl
