#pragma once
// Layout groups place their active children in a row or a column every frame while they are enabled.
// Children keep their anchors; the group sets their anchored positions. Switching a group off leaves
// every child where it was last placed.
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

    // Places the children now (the engine calls this in its layout pass).
    void arrange();

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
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
