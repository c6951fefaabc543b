#pragma once
// The panel that presents a level's quests: it waits above the screen, slides down to the centre in
// 1.5 s, stays 3 s, then sends each of its pictures flying to its quest slot and hides one frame
// later. It takes no taps: the board can be played while it shows.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Node;
struct Sprite;

class cPanelQuestIntro : public Behaviour {
public:
    static constexpr float kWaitBeforeFlight = 3.f;

    Node* _parentQuestIntroItem = nullptr;  // where the flown pictures come to rest
    Node* _rectPnlQuestIntro = nullptr;
    std::vector<Image*> _imgQuests;          // the panel's own pictures, one per slot
    std::vector<Image*> _imgQuestsTarget;    // the slot each picture flies to
    bool _isMove = false;
    float _t = 0.f;
    float _duration = 1.5f;
    float _percent = 0.f;
    Vec2 _start;
    Vec2 _difference;

    // Places the panel above the screen and hides its pictures.
    void awake() override;
    void setupQuestImage(int index, const Sprite* sp, Image* target);
    void play();
    void moveToTarget();
    void off();
};

}  // namespace posy
