#pragma once
// The developer scene "zAutoMove": a board dealt from a subset of the break-ice pictures that plays
// itself and writes its deal and moves to the log.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kAutoMoveSceneName = "zAutoMove";

void buildAutoMoveScene(Scene& scene);

}  // namespace posy
