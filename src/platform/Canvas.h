#pragma once
// A node with a canvas starts a drawing group; groups are drawn by ascending sort order (ties in tree
// order) and hit-tested front to back.
#include "platform/Component.h"

namespace posy {

class Canvas : public Component {
public:
    Canvas() = default;
    explicit Canvas(int order) : sortOrder(order) {}
    int sortOrder = 0;
};

}  // namespace posy
