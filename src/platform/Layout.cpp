/*
 * Places a group's children along one axis and aligns them on the other, recording what the
 * placement depended on. arrangeIfChanged() compares that record with the present state and calls
 * arrange() only on a difference. arrange() places first and records afterwards, so the positions
 * and sizes it wrote itself do not count as a change in the next pass.
 */
#include "platform/Layout.h"

#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"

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

bool LayoutGroup::ChildState::operator==(const ChildState& o) const {
    // Floats are compared exactly, so even the smallest difference leads to a new placement.
    return active == o.active && elementOn == o.elementOn && ignore == o.ignore && preferredWidth == o.preferredWidth &&
           preferredHeight == o.preferredHeight && sizeDelta == o.sizeDelta && anchorMin == o.anchorMin &&
           anchorMax == o.anchorMax && pivot == o.pivot && anchoredPosition == o.anchoredPosition;
}

bool LayoutGroup::GroupState::operator==(const GroupState& o) const {
    return spacing == o.spacing && left == o.left && right == o.right && top == o.top && bottom == o.bottom &&
           alignment == o.alignment && size == o.size && pivot == o.pivot;
}

LayoutGroup::GroupState LayoutGroup::groupState() const {
    return {spacing, paddingLeft, paddingRight, paddingTop, paddingBottom, childAlignment, node()->size(), node()->pivot};
}

LayoutGroup::ChildState LayoutGroup::childState(const Node* c, const LayoutElement* le) {
    ChildState s;
    s.active = c->activeSelf();
    // Without a layout element the defaults stay. An element that is added or removed is noticed
    // by lookUpChildren(), which compares the pointers.
    if (le) {
        s.elementOn = le->enabled;
        s.ignore = le->ignoreLayout;
        s.preferredWidth = le->preferredWidth;
        s.preferredHeight = le->preferredHeight;
    }
    s.sizeDelta = c->sizeDelta;
    s.anchorMin = c->anchorMin;
    s.anchorMax = c->anchorMax;
    s.pivot = c->pivot;
    s.anchoredPosition = c->anchoredPosition;
    return s;
}

unsigned long long LayoutGroup::structureVersion() const {
    const Scene* scene = node()->scene();
    return scene ? scene->structureVersion() : 0;
}

// Brings children_ and elements_ up to date with the tree and stores the version they belong to.
// Both lists have the same length afterwards, with null for a child without an element.
bool LayoutGroup::lookUpChildren() {
    bool changed = false;
    seenVersion_ = structureVersion();
    const std::vector<Node*>& now = node()->children();
    if (now != children_) {
        children_ = now;
        changed = true;
    }
    elements_.resize(children_.size(), nullptr);
    // The loop goes on after the first difference, because every entry of elements_ has to be
    // refreshed.
    for (size_t i = 0; i < children_.size(); ++i) {
        const LayoutElement* le = children_[i]->get<LayoutElement>();
        if (le != elements_[i]) changed = true;
        elements_[i] = le;
    }
    return changed;
}

bool LayoutGroup::arrangeIfChanged() {
    bool changed = !placed_;
    // The children and their layout elements can only be others after a change of the tree.
    if (!changed && seenVersion_ != structureVersion()) changed = lookUpChildren();
    if (!changed && !(groupState() == groupState_)) changed = true;
    for (size_t i = 0; !changed && i < children_.size(); ++i)
        if (!(childState(children_[i], elements_[i]) == childStates_[i])) changed = true;
    if (!changed) return false;
    arrange();
    return true;
}

void LayoutGroup::arrange() {
    ++arrangements_;
    // Has to run before the states are recorded: it changes sizeDelta and anchoredPosition, which
    // are both part of ChildState.
    place();
    // What this placement depended on, to tell a change from now on.
    lookUpChildren();
    childStates_.resize(children_.size());
    for (size_t i = 0; i < children_.size(); ++i) childStates_[i] = childState(children_[i], elements_[i]);
    groupState_ = groupState();
    placed_ = true;
}

// Collects the children that take part, adds up their lengths and the gaps, then walks a cursor
// along the main axis. In a row with an inner width of 400, no padding, spacing 10 and two
// children 100 wide, total is 210; centred, they start at 95 and 205.
void LayoutGroup::place() {
    Node* self = node();
    std::vector<Node*> items;
    for (Node* c : self->children()) {
        if (!c->activeSelf()) continue;
        auto* le = c->get<LayoutElement>();
        // A disabled element counts as no element at all: neither its ignoreLayout nor its
        // preferred sizes apply.
        if (le && le->enabled && le->ignoreLayout) continue;
        if (le && le->enabled) {
            // Preferred sizes are applied before the lengths are added up below, so total and the
            // cursor already use them.
            if (le->preferredWidth >= 0) c->sizeDelta.x = le->preferredWidth;
            if (le->preferredHeight >= 0) c->sizeDelta.y = le->preferredHeight;
        }
        items.push_back(c);
    }
    // Also keeps items.size() - 1 below from wrapping around, as the size is unsigned.
    if (items.empty()) return;
    const Vec2 box = self->size();
    const float innerW = box.x - paddingLeft - paddingRight;
    const float innerH = box.y - paddingTop - paddingBottom;
    float total = spacing * static_cast<float>(items.size() - 1);
    for (Node* c : items) total += horizontal_ ? c->size().x : c->size().y;
    const Rect box0 = self->rect();
    const float ax = alignX(childAlignment), ad = alignDown(childAlignment);
    // Children longer than the inner space give a negative remainder: with 200 inside and a total
    // of 300, centring starts 50 before the padding edge, while left or top alignment still starts
    // at it.
    float cursor = horizontal_ ? paddingLeft + (innerW - total) * ax : paddingTop + (innerH - total) * ad;
    for (Node* c : items) {
        const Vec2 s = c->size();
        float left, top;
        if (horizontal_) {
            left = cursor;
            // Across the main axis each child is aligned by its own size, so children of different
            // heights do not share a top edge unless ad is 0.
            top = paddingTop + (innerH - s.y) * ad;
            cursor += s.x + spacing;
        } else {
            top = cursor;
            left = paddingLeft + (innerW - s.x) * ax;
            cursor += s.y + spacing;
        }
        // The child keeps its anchors: only its anchored position changes.
        const Vec2 pivotAt{box0.x + left + c->pivot.x * s.x, box0.y + box0.h - top - (1.f - c->pivot.y) * s.y};
        // left and top count from the upper left corner, while y grows upwards, hence the
        // subtraction from the box's top edge in pivotAt. With the top edge at 50, top 10, height
        // 40 and pivot.y 0.5, the pivot goes to 20. Adding only the difference from the present
        // position moves a child already in place by nothing.
        c->anchoredPosition += pivotAt - c->localPosition();
    }
}

}  // namespace posy
