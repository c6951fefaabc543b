// Baking is deterministic: two bakes give the same files, byte for byte, and the index they
// write reads back.
#include "art/draw/Bake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "art/SpriteIndex.h"
#include "art/SpriteNames.h"

namespace posy::art {
namespace {

namespace fs = std::filesystem;

// Runs bakeAll into directories under the system's temporary one and compares the results in
// memory, as maps from file name to raw bytes. The index is parsed from those same bytes, so what
// is checked is exactly what was compared. The process id in the directory names keeps runs at the
// same time apart, and clearing the root first means no leftover file can enter a map.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

TEST(Bake, TwoBakesWriteTheSameBytes) {
    const fs::path root = fs::temp_directory_path() / ("posy-bake-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string error;
    ASSERT_TRUE(bakeAll((root / "a").string(), error)) << error;
    ASSERT_TRUE(bakeAll((root / "b").string(), error)) << error;
    const auto a = filesIn(root / "a"), b = filesIn(root / "b");
    // Equal counts, together with each name of a being found in b below, make the two sets of
    // names the same.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_TRUE(a.count(SpriteIndex::kFileName));
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // EXPECT_TRUE on == rather than EXPECT_EQ, which would print whole binary files when they
        // differ.
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two bakes";
    }
    SpriteIndex idx;
    EXPECT_TRUE(idx.parse(a.at(SpriteIndex::kFileName), "baked")) << idx.error();
    for (const Sprite& s : idx.sprites()) EXPECT_TRUE(a.count(s.sheet)) << s.name << " names a missing sheet " << s.sheet;
    fs::remove_all(root);
}

// The page bakes its flowers smaller: they take fewer pixels, show at the same size, and nothing
// else of the bake changes.
TEST(Bake, SmallerFlowersShowAtTheSameSizeAndLeaveTheRestAsItWas) {
    const fs::path root = fs::temp_directory_path() / ("posy-bake-small-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string error;
    ASSERT_TRUE(bakeAll((root / "full").string(), error)) << error;
    // The last argument is the flowers' side in pixels, as the checks of w and h below show.
    ASSERT_TRUE(bakeAll((root / "small").string(), error, 112)) << error;
    const auto full = filesIn(root / "full"), small = filesIn(root / "small");
    SpriteIndex fullIndex, smallIndex;
    ASSERT_TRUE(fullIndex.parse(full.at(SpriteIndex::kFileName), "full")) << fullIndex.error();
    ASSERT_TRUE(smallIndex.parse(small.at(SpriteIndex::kFileName), "small")) << smallIndex.error();
    ASSERT_EQ(fullIndex.sprites().size(), smallIndex.sprites().size());
    int flowers = 0;
    for (const Sprite& f : fullIndex.sprites()) {
        const Sprite* s = smallIndex.find(f.name);
        ASSERT_NE(s, nullptr) << f.name;
        EXPECT_FLOAT_EQ(s->nativeSize.x, f.nativeSize.x) << f.name;
        EXPECT_FLOAT_EQ(s->nativeSize.y, f.nativeSize.y) << f.name;
        // rfind with position 0 matches only at the start, so this asks for a prefix. The menu's
        // copies shrink with the flowers they show.
        const bool flower = f.name.rfind("flower/", 0) == 0 || f.name.rfind(kMenuFolder, 0) == 0;
        if (flower) {
            ++flowers;
            EXPECT_EQ(s->w, 112) << f.name;
            EXPECT_EQ(s->h, 112) << f.name;
        } else {
            EXPECT_EQ(s->sheet, f.sheet) << f.name;
            EXPECT_EQ(s->x, f.x) << f.name;
            EXPECT_EQ(s->y, f.y) << f.name;
            // The whole sheet must match, so a flower packed into a sheet with other sprites would
            // fail here.
            EXPECT_TRUE(small.at(s->sheet) == full.at(f.sheet)) << f.sheet << " differs";
        }
    }
    // Without this, an index where no name matched the prefixes would pass.
    EXPECT_GT(flowers, 100);
    fs::remove_all(root);
}

TEST(Bake, AnUnwritableDirectoryIsReported) {
    std::string error;
    EXPECT_FALSE(bakeAll("/proc/posy-cannot-write-here", error));
    EXPECT_NE(error.find("/proc/posy-cannot-write-here"), std::string::npos) << error;
}

}  // namespace
}  // namespace posy::art
