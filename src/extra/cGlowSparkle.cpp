/*
 * Advances a tint blend by dt / _duration, which must not be zero; at 0.3 a cycle lasts about 0.09
 * s.
 */
#include "extra/cGlowSparkle.h"

#include "platform/Material.h"

namespace posy {

void cGlowSparkle::update(float dt) {
    const float t = _t + dt / _duration;
    _t = t > _duration ? 0.f : t;
    if (_mat) _mat->setColor("_TintColor", Color::lerp(_c1, _c2, _t));
}

}  // namespace posy
