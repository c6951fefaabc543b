// The page's sounds: made one at a time after its first frame, into the clips the scenes already hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/Synth.h"
#include "scenes/ui/Content.h"

namespace posy {
namespace {

TEST(ContentSounds, SoundsMadeLaterReachTheClipsAScenePickedUpWhileTheyWereMissing) {
    // An asset folder without sound files, as the page's is.
    const auto dir = std::filesystem::path(testing::TempDir()) / "posy-no-sounds";
    std::filesystem::create_directories(dir);
    const char* before = std::getenv("POSY_ASSETS");
    const std::string kept = before ? before : "";
    setenv("POSY_ASSETS", dir.c_str(), 1);

    // A content of the test's own: the one the scenes share keeps the real art for the other cases.
    Content content;
    std::vector<const AudioClip*> held;
    std::vector<bool> silent;
    for (int i = 0; i < art::kSoundCount; ++i) {
        held.push_back(content.sound(static_cast<art::SoundId>(i)));
        silent.push_back(held.back()->samples.empty());
    }
    int made = 0;
    while (content.synthesiseNextSound()) ++made;
    EXPECT_EQ(made, static_cast<int>(std::count(silent.begin(), silent.end(), true)));
    EXPECT_FALSE(content.synthesiseNextSound());
    for (int i = 0; i < art::kSoundCount; ++i) {
        const auto id = static_cast<art::SoundId>(i);
        EXPECT_EQ(content.sound(id), held[static_cast<size_t>(i)]) << art::soundName(id);
        EXPECT_EQ(held[static_cast<size_t>(i)]->samples, art::synthSound(id).samples) << art::soundName(id);
        EXPECT_EQ(held[static_cast<size_t>(i)]->name, art::soundName(id));
    }

    if (before) setenv("POSY_ASSETS", kept.c_str(), 1);
    else unsetenv("POSY_ASSETS");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace posy
