/*
 * Lends the pool's first idle item to a tile; playing it moves it out of the pool.
 */
#include "breakice/cBreakIceEffect.h"

#include "breakice/cBreakIceEffectItem.h"
#include "platform/Node.h"

namespace posy {

void cBreakIceEffect::play(vItem& tile) {
    if (!_tfParentBIEffect || _tfParentBIEffect->childCount() == 0) return;
    if (auto* item = _tfParentBIEffect->child(0)->get<cBreakIceEffectItem>()) item->play(tile);
}

}  // namespace posy
