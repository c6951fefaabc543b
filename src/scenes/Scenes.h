#pragma once
// The game's scenes by name. The executable registers them all at start and opens one.
#include <string>

namespace posy {

class Engine;

// Registers the builder of every scene the game has.
void registerAllScenes(Engine& engine);
// The scene opened when none is asked for: the first registered of "01-Mode", "02-Demo" and
// "art-sheet"; empty when none of them is.
std::string startScene(const Engine& engine);

}  // namespace posy
