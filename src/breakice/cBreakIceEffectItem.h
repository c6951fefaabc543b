#pragma once
// One ice-breaking effect: shown on a tile for kSeconds, then back into its owner's pool.
#include "platform/Behaviour.h"

namespace posy {

class AudioSource;
class cBreakIceEffect;
class vItem;

class cBreakIceEffectItem : public Behaviour {
public:
    static constexpr float kSeconds = 1.f;
    static constexpr const char* kBack = "back";

    cBreakIceEffect* _cBreakIceEffect = nullptr;
    AudioSource* _au = nullptr;  // looked up on the item's node

    void awake() override;
    void play(vItem& tile);
    // Back under the pool, hidden.
    void back();
};

}  // namespace posy
