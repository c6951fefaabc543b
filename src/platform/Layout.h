#pragma once
// Layout groups place their active children in a row or a column while they are enabled. Children
// keep their anchors; the group sets their anchored positions. Switching a group off leaves every
// child where it was last placed.
//
// The engine's layout pass places a group's children again only when something the placement
// depends on has changed since the last one: a child added, removed, re-ordered, shown or hidden,
// a child's size, anchors, pivot, layout element or position (a child moved by hand goes back to its
// place), the group's own size or one of its settings. Otherwise the pass leaves the group alone.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace posy {

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A child with an enabled LayoutElement whose ignoreLayout is set is not placed; preferred sizes, when
// not negative, replace the child's own size in the layout (and are applied to it).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
};

class LayoutGroup : public Component {
public:
    float spacing = 0.f;
    float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
    ChildAlignment childAlignment = ChildAlignment::MiddleCenter;

    // Places the children now.
    void arrange();
    // The engine's layout pass: places the children when anything the placement depends on changed
    // since the last placement. True when the children were placed.
    bool arrangeIfChanged();
    // How many times the children were placed (by arrange or the layout pass).
    int arrangements() const { return arrangements_; }

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    // What one child's placement depends on, and where it was placed.
    struct ChildState {
        bool active = false;
        bool elementOn = false, ignore = false;
        float preferredWidth = 0, preferredHeight = 0;
        Vec2 sizeDelta, anchorMin, anchorMax, pivot, anchoredPosition;
        bool operator==(const ChildState& o) const;
    };
    struct GroupState {
        float spacing = 0, left = 0, right = 0, top = 0, bottom = 0;
        ChildAlignment alignment = ChildAlignment::MiddleCenter;
        Vec2 size, pivot;
        bool operator==(const GroupState& o) const;
    };
    GroupState groupState() const;
    static ChildState childState(const Node* child, const LayoutElement* element);
    void place();
    // Looks up the children and their layout elements again; true when they are others than before.
    bool lookUpChildren();
    unsigned long long structureVersion() const;

    bool horizontal_;
    int arrangements_ = 0;
    bool placed_ = false;  // the recorded state below is that of the last placement
    unsigned long long seenVersion_ = 0;
    std::vector<Node*> children_;                  // as last looked up
    std::vector<const LayoutElement*> elements_;  // each child's layout element, or null
    std::vector<ChildState> childStates_;
    GroupState groupState_;
};

class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(true) {}
};

// The first child is placed at the top.
class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(false) {}
};

}  // namespace posy
