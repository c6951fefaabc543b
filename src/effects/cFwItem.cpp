/*
 * Watches the rocket's particle count and turns a drop into an explosion: update() stores the
 * rocket's place and the count, explode() fires the bursts there, and playAgain() restarts the
 * system after a pause.
 */
#include "effects/cFwItem.h"

#include "platform/AudioSource.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "player/cSound.h"

namespace posy {

void cFwItem::init() { m_allow_play = true; }

void cFwItem::update(float) {
    if (!m_allow_play || !m_ps) return;
    const int n = m_ps->particleCount();
    // Kept from frame to frame, because at the drop to 0 there is no particle left to ask for its
    // position.
    if (n > 0) rocket_ = m_ps->simulationToCanvas().apply(m_ps->particles().front().position);
    if (m_ps_trail) {
        if (n > 0) {
            m_ps_trail->node()->setWorldPosition(rocket_);
            m_ps_trail->play();
        } else {
            m_ps_trail->stop();
        }
    }
    // A count going from 1 to 0 triggers this once; the next frame compares 0 with 0.
    if (n < m_number_of_particles) {
        if (m_au_explose) {
            if (cSound::Self && cSound::Self->_isSoundOff)
                m_au_explose->stop();
            else
                m_au_explose->play();
        }
        m_ps->stop();
        explode(rocket_);
        startRoutine(playAgain());
    }
    m_number_of_particles = n;
}

void cFwItem::explode(Vec2 canvasPos) {
    ++explosions_;
    std::pair<Color, Color> colors{Color::white(), Color::white()};
    if (!m_colors.empty()) colors = m_colors[static_cast<size_t>(Random::range(0, static_cast<int>(m_colors.size())))];
    for (const Burst& b : m_bursts) {
        if (!b.ps) continue;
        b.ps->node()->setWorldPosition(canvasPos);
        if (b.tinted) {
            b.ps->startColor = colors.second;
            // With innerShare 0.5 the second start colour lies halfway between outer and inner;
            // with 0 both are the outer colour.
            b.ps->startColor2 = Color::lerp(colors.second, colors.first, b.innerShare);
        }
        b.ps->emit(b.count);
    }
}

Routine cFwItem::playAgain() {
    co_await seconds(Random::range(kPauseMin, kPauseMax));
    m_ps->play();
}

}  // namespace posy
