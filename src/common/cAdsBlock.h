#pragma once
// A short cool-down cover laid over an advert button: each time it is shown it starts full, empties
// over _timeBlock seconds and then hides itself.
#include "platform/Behaviour.h"

namespace posy {

class Image;

class cAdsBlock : public Behaviour {
public:
    Image* _imgTimer = nullptr;
    float _timeBlock = 5.f;
    float _counter = 0.f;

    void awake() override;
    void update(float dt) override;
};

}  // namespace posy
