#pragma once
// The vase of the countdown: its water is the fraction of the level's time left and its label the
// seconds. It animates a change of the countdown (a refill, or the water flowing out at a win);
// while water drains the evaporation plays.
#include "classic/cFillEffect.h"

namespace posy {

class Label;
class ParticleSystem;

class cVase : public cFillEffect {
public:
    ParticleSystem* _psEvaporationGenerator = nullptr;
    Label* _lbTimeCounter = nullptr;
    float _totalAmount = 0.f;

    void start() override;
    // From currentRemain by factorNum seconds out of totalAmount; cb runs when the animation ends.
    void playEffect(int currentRemain, int factorNum, int totalAmount, std::function<void()> cb);

protected:
    void onEnd() override;
    void showValue(int value) override;

private:
    void showEvaporation(bool show);
};

}  // namespace posy
