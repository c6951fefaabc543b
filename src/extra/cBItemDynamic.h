#pragma once
// A tap target that only says so in the log ("click me").
#include "platform/Behaviour.h"

namespace posy {

class cBItemDynamic : public Behaviour, public PointerClickHandler {
public:
    void onPointerClick() override;
};

}  // namespace posy
