#pragma once
// The classic tutorial scene "02-DemoTut": 3 rows of 4 tiles on the game's board look, covers, arrows,
// the line with its guide count, the cross, the skip button and the end panel.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kClassicTutSceneName = "02-DemoTut";

void buildClassicTutScene(Scene& scene);

}  // namespace posy
