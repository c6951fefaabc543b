/*
 * Finds the asset folder anew on each call, from the environment or the running executable's
 * location, and caches nothing. The lookup and the list for messages share one override test and
 * one candidate list, so both describe the same search. An empty string stands for not found in
 * each path returned.
 */
#include "art/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "art/SpriteIndex.h"

namespace posy::art {

namespace fs = std::filesystem;

namespace {

constexpr int kBuildLevels = 3;  // folders above the program's own where a build tree's assets may be

// A variable set to an empty string counts as unset.
const char* assetsOverride() {
    const char* env = std::getenv("POSY_ASSETS");
    return env != nullptr && *env != '\0' ? env : nullptr;
}

std::vector<fs::path> candidates() {
    std::vector<fs::path> out;
    const std::string dir = programDir();
    if (dir.empty()) return out;
    fs::path p(dir);
    out.push_back(p.parent_path() / "share" / "posy");
    for (int level = 0; level <= kBuildLevels; ++level) {
        out.push_back(p / "assets");
        // The root folder is its own parent, so the climb ends there instead of listing it again.
        if (!p.has_parent_path() || p.parent_path() == p) break;
        p = p.parent_path();
    }
    return out;
}

}  // namespace

std::string programDir() {
    std::error_code ec;
    // Where this link cannot be read, candidates() stays empty and only the override can supply a
    // folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::string assetDir() {
    // The override is returned without looking for an index in it.
    if (const char* env = assetsOverride()) return env;
    for (const fs::path& dir : candidates()) {
        std::error_code ec;
        if (fs::is_regular_file(dir / SpriteIndex::kFileName, ec)) return dir.string();
    }
    return {};
}

std::vector<std::string> assetSearchPath() {
    if (const char* env = assetsOverride()) return {std::string("$POSY_ASSETS=") + env};
    std::vector<std::string> out;
    for (const fs::path& dir : candidates()) out.push_back(dir.string());
    return out;
}

std::string spriteIndexPath() {
    const std::string dir = assetDir();
    return dir.empty() ? std::string() : dir + "/" + SpriteIndex::kFileName;
}

std::string iconPath() {
    const std::string dir = assetDir();
    return dir.empty() ? std::string() : dir + "/" + kIconFile;
}

}  // namespace posy::art
