/*
 * Keeps a fixed pool of bursts and reuses hidden ones: start() fills it, explose() shows and
 * starts up to two, and a burst counts as free again once its node is inactive.
 */
#include "effects/cEffect.h"

#include "effects/cItemExplose.h"
#include "platform/Node.h"

namespace posy {

cEffect* cEffect::Self = nullptr;

void cEffect::awake() { Self = this; }

void cEffect::onDestroy() {
    // Another instance may have taken over Self in its awake(); that one must stay.
    if (Self == this) Self = nullptr;
}

void cEffect::start() {
    if (!_template || !m_tf_parent_grp_item_explose) return;
    Node* parent = m_tf_parent_grp_item_explose;
    for (int i = 0; i < kPoolSize; ++i) {
        cItemExplose* item = _template(parent);
        if (!item) continue;
        Node* n = item->node();
        n->setParent(parent, false);
        n->localScale = {1.f, 1.f};
        // Local position 0: the burst's pivot on the container's origin.
        n->anchoredPosition -= n->localPosition();
        n->setActive(false);
        m_lst_item_explose.push_back(item);
    }
}

void cEffect::explose(Vec2 pos1, Vec2 pos2, Vec2 size) {
    const Vec2 at[] = {pos1, pos2};
    int placed = 0;
    for (cItemExplose* item : m_lst_item_explose) {
        Node* n = item->node();
        if (n->activeSelf()) continue;
        n->anchoredPosition = at[placed];
        n->setActive(true);
        item->init(size);
        // Returning at the second burst also keeps placed within the two entries of at.
        if (++placed == 2) return;
    }
}

}  // namespace posy
