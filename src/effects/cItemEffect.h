#pragma once
// One star of a match burst: it flies from the burst's centre to a target while fading out.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace posy {

class Image;
class Node;
class cItemExplose;

class cItemEffect : public Behaviour {
public:
    Node* m_rect = nullptr;
    Image* m_img = nullptr;
    Vec2 m_size_delta;                        // the star's own size, recorded when it is created
    cItemExplose* m_c_item_explose = nullptr;  // the burst it belongs to

    // The star's two tweens: "auto_move" (position) and "auto_fade" (alpha).
    TweenHandle m_tw_auto_move;
    TweenHandle m_tw_auto_fade;

    // Takes the rectangle, the image and the size of its node. Build the node complete (size, image)
    // before adding this component.
    void awake() override;

    // Moves from the current anchored position to anchor_pos_to over `time` while the alpha goes
    // from 1 to 0; when the fade ends the owner is told through finish_effect().
    void auto_move(cItemExplose* c_item_explose, Vec2 anchor_pos_to, float time);

    void auto_move_u(Vec2 pos);
    void auto_move_c();
    void auto_fade_u(float alpha);
    void auto_fade_c();
};

}  // namespace posy
