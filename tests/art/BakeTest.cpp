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

namespace posy::art {
namespace {

namespace fs = std::filesystem;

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
    ASSERT_EQ(a.size(), b.size());
    ASSERT_TRUE(a.count(SpriteIndex::kFileName));
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two bakes";
    }
    SpriteIndex idx;
    EXPECT_TRUE(idx.parse(a.at(SpriteIndex::kFileName), "baked")) << idx.error();
    for (const Sprite& s : idx.sprites()) EXPECT_TRUE(a.count(s.sheet)) << s.name << " names a missing sheet " << s.sheet;
    fs::remove_all(root);
}

TEST(Bake, AnUnwritableDirectoryIsReported) {
    std::string error;
    EXPECT_FALSE(bakeAll("/proc/posy-cannot-write-here", error));
    EXPECT_NE(error.find("/proc/posy-cannot-write-here"), std::string::npos) << error;
}

}  // namespace
}  // namespace posy::art
