/*
 * Grows the flake frame by frame and launches the flying part at full size. beginScaling() starts
 * a round, update() turns elapsed time into scale and picks the tile, and the mover calls
 * beginScaling() again on landing. With no tile to freeze, the count rests until that call comes.
 */
#include "breakice/cSnowFlare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "breakice/cBreakIceQuest.h"
#include "breakice/cSnowFlareMove.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy {

// The flying part may still hang under a tile, so it is stopped and taken back before the next
// round.
void cSnowFlare::homeTheFlyingPart() {
    if (!_cSnowFlareMove) return;
    Node* f = _cSnowFlareMove->node();
    _cSnowFlareMove->_isMoving = false;
    f->setParent(node(), false);
    f->anchoredPosition = {};
    f->localScale = {1.f, 1.f};
    f->setActive(false);
}

void cSnowFlare::beginScaling() {
    _isScaling = true;
    _t = 0.f;
    // Growth and flight together fill the spawn interval: 12 - 0.9 leaves 11.1 s of growth.
    _timeScaling = (_cBreakIceQuest ? _cBreakIceQuest->_spawnTime : 12.f) - _timeMoving;
    node()->localScale = {0.f, 0.f};
    homeTheFlyingPart();
}

void cSnowFlare::showSeconds() {
    if (!_lbSeconds) return;
    const float s = node()->localScale.x;
    Node* n = _lbSeconds->node();
    n->setActive(_isScaling && s > 0.2f);
    if (!n->activeSelf()) return;
    // The inverse cancels the flake's own scale; the 0.2 threshold above keeps it below 5 and
    // rules out a division by zero.
    n->localScale = {1.f / s, 1.f / s};
    // Halfway through the growth 11.1 * 0.5 + 0.9 = 6.45 s are left, shown as 7.
    const float left = _timeScaling * (1.f - std::clamp(_t, 0.f, 1.f)) + _timeMoving;
    _lbSeconds->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void cSnowFlare::reset() {
    _t = 0.f;
    _isScaling = false;
    node()->localScale = {0.f, 0.f};
    homeTheFlyingPart();
}

void cSnowFlare::update(float dt) {
    if (_isScaling) {
        if (_t > _timeScaling || node()->localScale.x >= 1.f) {
            _t = 0.f;
            _isScaling = false;
            node()->localScale = {1.f, 1.f};
            Node* target = _cBreakIceQuest ? _cBreakIceQuest->getFrozenCell() : nullptr;
            // With no cell left to freeze there is nothing to fly to.
            if (target && _cSnowFlareMove) {
                _cSnowFlareMove->node()->setActive(true);
                _cSnowFlareMove->play(target);
            }
        } else {
            _t += _timeScaling > 0.f ? dt / _timeScaling : 1.f;
            const float s = std::clamp(_t, 0.f, 1.f);
            node()->localScale = {s, s};
        }
    }
    if (_cBreakIceQuest && _cBreakIceQuest->_stopSpawnIce) reset();
    showSeconds();
}

}  // namespace posy
