/*
 * Puts one step of the mixed-mode introduction into its chosen state, passing over parts that are
 * not set.
 */
#include "menu/cMixedModeTut.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

void cMixedModeTut::select(Color color) {
    if (_goArrow) _goArrow->setActive(false);
    if (_btnMySelf) _btnMySelf->interactable = false;
    if (_imgSelect) _imgSelect->color = color;
}

}  // namespace posy
