#pragma once
// The pulse shown while the hammer is chosen: the tint "_TintColor" of its material runs from _c1 to
// _c2 in _duration seconds and starts again, a sawtooth once a second with the initial values.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Material;

class cHammerChosenSignal : public Behaviour {
public:
    Image* _imgMain = nullptr;
    Material* _mat = nullptr;  // taken from _imgMain when the signal is created
    Color _c1{1.f, 1.f, 1.f, 0.2f};
    Color _c2 = Color::white();
    float _duration = 1.f;
    float _t = 0.f;

    void awake() override;
    void update(float dt) override;
};

}  // namespace posy
