#pragma once
// One pooled explosion of the level clear: a flash of hot dots (hit), sparks that fly out and fall
// (spark), and a ring of light that swells and fades (shockwave). Its three particle systems play
// from the start whenever the explosion's node is shown.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
class ParticleSystem;
struct Sprite;

class cEffectExplose : public Behaviour {
public:
    ParticleSystem* _hit = nullptr;
    ParticleSystem* _spark = nullptr;
    ParticleSystem* _shockwave = nullptr;

    // Moves the explosion under parent at its centre, at scale one, hidden until it is set off, and
    // gives the three systems the start colour c.
    void setup(Node* parent, Color c);
};

struct ExploseSprites {
    const Sprite* hit = nullptr;        // soft round dot
    const Sprite* spark = nullptr;      // small bright star
    const Sprite* shockwave = nullptr;  // soft disc of light
};

// The default explosion under parent: a node with the three systems on children of their own, hidden.
cEffectExplose* buildEffectExplose(Node* parent, const ExploseSprites& sprites);

}  // namespace posy
