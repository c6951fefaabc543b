#pragma once
// The panel that closes a level whose quests are all fulfilled: it slides down from above the screen
// in 0.75 s, and 1 s later the quest manager ends the level and the panel hides.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
class cQuests;

class cPanelQuestOutro : public Behaviour {
public:
    static constexpr float kWaitBeforeFinish = 1.f;

    cQuests* _cQuests = nullptr;
    Node* _rectPnlQuestOutro = nullptr;
    bool _isMove = false;
    float _t = 0.f;
    float _duration = 0.75f;
    float _percent = 0.f;
    Vec2 _start;
    Vec2 _difference;

    // Places the panel above the screen and hides it.
    void awake() override;
    void play();
    void moveDone();
};

}  // namespace posy
