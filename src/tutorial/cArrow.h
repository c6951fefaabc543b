#pragma once
// The bobbing pointer over the tile to tap: it rises _yFactor units in _duration seconds, falls back
// in as long, rests _waitTimeLoop seconds, and again. Its destination's x is always 0, so an arrow is
// placed at anchored x 0 of its parent.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;

class cArrow : public Behaviour {
public:
    Node* _rectMySelf = nullptr;
    float _yFactor = 20.f;
    float _duration = 0.25f;
    float _t = 0.f;
    Vec2 _posDes;
    Vec2 _posStart;
    bool _isForward = true;
    float _waitTimeLoop = 2.f;
    float _tWait = 0.f;
    int _countForward = 0;
    bool _allowLoop = true;

    void awake() override;
    void start() override;
    void update(float dt) override;
};

}  // namespace posy
