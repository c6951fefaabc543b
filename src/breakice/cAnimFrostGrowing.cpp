/*
 * Moves the single frost node under a tile to play and back to its home parent when done;
 * _rectMySelf is the node moved, or the component's own node when it is null.
 */
#include "breakice/cAnimFrostGrowing.h"

#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy {

void cAnimFrostGrowing::play(Node* tile, Vec2 cellSize) {
    Node* n = _rectMySelf ? _rectMySelf : node();
    n->setParent(tile, false);
    // Anchors, offset, scale and size are set after the re-parenting, relative to the new tile.
    n->anchorMin = {0.5f, 0.5f};
    n->anchorMax = {0.5f, 0.5f};
    n->anchoredPosition = {};
    n->localScale = {1.f, 1.f};
    n->sizeDelta = cellSize;
    n->setActive(true);
    if (_psSmoke) _psSmoke->play();
}

void cAnimFrostGrowing::done() {
    Node* n = _rectMySelf ? _rectMySelf : node();
    if (_psSmoke) _psSmoke->stop();
    n->setParent(_tfParent, false);
    n->setActive(false);
}

}  // namespace posy
