/*
 * Blends the flying part's offset from the target tile down to zero, then shows the flake and
 * restarts its count.
 */
#include "breakice/cSnowFlareMove.h"

#include "breakice/cSnowFlare.h"
#include "platform/Node.h"

namespace posy {

void cSnowFlareMove::play(Node* target) {
    Node* n = node();
    n->setParent(target, true);
    n->localScale = {1.f, 1.f};
    _t = 0.f;
    _isMoving = true;
    // Read after the reparenting: the offset is now relative to the tile, so zero is its centre.
    _startPos = n->anchoredPosition;
    // Hidden only once the flying part has left it, or both would vanish.
    if (_cSnowFlare) _cSnowFlare->node()->setActive(false);
}

void cSnowFlareMove::update(float dt) {
    if (!_isMoving) return;
    _t += dt / _timeMoving;
    const Vec2 pos = Vec2::lerp(_startPos, Vec2{}, _t);
    if (_t > _timeMoving || (pos.x == 0.f && pos.y == 0.f)) {
        _t = 0.f;
        _isMoving = false;
        if (_cSnowFlare) {
            _cSnowFlare->node()->setActive(true);
            _cSnowFlare->beginScaling();
        }
        return;
    }
    node()->anchoredPosition = pos;
}

}  // namespace posy
