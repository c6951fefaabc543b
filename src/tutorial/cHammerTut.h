#pragma once
// The tutorial's hammer: it swings, and 1 s later the tutorial finishes its second step.
#include "platform/Behaviour.h"

namespace posy {

class Animation;
class cBreakIceTut;

class cHammerTut : public Behaviour {
public:
    static constexpr float kSwingSeconds = 1.f;
    static constexpr const char* kRotateDone = "animRotateDone";

    cBreakIceTut* _cBreakIceTut = nullptr;
    Animation* _animRotate = nullptr;

    void play();
    void animRotateDone();
};

}  // namespace posy
