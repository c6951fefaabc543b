#pragma once
// Where the baked sheets and sprites.index live: $POSY_ASSETS when it is set, otherwise the
// directory the build baked them into.
#include <string>

namespace posy::art {

std::string assetDir();
// assetDir() + "/sprites.index".
std::string spriteIndexPath();

}  // namespace posy::art
