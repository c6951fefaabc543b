/*
 * Switches the cloud between two looks by setting its colour, its rain and its colour animation
 * together. awake picks the idle look, so the cloud stays pale and dry until playAnim is called.
 */
#include "classic/cTimeExtra.h"

#include "platform/Animation.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy {

void cTimeExtra::awake() { stopAnim(); }

void cTimeExtra::playAnim() {
    if (_imgCloud) _imgCloud->color = _colorCloudEnable;
    if (_rainGenerator) _rainGenerator->node()->setActive(true);
    if (_animChangeColor) _animChangeColor->play();
}

void cTimeExtra::stopAnim() {
    if (_imgCloud) _imgCloud->color = _colorCloudDisable;
    if (_animChangeColor) _animChangeColor->stop();
    if (_rainGenerator) _rainGenerator->node()->setActive(false);
}

}  // namespace posy
