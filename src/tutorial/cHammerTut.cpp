/*
 * Starts the swing and times its end with invoke, so the tutorial is told even without an
 * animation.
 */
#include "tutorial/cHammerTut.h"

#include "platform/Animation.h"
#include "tutorial/cBreakIceTut.h"

namespace posy {

void cHammerTut::play() {
    if (_animRotate) _animRotate->play();
    invoke(kRotateDone, kSwingSeconds, [this] { animRotateDone(); });
}

void cHammerTut::animRotateDone() {
    if (_cBreakIceTut) _cBreakIceTut->clickStep2();
}

}  // namespace posy
