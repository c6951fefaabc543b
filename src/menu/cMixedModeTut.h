#pragma once
// One step of the mixed-mode introduction: an arrow points at what to tap, the step's own button
// takes the tap, and its mark (if any) lights up when the step is chosen.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Button;
class Image;
class Node;

class cMixedModeTut : public Behaviour {
public:
    Node* _goArrow = nullptr;
    Image* _imgSelect = nullptr;  // may be absent
    Button* _btnMySelf = nullptr;
    int _indexColor = 0;  // the colour this step chooses

    // Marks the step chosen: hides the arrow, switches the button off, colours the mark.
    void select(Color color);
};

}  // namespace posy
