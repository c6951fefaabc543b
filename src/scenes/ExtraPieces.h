#pragma once
// The pieces of the extra mode's quests: the row of quest slots across the top of the screen, and the
// pictures that fly from an eaten pair to its slot.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace posy {

class Image;
class Node;
class cQuestAnimEat;

namespace ui {

struct QuestSlots {
    Node* bar = nullptr;
    std::vector<Image*> slots;  // each shows its quest's picture; its first child is the fulfilment mark
};

// `count` slots on a cream bar at pos, the shown ones centred; every slot and mark starts hidden.
QuestSlots buildQuestSlots(Node* parent, int count, Vec2 pos);
// A flying picture under parent, hidden.
cQuestAnimEat* buildQuestFlight(Node* parent, const std::string& name);

}  // namespace ui
}  // namespace posy
