#pragma once
// The break-ice scene "03b-BreakIce": a built-in table on the board, ice that grows on one tile at a
// time with the snowflake counting down to it, the glow along each removed pair's line, the hammer
// with its count and the button for three more, the level label, and the level's panels: the intro
// and clear banners, the next level, the lost level, the hammer offer and its grant.
#include "platform/Scene.h"

namespace posy {

inline constexpr const char* kBreakIceSceneName = "03b-BreakIce";

void buildBreakIceScene(Scene& scene);

}  // namespace posy
