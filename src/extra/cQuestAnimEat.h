#pragma once
// A picture that flies from an eaten tile to its quest slot in 0.75 s, growing to 1.2 in the first
// 0.5 s, and tells the quest manager when it lands.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Node;
class cExtraQuest;

class cQuestAnimEat : public Behaviour {
public:
    cExtraQuest* _cQuests = nullptr;
    Image* _imgMain = nullptr;
    Node* _rectMySelf = nullptr;
    bool _isMove = false;
    float _t = 0.f;
    float _duration = 0.75f;
    float _tScale = 0.f;
    float _durationScale = 0.5f;
    Node* _target = nullptr;
    Vec2 _start;
    Vec2 _difference;
    float _percent = 0.f;

    void awake() override;
    void update(float dt) override;
    double updateDueIn() const override { return _isMove ? 0.0 : kNever; }
    // Flies from where it stands to the centre of target in what is left of the flight's time.
    void move(Node* target);
};

}  // namespace posy
