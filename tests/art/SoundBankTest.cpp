/*
 * Takes clips through WAV files on disk and back, compares the sound files in the asset directory
 * with freshly synthesised ones, and checks that damaged or absent files are refused with a
 * telling message. The refusal cases start from a valid file made by writeWav, damage it as raw
 * bytes and hand it to readWav. Files written here go to the temp directory under names from
 * tempPath, and the test that wrote one removes it as its last step.
 */
#include "art/SoundBank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/Assets.h"

namespace posy::art {
namespace {

// The process id in the name keeps two test processes running at the same time from overwriting
// each other's files.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("posy-soundbank-" + std::to_string(::getpid()) + "-" + name)).string();
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(SoundBank, AClipComesBackSampleForSample) {
    AudioClip clip;
    // Both ends of the 16-bit range and small values of either sign are here, so scaling, clipping
    // or a lost sign would show.
    clip.samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    const std::string path = tempPath("round.wav");
    std::string error;
    ASSERT_TRUE(writeWav(path, clip, error)) << error;
    AudioClip back;
    ASSERT_TRUE(readWav(path, back, error)) << error;
    EXPECT_EQ(back.samples, clip.samples);
    EXPECT_EQ(bytesOf(path).size(), 44u + 2 * clip.samples.size()) << "a plain 44-byte header";
    std::remove(path.c_str());
}

TEST(SoundBank, TheBakedSoundsAreTheSynthesisedOnes) {
    for (int i = 0; i < kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        AudioClip baked;
        std::string error;
        ASSERT_TRUE(readWav(soundFile(assetDir(), id), baked, error)) << error;
        // The comparison is exact, so after a change to the synthesiser the sound files must be
        // made again before this passes.
        EXPECT_EQ(baked.samples, synthSound(id).samples) << soundName(id);
    }
}

struct BadFile {
    const char* what;
    size_t at;      // where the good file is changed
    char value;     // the byte written there
    size_t cutTo;   // 0: the file keeps its length
    const char* reason;
};

class RefusedWav : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedWav, IsRefusedWithItsReason) {
    const BadFile& c = GetParam();
    AudioClip clip;
    // 100 samples of two bytes after a 44-byte header make a file of 244 bytes.
    clip.samples.assign(100, 7);
    const std::string path = tempPath("bad.wav");
    std::string error;
    ASSERT_TRUE(writeWav(path, clip, error));
    std::vector<char> bytes = bytesOf(path);
    // A cut takes precedence, so a row with cutTo set leaves its at and value unused.
    if (c.cutTo) bytes.resize(c.cutTo);
    else bytes[c.at] = c.value;
    writeBytes(path, bytes);
    AudioClip back;
    EXPECT_FALSE(readWav(path, back, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    std::remove(path.c_str());
}

// Offsets are those of the plain WAV header: 22 is the channel count, 24 the low byte of the
// sample rate, 34 the bits per sample. Cutting to 100 bytes leaves 56 bytes of samples where the
// header promises 200, and cutting to 36 ends the file just before the data chunk.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedWav,
                         ::testing::Values(BadFile{"not RIFF", 0, 'X', 0, "not a WAV file"},
                                           BadFile{"stereo", 22, 2, 0, "not 16-bit mono PCM"},
                                           BadFile{"8-bit", 34, 8, 0, "not 16-bit mono PCM"},
                                           BadFile{"another rate", 24, 0x23, 0, "not 16-bit mono PCM"},
                                           BadFile{"cut short", 0, 0, 100, "runs past the end"},
                                           BadFile{"no data chunk", 0, 0, 36, "no samples"}));

TEST(SoundBank, AMissingFileSaysHowToMakeIt) {
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(readWav(tempPath("missing.wav"), clip, error));
    EXPECT_NE(error.find("posy-bake"), std::string::npos) << error;
}

}  // namespace
}  // namespace posy::art
