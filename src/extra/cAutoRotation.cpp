/*
 * Adds dt times m_speed to the node's rotation: 0.1 s at 300 turns it 30 degrees.
 */
#include "extra/cAutoRotation.h"

#include "platform/Node.h"

namespace posy {

void cAutoRotation::update(float dt) { node()->rotation += dt * m_speed; }

}  // namespace posy
