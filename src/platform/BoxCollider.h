#pragma once
// A trigger box on a node. The engine checks every pair of active colliders once per frame and tells
// the behaviours on both nodes when two boxes start to overlap (onTriggerEnter, once per contact).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace posy {

class BoxCollider : public Component {
public:
    Vec2 size{100.f, 100.f};  // in the node's own space
    Vec2 offset{0.f, 0.f};    // centre of the box relative to the pivot
    bool isTrigger = true;

    // Axis-aligned bounds of the box on the canvas.
    Rect worldBounds() const {
        const Affine m = node()->worldMatrix();
        const Vec2 h = size * 0.5f;
        const Vec2 pts[4] = {m.apply(offset + Vec2{-h.x, -h.y}), m.apply(offset + Vec2{h.x, -h.y}),
                             m.apply(offset + Vec2{-h.x, h.y}), m.apply(offset + Vec2{h.x, h.y})};
        Rect r{pts[0].x, pts[0].y, 0, 0};
        float x1 = pts[0].x, y1 = pts[0].y;
        for (const Vec2& p : pts) {
            r.x = p.x < r.x ? p.x : r.x;
            r.y = p.y < r.y ? p.y : r.y;
            x1 = p.x > x1 ? p.x : x1;
            y1 = p.y > y1 ? p.y : y1;
        }
        r.w = x1 - r.x;
        r.h = y1 - r.y;
        return r;
    }
};

}  // namespace posy
