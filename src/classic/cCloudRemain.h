#pragma once
// The cloud that keeps the stored water: its fill is the stored seconds over the capacity and its
// label reads "stored/capacity". It animates the water going into the vase or coming in at a win.
#include "classic/cFillEffect.h"

namespace posy {

class Label;

class cCloudRemain : public cFillEffect {
public:
    Label* _lbRemainValue = nullptr;

    void start() override;
    // From currentRemain by factorNum seconds, never above the capacity; cb runs when it ends.
    void playEffect(int currentRemain, int factorNum, std::function<void()> cb);
    // The label as "stored/capacity", as in "3/10".
    void setStorageValue();

protected:
    void showValue(int value) override;
};

}  // namespace posy
