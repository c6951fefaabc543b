#pragma once
// One emitter of the fireworks show.
//
// `m_ps` is the firework itself: a system that sends up one rocket per play. Every frame while the
// emitter is live the explosion watch compares the particle count with the count of the frame before:
// when it drops (the rocket has died) the bang is heard (stopped instead when the sound is off), the
// system is stopped, and after a pause of kPauseMin to kPauseMax seconds it plays again. A system
// whose count never drops never bangs.
//
// The look of the explosion is scene content: the bursts of `m_bursts` are fired where the rocket
// died, in a colour pair drawn from `m_colors`, and `m_ps_trail` follows the rocket on its way up.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class AudioSource;
class ParticleSystem;

class cFwItem : public Behaviour {
public:
    static constexpr float kPauseMin = 0.2f;
    static constexpr float kPauseMax = 0.6f;

    ParticleSystem* m_ps = nullptr;
    AudioSource* m_au_explose = nullptr;  // the bang
    AudioSource* m_au_trail = nullptr;    // set in the scene, not played
    int m_number_of_particles = 0;        // the particle count seen on the previous frame
    bool m_allow_play = false;            // the emitter is live

    // One part of the explosion: `count` particles emitted at once. A tinted part takes its start
    // colours from the drawn pair: from the outer colour up to `innerShare` of the way to the inner one.
    struct Burst {
        ParticleSystem* ps = nullptr;
        int count = 0;
        bool tinted = true;
        float innerShare = 1.f;
    };
    std::vector<Burst> m_bursts;
    // Colour pairs (inner, outer); one is drawn at random for each explosion.
    std::vector<std::pair<Color, Color>> m_colors;
    ParticleSystem* m_ps_trail = nullptr;

    void init();
    void update(float dt) override;
    double updateDueIn() const override { return m_allow_play && m_ps ? 0.0 : kNever; }

    // Explosions so far (the bangs heard or silenced).
    int explosions() const { return explosions_; }

private:
    void explode(Vec2 canvasPos);
    Routine playAgain();

    Vec2 rocket_;  // where the rocket was last seen, on the canvas
    int explosions_ = 0;
};

}  // namespace posy
