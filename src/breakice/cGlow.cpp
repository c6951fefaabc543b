/*
 * Passes touched ice on to the controller; either method does nothing while its pointer is unset.
 */
#include "breakice/cGlow.h"

#include "breakice/cBreakIce.h"
#include "platform/BoxCollider.h"

namespace posy {

void cGlow::setupCollider(float size) {
    if (_collider) _collider->size = {size, size};
}

void cGlow::touchedIce(Node* ice) {
    if (_cBreakIce) _cBreakIce->hitIce(ice);
}

}  // namespace posy
