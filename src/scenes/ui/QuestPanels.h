#pragma once
// The banners of a quest level, shared by the extra and the break-ice modes: the one that presents the
// quests and the one that closes the level.
#include "platform/Math.h"

namespace posy {

class Node;
class cPanelQuestIntro;
class cPanelQuestOutro;

namespace ui {

// A quest's flower at its native size, as the banners, the slots and the flights show it.
constexpr Vec2 kQuestPicture{96.f, 96.f};

// The banner that presents the quests, with `pictures` picture places centred in a row. It takes no
// taps. The flown pictures come to rest under restParent.
cPanelQuestIntro* buildQuestIntro(Node* parent, int pictures, Node* restParent);
// The banner that closes a level whose quests are done: a turning glow and glinting stars behind a
// "Well done!" card.
cPanelQuestOutro* buildQuestOutro(Node* parent);

}  // namespace ui
}  // namespace posy
