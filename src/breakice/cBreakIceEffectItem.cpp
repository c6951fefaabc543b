/*
 * Moves an effect item onto a tile, plays its sound if allowed, and after kSeconds hands it back
 * to its owner's pool.
 */
#include "breakice/cBreakIceEffectItem.h"

#include "board/vItem.h"
#include "breakice/cBreakIceEffect.h"
#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "player/cSound.h"

namespace posy {

void cBreakIceEffectItem::awake() {
    if (!_au) _au = node()->get<AudioSource>();
}

void cBreakIceEffectItem::play(vItem& tile) {
    if (!_au) _au = node()->get<AudioSource>();
    Node* n = node();
    // The item leaves the pool here, so a break on another tile meanwhile picks a different one.
    n->setParent(tile.node(), false);
    n->anchoredPosition = {};
    n->localScale = {1.f, 1.f};
    n->setActive(true);
    if (cSound::Self && _au) {
        if (!cSound::Self->IsSoundOff()) {
            _au->play();
        } else {
            _au->stop();
        }
    }
    // A pending return is dropped first, so a replayed item gets its full second.
    cancelInvoke(kBack);
    invoke(kBack, kSeconds, [this] { back(); });
}

void cBreakIceEffectItem::back() {
    Node* n = node();
    if (_cBreakIceEffect && _cBreakIceEffect->_tfParentBIEffect) n->setParent(_cBreakIceEffect->_tfParentBIEffect, false);
    n->setActive(false);
}

}  // namespace posy
