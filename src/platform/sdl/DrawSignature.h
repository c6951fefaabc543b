#pragma once
// A fingerprint of what the renderer would draw: every active node's transform and the visible state
// of its images, labels, particles and buttons. The window compares it frame to frame to learn that
// the picture has stopped changing, which Engine::busy() alone cannot tell about behaviours that
// animate in update().
#include <cstdint>

namespace posy {
class Engine;
}

namespace posy::sdl {

uint64_t drawSignature(const Engine& engine);

}  // namespace posy::sdl
