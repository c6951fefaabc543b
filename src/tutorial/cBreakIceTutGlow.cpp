/*
 * Passes each touch to hitIce, if a tutorial is set.
 */
#include "tutorial/cBreakIceTutGlow.h"

#include "tutorial/cBreakIceTut.h"

namespace posy {

void cBreakIceTutGlow::touchedIce(Node* ice) {
    if (_cBreakIceTut) _cBreakIceTut->hitIce(ice);
}

}  // namespace posy
