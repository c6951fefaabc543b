/*
 * Moves a node in a straight line to anchored position zero, one step per update(), then
 * re-parents and hides it; play() records the path and raises _isMove, which update() lowers on
 * arrival.
 */
#include "common/cPanelQuestIntroItem.h"

#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

void cPanelQuestIntroItem::awake() {
    if (!_rectMySelf) _rectMySelf = node();
}

void cPanelQuestIntroItem::play(Node* parent, Image* target) {
    if (!_rectMySelf) _rectMySelf = node();
    _parent = parent;
    _target = target;
    _isMove = true;
    _rectMySelf->anchorMin = {0.5f, 0.5f};
    _rectMySelf->anchorMax = {0.5f, 0.5f};
    _start = _rectMySelf->anchoredPosition;
    // The flight ends at zero, so a start of (200, -100) gives (-200, 100).
    _difference = Vec2{} - _start;
}

void cPanelQuestIntroItem::update(float dt) {
    if (!_isMove) return;
    if (_t <= _duration) {
        _t += dt;
        _percent = _t / _duration;
        _rectMySelf->anchoredPosition = _start + _difference * _percent;
        return;
    }
    // play() does not reset _t, so it is cleared here for the next flight.
    _t = 0.f;
    _isMove = false;
    if (_parent) _rectMySelf->setParent(_parent, true);
    _rectMySelf->localScale = {1.f, 1.f};
    if (_target) _target->enabled = true;
    _rectMySelf->setActive(false);
}

}  // namespace posy
