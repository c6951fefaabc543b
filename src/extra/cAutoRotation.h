#pragma once
// Turns its object about the screen normal, m_speed degrees a second.
#include "platform/Behaviour.h"

namespace posy {

class cAutoRotation : public Behaviour {
public:
    float m_speed = 300.f;
    void update(float dt) override;
};

}  // namespace posy
