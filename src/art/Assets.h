#pragma once
// Where the game's baked files live: the sprite sheets, sprites.index and the game's icon. The
// folder is found relative to the running program, never through a path fixed at build time, so an
// installed game, a build tree that was moved or copied, and every test program find it alike:
//   1. $POSY_ASSETS, when it is set (whatever it holds: it overrides the rest);
//   2. share/posy beside the program's folder (bin/posy of an installed game);
//   3. the build's "assets" folder, in the program's folder or up to three folders above it
//      (build/dev/src/app/posy finds build/dev/assets).
// Of 2 and 3 the first that holds sprites.index is taken.
#include <string>
#include <vector>

namespace posy::art {

inline constexpr const char* kIconFile = "posy.png";

// The asset folder; empty when no folder of the search holds a sprite index.
std::string assetDir();
// assetDir() + "/sprites.index", or empty when there is no asset folder.
std::string spriteIndexPath();
// assetDir() + "/posy.png": the game's icon, baked with the sheets.
std::string iconPath();
// The folders looked in, in order ("$POSY_ASSETS=..." when it is set), for messages.
std::vector<std::string> assetSearchPath();
// The folder of the running program, or empty when the system does not say.
std::string programDir();

}  // namespace posy::art
