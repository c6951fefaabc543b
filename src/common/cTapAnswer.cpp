/*
 * Shows a line of text and shakes the tapped node on two separate clocks, which answer() starts
 * and update() advances until _shaking is null and _goLine is inactive.
 */
#include "common/cTapAnswer.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy {

namespace {
const std::string kNoLine;
constexpr float kPi = 3.14159265f;
}  // namespace

void cTapAnswer::awake() {
    if (_imgLine) _lineAlpha = _imgLine->color.a;
    if (_goLine) _goLine->setActive(false);
}

void cTapAnswer::answer(Node* tapped, const std::string& line, float seconds) {
    // The node goes back to rest before its position is read; a second tap in mid-shake would
    // otherwise record the displaced position as _rest.
    stopShake();
    if (tapped) {
        _shaking = tapped;
        _rest = tapped->anchoredPosition;
        _shakeT = 0.f;
    }
    if (_lbLine) _lbLine->text = line;
    if (_goLine) _goLine->setActive(true);
    _lineT = 0.f;
    _lineFor = seconds;
    setAlpha(1.f);
}

void cTapAnswer::setAlpha(float a) {
    if (_imgLine) _imgLine->color.a = a * _lineAlpha;
    if (_lbLine) _lbLine->color.a = a;
}

void cTapAnswer::stopShake() {
    if (_shaking) _shaking->anchoredPosition = _rest;
    _shaking = nullptr;
}

void cTapAnswer::update(float dt) {
    if (_shaking) {
        _shakeT += dt;
        if (_shakeT >= kShakeSeconds) {
            stopShake();
        } else {
            const float k = _shakeT / kShakeSeconds;
            // The swing shrinks to nothing as k nears 1: at 0.0225 s k is 0.0625, the sine is 1
            // and dx is 14 * 0.9375, about 13.1.
            const float dx = kShakeWidth * (1.f - k) * std::sin(k * kShakeTurns * 2.f * kPi);
            _shaking->anchoredPosition = {_rest.x + dx, _rest.y};
        }
    }
    if (!showing()) return;
    _lineT += dt;
    if (_lineT >= _lineFor) {
        _goLine->setActive(false);
        return;
    }
    // A line of 2.4 s keeps full alpha until 2.1 s; at 2.25 s it has 0.15 / 0.3 = 0.5.
    setAlpha(std::clamp((_lineFor - _lineT) / kFadeSeconds, 0.f, 1.f));
}

bool cTapAnswer::showing() const { return _goLine && _goLine->activeSelf(); }

const std::string& cTapAnswer::line() const { return showing() && _lbLine ? _lbLine->text : kNoLine; }

}  // namespace posy
