#pragma once
// The extra-mode scene "03-Extra": the game scene's board and side buttons with hints, the quest
// slots across the top, the quest banners, the level clear with its explosions, and the level-won
// and free-hints panels.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kExtraSceneName = "03-Extra";

void buildExtraScene(Scene& scene);

}  // namespace posy
