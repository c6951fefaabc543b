/*
 * Turns a change of the countdown into a fill animation run by cFillEffect and lays two extras
 * over it: evaporation while the amount falls, and a pulse of size and colour as a warning.
 * playEffect hands the range to begin, and onEnd hides the evaporation again. The pulse keeps its
 * own clock, so it can run with or without a fill.
 */
#include "classic/cVase.h"

#include <cmath>
#include <string>

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy {

void cVase::start() { showEvaporation(false); }

void cVase::update(float dt) {
    cFillEffect::update(dt);
    if (!_isWarning) return;
    _warnT += dt;
    // Starts at 0, so the swelling sets in without a jump. Half a beat later, at 0.45 s, beat is
    // 1: the scale is 1.035 and the water is 0.6 of the way to _warnColor.
    const float beat = 0.5f - 0.5f * std::cos(_warnT / kWarnBeat * 2.f * 3.14159265f);  // 0 .. 1 .. 0
    const float s = 1.f + kWarnSwell * beat;
    node()->localScale = {s, s};
    if (_imgMain) _imgMain->color = Color::lerp(_calmWater, _warnColor, 0.25f + 0.35f * beat);
}

void cVase::setWarning(bool on) {
    // A repeated call must stop here: a second "on" would store the warm colours as the calm ones,
    // and an "off" with no "on" before it would write colours that were never saved.
    if (on == _isWarning) return;
    _isWarning = on;
    _warnT = 0.f;
    if (on) {
        if (_lbTimeCounter) _calmText = _lbTimeCounter->color;
        if (_imgMain) _calmWater = _imgMain->color;
        if (_lbTimeCounter) _lbTimeCounter->color = _warnColor;
        return;
    }
    node()->localScale = {1.f, 1.f};
    if (_lbTimeCounter) _lbTimeCounter->color = _calmText;
    if (_imgMain) _imgMain->color = _calmWater;
}

void cVase::playEffect(int currentRemain, int factorNum, int totalAmount, std::function<void()> cb) {
    _totalAmount = static_cast<float>(totalAmount);
    // A signed fraction of the whole: -15 seconds out of 60 gives -0.25. A total of 0 gives no
    // change instead of a division by zero.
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
