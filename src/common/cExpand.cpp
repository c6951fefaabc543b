/*
 * Builds the explosion pool at awake, leaving it empty when the factory or the parent node is not
 * set.
 */
#include "common/cExpand.h"

#include "effects/cEffectExplose.h"
#include "platform/Node.h"

namespace posy {

void cExpand::awake() { createEffectItems(); }

void cExpand::createEffectItems() {
    _lstEffs.clear();
    if (!_prefabHit || !_tfEffPool) return;
    _lstEffs.reserve(kEffectPoolSize);
    for (int i = 0; i < kEffectPoolSize; ++i) {
        cEffectExplose* eff = _prefabHit(_tfEffPool);
        if (!eff) continue;
        Node* n = eff->node();
        n->setParent(_tfEffPool, false);
        // Takes off the node's own offset, so that it sits at its parent's origin whatever its
        // anchors are.
        n->anchoredPosition -= n->localPosition();
        n->localScale = {1.f, 1.f};
        n->setActive(false);
        _lstEffs.push_back(eff);
    }
}

}  // namespace posy
