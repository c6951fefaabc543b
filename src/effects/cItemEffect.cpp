/*
 * Drives one star with two tweens of equal length on the same node, one for position and one for
 * alpha; the end of the fade alone reports to the owning burst.
 */
#include "effects/cItemEffect.h"

#include "effects/cItemExplose.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

void cItemEffect::awake() {
    m_rect = node();
    m_img = node()->get<Image>();
    m_size_delta = node()->sizeDelta;
}

void cItemEffect::auto_move(cItemExplose* c_item_explose, Vec2 anchor_pos_to, float time) {
    m_c_item_explose = c_item_explose;
    m_tw_auto_move = Tween::value(m_rect, m_rect->anchoredPosition, anchor_pos_to, time)
                         .setName("auto_move")
                         .setOnUpdate([this](Vec2 v) { auto_move_u(v); })
                         .setOnComplete([this] { auto_move_c(); });
    // An earlier fade leaves the alpha at 0, so a reused star is made opaque first.
    if (m_img) m_img->color.a = 1.f;
    m_tw_auto_fade = Tween::value(m_rect, 1.f, 0.f, time)
                         .setName("auto_fade")
                         .setOnUpdate([this](float a) { auto_fade_u(a); })
                         .setOnComplete([this] { auto_fade_c(); });
}

void cItemEffect::auto_move_u(Vec2 pos) { m_rect->anchoredPosition = pos; }

void cItemEffect::auto_move_c() {}

void cItemEffect::auto_fade_u(float alpha) {
    if (m_img) m_img->color.a = alpha;
}

void cItemEffect::auto_fade_c() {
    // Cancelling by node before the report drops a move still running, so it cannot write
    // positions once the burst has been told.
    Tween::cancel(m_rect);
    if (m_c_item_explose) m_c_item_explose->finish_effect();
}

}  // namespace posy
