#pragma once
// The ice-breaking effect: a pooled item plays on a tile for 1 s (the ice cracks and flies apart,
// with its sound when the sound is on) and goes back into the pool. With an empty pool nothing shows.
#include "platform/Behaviour.h"

namespace posy {

class Node;
class vItem;

class cBreakIceEffect : public Behaviour {
public:
    Node* _tfParentBIEffect = nullptr;  // the pool of idle items

    void play(vItem& tile);
};

}  // namespace posy
