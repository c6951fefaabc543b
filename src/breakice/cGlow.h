#pragma once
// The glow sweep of the break-ice board: the light runs along the freshly drawn line of a removed
// pair, and each ice object its trigger box touches is handed to the controller, which breaks it when
// it lies next to the line. Its box is 1.25 cells square, so running along the line's centre it
// reaches the ice on the cells beside the line.
#include "common/GlowSweep.h"

namespace posy {

class BoxCollider;
class cBreakIce;

class cGlow : public GlowSweep {
public:
    cBreakIce* _cBreakIce = nullptr;
    BoxCollider* _collider = nullptr;  // on the light's node

    // The trigger box: size x size.
    void setupCollider(float size);

protected:
    void touchedIce(Node* ice) override;
};

}  // namespace posy
