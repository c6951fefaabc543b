#pragma once
// The flying part of the snowflake: from where the snowflake stands to the tile that freezes next.
// The blend runs by _t up to _timeMoving, so with 0.9 s it ends after 0.81 s, a tenth short of the
// tile's centre.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
class cSnowFlare;

class cSnowFlareMove : public Behaviour {
public:
    cSnowFlare* _cSnowFlare = nullptr;
    Node* _rectMySelf = nullptr;
    bool _isMoving = false;
    float _timeMoving = 0.9f;
    float _t = 0.f;
    Vec2 _startPos;

    void play(Node* target);
    void update(float dt) override;
    double updateDueIn() const override { return _isMoving ? 0.0 : kNever; }
};

}  // namespace posy
