/*
 * Carries one picture between two tiles: init hides both tiles' pictures, play attaches the item
 * to the end tile, and update moves it to that tile's anchor and reports to the owner.
 */
#include "breakice/cBreakIceShuffleItem.h"

#include <algorithm>

#include "breakice/cBreakIceShuffle.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

void cBreakIceShuffleItem::init(cBreakIceShuffle& owner, const Sprite* img, Image* parentBegin, Image* parentEnd) {
    _cBreakIceShuffle = &owner;
    _parentBegin = parentBegin;
    _parentEnd = parentEnd;
    if (_imgMain) _imgMain->setSprite(img);
    Node* n = node();
    n->setParent(parentBegin->node(), false);
    n->anchoredPosition = {};
    n->localScale = {1.f, 1.f};
    n->sizeDelta = parentBegin->node()->size();
    parentBegin->enabled = false;
    parentEnd->enabled = false;
    n->setActive(false);
}

void cBreakIceShuffleItem::play() {
    Node* n = node();
    n->setActive(true);
    // Keeping the world position turns the start tile's place into an offset from the end tile,
    // which update then shrinks to zero.
    n->setParent(_parentEnd->node(), true);
    n->localScale = {1.f, 1.f};
    n->sizeDelta = _parentEnd->node()->size();
    _beginPos = n->anchoredPosition;
    _isShuffle = true;
    _t = 0.f;
}

void cBreakIceShuffleItem::update(float dt) {
    if (_cBreakIceShuffle && _cBreakIceShuffle->_isStopGame) {
        _isShuffle = false;
        node()->setActive(false);
        return;
    }
    if (!_isShuffle) return;
    _t += dt / _duration;
    // From an offset of {200, 0}, a _t of 0.25 gives {150, 0}; the clamp stops a long frame from
    // overshooting.
    const Vec2 pos = Vec2::lerp(_beginPos, Vec2{}, std::clamp(_t, 0.f, 1.f));
    node()->anchoredPosition = pos;
    if (_t >= _duration || (pos.x == 0.f && pos.y == 0.f)) {
        _t = 0.f;
        _isShuffle = false;
        if (_parentBegin) _parentBegin->enabled = true;
        if (_parentEnd) _parentEnd->enabled = true;
        // Reported last, because the owner may deal again within this call and init this very
        // item.
        if (_cBreakIceShuffle) _cBreakIceShuffle->doneShuffle(*this);
    }
}

}  // namespace posy
