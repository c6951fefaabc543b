#pragma once
// A picture on a node's rectangle, tinted by its colour, optionally filled only in part.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace posy {

class Material;

enum class FillMethod {
    None,        // the whole picture
    Horizontal,  // origin 0: from the left, 1: from the right
    Vertical,    // origin 0: from the bottom, 1: from the top
    Radial360,   // origin 0: bottom, 1: right, 2: top, 3: left; clockwise unless fillClockwise is false
};

class Image : public Component {
public:
    Image() = default;
    explicit Image(const Sprite* s, Color c = Color::white()) : sprite(s), color(c) {}

    const Sprite* sprite = nullptr;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool raycastTarget = true;
    bool preserveAspect = false;
    Material* material = nullptr;

    void setSprite(const Sprite* s) { sprite = s; }
    // Resizes the node to the sprite's native size.
    void setNativeSize() {
        if (!sprite || !node()) return;
        Node* n = node();
        const Rect pr = n->parentRect();
        n->sizeDelta = {sprite->nativeSize.x - (n->anchorMax.x - n->anchorMin.x) * pr.w,
                        sprite->nativeSize.y - (n->anchorMax.y - n->anchorMin.y) * pr.h};
    }
};

}  // namespace posy
