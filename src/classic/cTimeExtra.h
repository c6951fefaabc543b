#pragma once
// The raining cloud over the vase: it lights up and rains while the vase is being refilled, and
// stands pale and dry otherwise.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Animation;
class Image;
class ParticleSystem;

class cTimeExtra : public Behaviour {
public:
    Image* _imgCloud = nullptr;
    ParticleSystem* _rainGenerator = nullptr;
    Color _colorCloudDisable;
    Color _colorCloudEnable = Color::white();
    Animation* _animChangeColor = nullptr;

    void awake() override;
    void playAnim();
    void stopAnim();
};

}  // namespace posy
