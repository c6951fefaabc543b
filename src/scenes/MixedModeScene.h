#pragma once
// The mixed-colour scene "04-MixedMode": the game scene's board and HUD without countdown or economy,
// the chosen colours shown at the left, and the next-board panel.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kMixedModeSceneName = "04-MixedMode";

void buildMixedModeScene(Scene& scene);

}  // namespace posy
