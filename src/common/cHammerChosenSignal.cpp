/*
 * Fades the tint of the image's material between two colours over and over, using the material
 * fetched once at awake.
 */
#include "common/cHammerChosenSignal.h"

#include <algorithm>

#include "platform/Image.h"
#include "platform/Material.h"

namespace posy {

void cHammerChosenSignal::awake() {
    if (_imgMain) _mat = _imgMain->material;
}

void cHammerChosenSignal::update(float dt) {
    _t += dt / _duration;
    if (_t > _duration) _t = 0.f;
    if (_mat) _mat->setColor("_TintColor", Color::lerp(_c1, _c2, std::clamp(_t, 0.f, 1.f)));
}

}  // namespace posy
