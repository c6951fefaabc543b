/*
 * Sends a group of stars outward together and hides the group once they are all counted back.
 * init() zeroes m_count and starts each star through auto_move(), handing over the burst itself;
 * finish_effect() adds one per finished star and compares the count with the list size.
 * buildBurst() puts together the node, its star children and the component, and fills in the two
 * members that init() works on.
 */
#include "effects/cItemExplose.h"

#include <string>

#include "effects/cItemEffect.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace posy {

void cItemExplose::awake() {
    if (!m_rect) m_rect = node();
}

void cItemExplose::start() { init(kFirstRunSize); }

void cItemExplose::init(Vec2 size) {
    m_rect->sizeDelta = size;
    m_count = 0;
    for (cItemEffect* star : m_lst_img_sao) {
        if (!star || !star->m_rect) continue;
        Tween::cancel(star->m_rect);
        star->m_rect->anchoredPosition = {0.f, 0.f};
        star->m_rect->sizeDelta = star->m_size_delta;
        // Targets are offsets from the centre, so a width of 100 gives x between -50 and 50.
        const float x = Random::range(-size.x / 2.f, size.x / 2.f);
        const float y = Random::range(-size.y / 2.f, size.y / 2.f);
        star->auto_move(this, {x, y}, kRunTime);
    }
}

void cItemExplose::finish_effect() {
    m_count += 1;
    if (m_count == static_cast<int>(m_lst_img_sao.size())) node()->setActive(false);
}

cItemExplose* buildBurst(Node* parent, const Sprite* star, int stars) {
    static constexpr Color kTints[] = {Color::hex(0xFFD54F), Color::hex(0xFFF8E1), Color::hex(0xFFB300),
                                       Color::hex(0xFFFFFF)};
    static constexpr float kStarSizes[] = {30.f, 24.f, 34.f, 27.f};
    Node* burst = parent->createChild("ItemExplose");
    burst->sizeDelta = cItemExplose::kFirstRunSize;
    std::vector<cItemEffect*> sao;
    for (int i = 0; i < stars; ++i) {
        Node* n = burst->createChild("Sao" + std::to_string(i));
        // Sizes and tints repeat every four stars: star 5 takes entry 1, 24 px, and is turned by
        // 225 degrees.
        const float side = kStarSizes[i % 4];
        n->sizeDelta = {side, side};
        n->rotation = 45.f * static_cast<float>(i);
        auto* img = n->add<Image>(star, kTints[i % 4]);
        img->raycastTarget = false;
        sao.push_back(n->add<cItemEffect>());
    }
    auto* item = burst->add<cItemExplose>();
    item->m_rect = burst;
    item->m_lst_img_sao = std::move(sao);
    return item;
}

}  // namespace posy
