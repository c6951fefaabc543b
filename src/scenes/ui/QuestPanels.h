#pragma once
// The pieces of a quest level: the row of quest slots across the top of the screen, the banners that
// present the quests and close the level, and the pictures that fly from an eaten pair to its slot.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace posy {

class Image;
class Node;
class cPanelQuestIntro;
class cPanelQuestOutro;
class cQuestAnimEat;

namespace ui {

struct QuestSlots {
    Node* bar = nullptr;
    std::vector<Image*> slots;  // each shows its quest's picture; its first child is the fulfilment mark
};

// `count` slots on a cream bar at pos, the shown ones centred; every slot and mark starts hidden.
QuestSlots buildQuestSlots(Node* parent, int count, Vec2 pos);
// The banner that presents the quests, with `pictures` picture places centred in a row. It takes no
// taps. The flown pictures come to rest under restParent.
cPanelQuestIntro* buildQuestIntro(Node* parent, int pictures, Node* restParent);
// The banner that closes a level whose quests are done: a turning glow and glinting stars behind a
// "well done!" card.
cPanelQuestOutro* buildQuestOutro(Node* parent);
// A flying picture under parent, hidden.
cQuestAnimEat* buildQuestFlight(Node* parent, const std::string& name);

}  // namespace ui
}  // namespace posy
