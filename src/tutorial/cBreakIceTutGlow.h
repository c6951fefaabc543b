#pragma once
// The tutorial's glow sweep: the board's sweep, reporting the ice it touches to the tutorial.
#include "common/GlowSweep.h"

namespace posy {

class cBreakIceTut;

class cBreakIceTutGlow : public GlowSweep {
public:
    cBreakIceTut* _cBreakIceTut = nullptr;

protected:
    void touchedIce(Node* ice) override;
};

}  // namespace posy
