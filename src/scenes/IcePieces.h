#pragma once
// The pieces of ice shared by the break-ice board and its tutorial: the block of ice that lies on a
// frozen tile, the crack that breaks it, the glow that runs along a line, the hammer and its swing, and
// the pulse shown while the hammer is chosen.
#include <string>

#include "platform/Math.h"

namespace posy {

class AudioSource;
class GlowSweep;
class Node;
class cHammerChosenSignal;

namespace ui {

// Ice over a tile of that size: a translucent frosted block through which the flower shows, tagged
// "ice", with a one-cell trigger box and its freezing sound (played when shown, if set to).
Node* iceBlock(Node* parent, const std::string& name, Vec2 size);

// The breaking of ice over a tile (filling its parent): the cracks flash through the block, which
// swells and fades while shards fly off, with the breaking sound. Plays whenever it is shown.
struct IceBreak {
    Node* root = nullptr;
    AudioSource* sound = nullptr;
};
IceBreak iceBreak(Node* parent, const std::string& name);

// The glow: a soft light with a trailing streak (its wing), a trigger box and the trigger that tells
// the sweep what it touches. Built hidden under home.
struct Glow {
    Node* light = nullptr;
    Node* wing = nullptr;
};
Glow glowLight(Node* home, GlowSweep* sweep);

// The hammer, hidden: it stands on a tile's centre and its clip "swing" (1 s) lifts it and brings it
// down on the tile with a flash at the blow.
Node* hammer(Node* parent);

// A frame of that size round what the hammer can hit, pulsing while the hammer is chosen, with a line
// of text above it; hidden.
cHammerChosenSignal* hammerSignal(Node* parent, Vec2 size, Vec2 pos, const std::string& text);

}  // namespace ui
}  // namespace posy
