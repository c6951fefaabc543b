#pragma once
// One frame of the game at 60 frames a second: the step the tests drive the engine with.
inline constexpr float kFrame = 1.f / 60.f;
