#pragma once
// The vase of the countdown: its water is the fraction of the level's time left and its label the
// seconds. It animates a change of the countdown (a refill, or the water flowing out at a win);
// while water drains the evaporation plays.
#include "classic/cFillEffect.h"
#include "platform/Math.h"

namespace posy {

class Label;
class ParticleSystem;

class cVase : public cFillEffect {
public:
    ParticleSystem* _psEvaporationGenerator = nullptr;
    Label* _lbTimeCounter = nullptr;
    float _totalAmount = 0.f;

    // The last seconds: the vase beats gently and its number and water turn warm.
    static constexpr float kWarnBeat = 0.9f;     // seconds a beat
    static constexpr float kWarnSwell = 0.035f;  // of the vase's size
    Color _warnColor = Color::hex(0xE0473A);

    void start() override;
    void update(float dt) override;
    // From currentRemain by factorNum seconds out of totalAmount; cb runs when the animation ends.
    void playEffect(int currentRemain, int factorNum, int totalAmount, std::function<void()> cb);
    // Warns of the last seconds, or stops warning; the number's text is left as it is.
    void setWarning(bool on);
    bool warning() const { return _isWarning; }

protected:
    void onEnd() override;
    void showValue(int value) override;

private:
    void showEvaporation(bool show);
    bool _isWarning = false;
    float _warnT = 0.f;
    Color _calmText;
    Color _calmWater;
};

}  // namespace posy
