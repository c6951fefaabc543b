/*
 * Puts the hammer on a tile and lets a timer, not the end of the animation, trigger the break.
 */
#include "breakice/cHammer.h"

#include "board/vItem.h"
#include "breakice/cBreakIce.h"
#include "platform/Animation.h"
#include "platform/Node.h"

namespace posy {

void cHammer::play(vItem& tile) {
    // Read again when the timer fires, so the tile must outlive the swing.
    _hitItem2D = &tile;
    node()->setWorldPosition(tile.node()->worldPosition());
    if (_animRotate) _animRotate->play();
    invoke(kRotateDone, kSwingSeconds, [this] { animRotateDone(); });
}

void cHammer::animRotateDone() {
    if (_cBreakIce && _hitItem2D) _cBreakIce->hitIceUseHammer(*_hitItem2D);
}

}  // namespace posy
