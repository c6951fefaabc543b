#pragma once
// The hammer: shown on the chosen tile, it plays its swing and 1 s later tells the controller to
// break the tile's ice (the controller hides it again).
#include "platform/Behaviour.h"

namespace posy {

class Animation;
class cBreakIce;
class vItem;

class cHammer : public Behaviour {
public:
    static constexpr float kSwingSeconds = 1.f;
    static constexpr const char* kRotateDone = "animRotateDone";

    cBreakIce* _cBreakIce = nullptr;
    Animation* _animRotate = nullptr;
    vItem* _hitItem2D = nullptr;

    void play(vItem& tile);
    void animRotateDone();
};

}  // namespace posy
