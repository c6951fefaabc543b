#include "classic/cVase.h"

#include <string>

#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy {

void cVase::start() { showEvaporation(false); }

void cVase::playEffect(int currentRemain, int factorNum, int totalAmount, std::function<void()> cb) {
    _totalAmount = static_cast<float>(totalAmount);
    const float change = totalAmount != 0 ? static_cast<float>(factorNum) / static_cast<float>(totalAmount) : 0.f;
    begin(currentRemain, currentRemain + factorNum, change, std::move(cb));
    if (factorNum < 0) showEvaporation(true);
}

void cVase::onEnd() { showEvaporation(false); }

void cVase::showValue(int value) {
    if (_lbTimeCounter) _lbTimeCounter->text = std::to_string(value);
}

void cVase::showEvaporation(bool show) {
    if (_psEvaporationGenerator) _psEvaporationGenerator->node()->setActive(show);
}

}  // namespace posy
