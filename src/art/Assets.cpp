#include "art/Assets.h"

#include <cstdlib>

#include "art/SpriteIndex.h"

namespace posy::art {

std::string assetDir() {
    const char* env = std::getenv("POSY_ASSETS");
    if (env != nullptr && *env != '\0') return env;
    return POSY_ASSET_DIR;
}

std::string spriteIndexPath() { return assetDir() + "/" + SpriteIndex::kFileName; }

}  // namespace posy::art
