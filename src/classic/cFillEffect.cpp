/*
 * Blends a picture's fill and a number linearly over time. begin stores the start and end of both,
 * and update moves them each frame until onEnd and the callback have run.
 */
#include "classic/cFillEffect.h"

#include <algorithm>

#include "platform/Image.h"

namespace posy {

void cFillEffect::begin(int startRemain, int endRemain, float fillChange, std::function<void()> cb) {
    _cb = std::move(cb);
    _isPlay = true;
    _t = 0.f;  // a new effect over a running one starts from the beginning
    _startRemain = startRemain;
    _endRemain = endRemain;
    _startFillAmount = _imgMain ? _imgMain->fillAmount : 0.f;
    _endFillAmount = std::max(0.f, _startFillAmount + fillChange);
}

void cFillEffect::update(float dt) {
    if (!_isPlay) return;
    _t += dt / _duration;
    const float k = std::clamp(_t, 0.f, 1.f);
    const float fill = _startFillAmount + (_endFillAmount - _startFillAmount) * k;
    const int value = static_cast<int>(static_cast<float>(_startRemain) + static_cast<float>(_endRemain - _startRemain) * k);
    if (_t > _duration) {
        _isPlay = false;
        _t = 0.f;
        onEnd();
        if (_cb) {
            // Called through a copy because the callback may call begin, which replaces _cb while
            // it would still be running.
            const auto cb = _cb;
            cb();
        }
    }
    if (_imgMain) _imgMain->fillAmount = std::min(fill, 1.f);  // never more than full on screen
    showValue(value);
}

}  // namespace posy
