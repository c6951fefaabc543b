/*
 * Moves its node between two heights with a timer, swapping start and destination at each end.
 * _allowLoop chooses between moving and resting, and _countForward tells when a full rise and fall
 * is over.
 */
#include "tutorial/cArrow.h"

#include "platform/Node.h"

namespace posy {

void cArrow::awake() {
    if (!_rectMySelf) _rectMySelf = node();
}

void cArrow::start() {
    // Read once, so the arrow must be in place before start.
    _posStart = _rectMySelf->anchoredPosition;
    _posDes = {0.f, _posStart.y + _yFactor};
}

void cArrow::update(float dt) {
    if (_allowLoop) {
        _t += dt / _duration;
        // Clamped so that a long frame cannot overshoot the destination.
        const float k = _t < 0.f ? 0.f : _t > 1.f ? 1.f : _t;
        Vec2 pos = _posStart + (_posDes - _posStart) * k;
        if (_isForward && pos.y >= _posDes.y) {
            // Kept because _posDes is replaced before pos.y is set.
            const float y = _posDes.y;
            _t = 0.f;
            _posStart = _posDes;
            _countForward = 1;
            _posDes = {0.f, _posDes.y - _yFactor};
            _isForward = false;
            pos.y = y;
        } else if (!_isForward && pos.y <= _posDes.y) {
            const float y = _posDes.y;
            _t = 0.f;
            _posStart = _posDes;
            _countForward = 2;
            _posDes = {0.f, _posDes.y + _yFactor};
            _isForward = true;
            pos.y = y;
        }
        _rectMySelf->anchoredPosition = pos;
    } else {
        _tWait += dt;
        if (_tWait > _waitTimeLoop) {
            _tWait = 0.f;
            _allowLoop = true;
        }
    }
    // Only the end of a fall sets 2, so the rest comes at the bottom.
    if (_countForward == 2) {
        _countForward = 0;
        _allowLoop = false;
    }
}

}  // namespace posy
