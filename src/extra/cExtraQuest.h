#pragma once
// The quests of an extra-mode level: each names a picture shown in a quest slot and is fulfilled when
// a pair of that picture is removed. The manager creates them (fixed ones on the introductory levels,
// drawn from the board's pictures after them), sends two pictures flying from an eaten pair to its
// slot, marks the quest, and when the last one is fulfilled slides in the outro, which ends the level.
#include <map>
#include <vector>

#include "common/cQuests.h"

namespace posy {

class Image;
class Node;
class cExtra;
class cQuestAnimEat;
class vItem;

class cExtraQuest : public cQuests {
public:
    static constexpr const char* kQues = "ques";
    static constexpr float kSecondFlight = 1.f;  // the pictures pulse once more at the slot

    cExtra* _cExtra = nullptr;
    cQuestAnimEat* _imgAnimEat1 = nullptr;
    cQuestAnimEat* _imgAnimEat2 = nullptr;
    std::vector<Image*> _imgQuests;      // the quest slots; their count bounds the quests of a level
    int _countMoveQuest = 0;             // flights still to land for the quest being fulfilled
    std::map<int, Image*> _currentQuests;  // open quests: picture number -> its slot
    Node* _animEatTarget = nullptr;

    // Quests of an introductory level: one per number, in slot order.
    void createQuestTut(const std::vector<int>& spriteIndexs);
    // Quests of a random level, drawn from the pictures on the board: one on the first random level,
    // two on the second, then between one and the number of slots; never more than the board has
    // pictures.
    void randomQuests();
    // A pair was just removed (the tiles hidden, still selected): a pair of an open quest fulfils it.
    void checkEating(vItem* item1, vItem* item2);
    // A flying picture landed on its slot.
    void questMoveDone(Node* target);
    // The level-clear effect; with no effect in the scene the controller wins the level at once.
    bool finishLevel() override;
    void onClick_btnTestRandomQuests() { randomQuests(); }

    int slotCount() const { return static_cast<int>(_imgQuests.size()); }
    // True while the two pictures of a fulfilled quest are on their way to its slot.
    bool questFlying() const { return _countMoveQuest > 0; }

private:
    void hideAllQuests();
    void createQuestPart(int i, int spriteIndex);
    void animEating();
};

}  // namespace posy
