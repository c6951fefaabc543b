#pragma once
// The frost that grows on a freezing tile for half a second: a splash and a puff of cold smoke. There
// is one in the scene; a second freeze within the half second moves it to the newer tile.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
class ParticleSystem;

class cAnimFrostGrowing : public Behaviour {
public:
    Node* _rectMySelf = nullptr;
    Node* _tfParent = nullptr;  // home while idle
    ParticleSystem* _psSmoke = nullptr;

    // Under tile, at its centre, cellSize large, shown, smoking.
    void play(Node* tile, Vec2 cellSize);
    // Smoke stopped, back home, hidden.
    void done();
};

}  // namespace posy
