#pragma once
// The game scene "02-Demo": the board of 8 rows of 15 tiles, its line, its bursts and its HUD.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kDemoSceneName = "02-Demo";

void buildDemoScene(Scene& scene);

}  // namespace posy
