#include "extra/cQuestAnimEat.h"

#include <algorithm>

#include "extra/cExtraQuest.h"
#include "platform/Node.h"

namespace posy {

void cQuestAnimEat::awake() {
    if (!_rectMySelf) _rectMySelf = node();
}

void cQuestAnimEat::move(Node* target) {
    if (!_rectMySelf) _rectMySelf = node();
    _target = target;
    _isMove = true;
    // A flight always runs whole, even when it takes over from one still under way.
    _t = 0.f;
    _tScale = 0.f;
    _rectMySelf->setParent(target, true);
    _rectMySelf->localScale = {1.2f, 1.2f};
    _rectMySelf->setActive(true);
    _start = _rectMySelf->anchoredPosition;
    _difference = Vec2{} - _start;
}

void cQuestAnimEat::update(float dt) {
    if (!_isMove) return;
    _tScale += dt / _durationScale;
    const float s = 1.f + 0.2f * std::clamp(_tScale, 0.f, 1.f);
    _rectMySelf->localScale = {s, s};
    if (_t <= _duration) {
        _t += dt;
        _percent = _t / _duration;
        _rectMySelf->anchoredPosition = _start + _difference * _percent;
        return;
    }
    _t = 0.f;
    _tScale = 0.f;
    _isMove = false;
    _rectMySelf->setParent(nullptr, true);
    _rectMySelf->localScale = {1.f, 1.f};
    _rectMySelf->setActive(false);
    if (_cQuests) _cQuests->questMoveDone(_target);
}

}  // namespace posy
