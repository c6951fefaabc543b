#include "platform/Layout.h"

#include <vector>

#include "platform/Node.h"

namespace posy {

namespace {
float alignX(ChildAlignment a) {
    switch (a) {
        case ChildAlignment::UpperLeft: case ChildAlignment::MiddleLeft: case ChildAlignment::LowerLeft: return 0.f;
        case ChildAlignment::UpperRight: case ChildAlignment::MiddleRight: case ChildAlignment::LowerRight: return 1.f;
        default: return 0.5f;
    }
}
// 0 = top, 1 = bottom
float alignDown(ChildAlignment a) {
    switch (a) {
        case ChildAlignment::UpperLeft: case ChildAlignment::UpperCenter: case ChildAlignment::UpperRight: return 0.f;
        case ChildAlignment::LowerLeft: case ChildAlignment::LowerCenter: case ChildAlignment::LowerRight: return 1.f;
        default: return 0.5f;
    }
}
}  // namespace

void LayoutGroup::arrange() {
    Node* self = node();
    std::vector<Node*> items;
    for (Node* c : self->children()) {
        if (!c->activeSelf()) continue;
        auto* le = c->get<LayoutElement>();
        if (le && le->enabled && le->ignoreLayout) continue;
        if (le && le->enabled) {
            if (le->preferredWidth >= 0) c->sizeDelta.x = le->preferredWidth;
            if (le->preferredHeight >= 0) c->sizeDelta.y = le->preferredHeight;
        }
        items.push_back(c);
    }
    if (items.empty()) return;
    const Vec2 box = self->size();
    const float innerW = box.x - paddingLeft - paddingRight;
    const float innerH = box.y - paddingTop - paddingBottom;
    float total = spacing * static_cast<float>(items.size() - 1);
    for (Node* c : items) total += horizontal_ ? c->size().x : c->size().y;
    const Rect box0 = self->rect();
    const float ax = alignX(childAlignment), ad = alignDown(childAlignment);
    float cursor = horizontal_ ? paddingLeft + (innerW - total) * ax : paddingTop + (innerH - total) * ad;
    for (Node* c : items) {
        const Vec2 s = c->size();
        float left, top;
        if (horizontal_) {
            left = cursor;
            top = paddingTop + (innerH - s.y) * ad;
            cursor += s.x + spacing;
        } else {
            top = cursor;
            left = paddingLeft + (innerW - s.x) * ax;
            cursor += s.y + spacing;
        }
        // The child keeps its anchors: only its anchored position changes.
        const Vec2 pivotAt{box0.x + left + c->pivot.x * s.x, box0.y + box0.h - top - (1.f - c->pivot.y) * s.y};
        c->anchoredPosition += pivotAt - c->localPosition();
    }
}

}  // namespace posy
