#pragma once
// The developer's ice table editor "zSpawnIceManual": the tile grid, the table index field, the
// buttons that show a table, tap the rest at random and write the freezing order, and the ice markers.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kSpawnIceManualSceneName = "zSpawnIceManual";

void buildSpawnIceManualScene(Scene& scene);

}  // namespace posy
