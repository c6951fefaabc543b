#pragma once
// The snowflake that counts down to the next freeze: it grows from nothing to full size over the
// interval less its flight, then its flying part flies to the tile that freezes next; when that lands
// the count starts again. While spawning is stopped it stays at nothing.
#include "platform/Behaviour.h"

namespace posy {

class Label;
class cBreakIceQuest;
class cSnowFlareMove;

class cSnowFlare : public Behaviour {
public:
    cBreakIceQuest* _cBreakIceQuest = nullptr;
    cSnowFlareMove* _cSnowFlareMove = nullptr;
    bool _isScaling = false;
    float _timeScaling = 0.f;
    float _timeMoving = 0.9f;
    float _t = 0.f;
    // The whole seconds to the freeze while counting, on the flake at a size of its own (it goes
    // with the flake when the flake is hidden).
    Label* _lbSeconds = nullptr;

    // Restarts the count from nothing.
    void beginScaling();
    void update(float dt) override;

private:
    // Not counting, at nothing, the flying part home and hidden.
    void reset();
    void homeTheFlyingPart();
    void showSeconds();
};

}  // namespace posy
