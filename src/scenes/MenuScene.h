#pragma once
// The mode menu "01-Mode": the game's name, a card per mode (the classic card gives way to the
// challenge and then the mixed card), the colour gardens and the extra-mode panel.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kMenuSceneName = "01-Mode";

void buildMenuScene(Scene& scene);

}  // namespace posy
