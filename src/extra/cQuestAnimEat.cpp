/*
 * Carries a picture in a straight line to its target, then detaches and hides it. move() makes it
 * a child of the target and notes the start and the way to go; update() runs one clock for
 * position and one for scale, and on landing reports to questMoveDone().
 */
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
    // A flight sent again while still under way keeps its time: only a landing starts the clock anew.
    _rectMySelf->setParent(target, true);
    _rectMySelf->localScale = {1.2f, 1.2f};
    _rectMySelf->setActive(true);
    _start = _rectMySelf->anchoredPosition;
    // As a child of the target the picture heads for the origin: from (40, -20) the way is (-40,
    // 20).
    _difference = Vec2{} - _start;
}

void cQuestAnimEat::update(float dt) {
    if (!_isMove) return;
    _tScale += dt / _durationScale;
    // Halfway through the scale clock, at 0.25 s, this gives 1.1; the clamp holds it at 1.2
    // afterwards.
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
