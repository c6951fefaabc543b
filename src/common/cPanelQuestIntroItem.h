#pragma once
// One picture of the quest intro panel on its way to its slot: a straight flight of 1 s to the slot's
// centre, then the slot shows the quest and the picture goes to rest, hidden.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Node;

class cPanelQuestIntroItem : public Behaviour {
public:
    Node* _rectMySelf = nullptr;
    bool _isMove = false;
    float _t = 0.f;
    float _duration = 1.f;
    float _percent = 0.f;
    Vec2 _start;
    Vec2 _difference;
    Node* _parent = nullptr;
    Image* _target = nullptr;

    void awake() override;
    void update(float dt) override;
    double updateDueIn() const override { return _isMove ? 0.0 : kNever; }
    void play(Node* parent, Image* target);
};

}  // namespace posy
