/*
 * Synthesises each sound in memory and checks its name, length, loudness, quiet ends and
 * repeatability, without reading a file. The table kSounds drives the tests; the last one also
 * walks it by SoundId number next to the result of synthAllSounds, so table, enum and that result
 * must share one order.
 */
#include "art/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace posy::art {
namespace {

struct SoundCase {
    SoundId id;
    const char* name;
    float seconds;
};

// Rows must stay in the order of the SoundId values, because the last test pairs row i with sound
// number i.
const SoundCase kSounds[] = {
    {SoundId::ClickItem, "click_item", 0.09f},     {SoundId::EndGame, "end_game", 1.3f},
    {SoundId::Eat, "eat", 0.3f},                   {SoundId::Wrong, "wrong", 0.35f},
    {SoundId::ClickButton, "click_button", 0.07f}, {SoundId::Raindrop, "raindrop", 0.15f},
    {SoundId::IceFreeze, "ice_freeze", 0.7f},      {SoundId::IceBreak, "ice_break", 0.55f},
    {SoundId::HammerHit, "hammer_hit", 0.35f},     {SoundId::FireworkBang, "firework_bang", 1.0f},
    {SoundId::QuestEarned, "quest_earned", 0.6f},
};

TEST(Synth, EverySoundHasItsNameAndLength) {
    // A sound added without a row here fails at this line instead of going untested.
    ASSERT_EQ(sizeof(kSounds) / sizeof(kSounds[0]), static_cast<std::size_t>(kSoundCount));
    for (const SoundCase& c : kSounds) {
        AudioClip clip = synthSound(c.id);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_STREQ(soundName(c.id), c.name);
        // Rounding to the nearest sample keeps a product that falls just under a whole number from
        // losing one.
        EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(c.seconds * AudioClip::kRate))) << c.name;
        EXPECT_NEAR(clip.length(), c.seconds, 1e-4) << c.name;
    }
}

TEST(Synth, SoundsAreAudibleAndStayBelowFullScale) {
    for (const SoundCase& c : kSounds) {
        AudioClip clip = synthSound(c.id);
        int peak = 0;
        double energy = 0;
        for (int16_t s : clip.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // The sum is kept in double because two full-scale squares already reach 2^31, too
            // much for a 32-bit int.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip.samples.size()));
        // In sample units the peak must lie between about 9830 and 29490, and the rms above about
        // 655. The rms check catches a clip that is silent apart from one spike, which the peak
        // alone would accept.
        EXPECT_LT(peak, 32767 * 0.9) << c.name;
        EXPECT_GT(peak, 32767 * 0.3) << c.name;
        EXPECT_GT(rms, 32767 * 0.02) << c.name << " is nearly silent";
    }
}

TEST(Synth, SoundsStartAndEndQuietlySoTheyDoNotClick) {
    for (const SoundCase& c : kSounds) {
        AudioClip clip = synthSound(c.id);
        // This has to stop the test, as front and back are undefined on an empty vector.
        ASSERT_FALSE(clip.samples.empty()) << c.name;
        EXPECT_LT(std::abs(static_cast<int>(clip.samples.front())), 1200) << c.name;
        // 1200 is a little under 4 percent of full scale.
        EXPECT_LT(std::abs(static_cast<int>(clip.samples.back())), 1200) << c.name;
    }
}

TEST(Synth, TheSameCallGivesTheSameSamplesAndEverySoundDiffers) {
    std::vector<AudioClip> all = synthAllSounds();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kSoundCount));
    // Equal sample lists collapse into one element, so two identical sounds would leave the set
    // smaller than the list.
    std::set<std::vector<int16_t>> distinct;
    for (int i = 0; i < kSoundCount; ++i) {
        EXPECT_EQ(all[i].name, kSounds[i].name);
        EXPECT_EQ(all[i].samples, synthSound(static_cast<SoundId>(i)).samples) << all[i].name;
        distinct.insert(all[i].samples);
    }
    EXPECT_EQ(distinct.size(), all.size());
}

}  // namespace
}  // namespace posy::art
