#pragma once
// A glint: the material's "_TintColor" runs from _c1 towards _c2 and starts again. The blend goes up
// to the fraction _duration of the way (0.3 with the initial value) before it restarts.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Material;

class cGlowSparkle : public Behaviour {
public:
    Material* _mat = nullptr;
    Color _c1 = Color::white();
    Color _c2 = Color::white();
    float _duration = 0.3f;
    float _t = 0.f;
    void update(float dt) override;
};

}  // namespace posy
