#pragma once
// The break-ice tutorial "03b-BreakIceTut": a fixed board of 3 x 4 tiles, a pair joined round the
// bottom border past two iced tiles, then the hammer on a third one; skip, and the end panel.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kBreakIceTutSceneName = "03b-BreakIceTut";

void buildBreakIceTutScene(Scene& scene);

}  // namespace posy
