/*
 * Keeps the open quests of a level in _currentQuests and closes them as their pictures are eaten.
 * createQuestTut() or randomQuests() fills the map and plays the intro. checkEating() removes the
 * matching entry, blocks clicks and launches the two flights; each landing comes back through
 * questMoveDone(), where _countMoveQuest tells the last one. That landing allows clicks again and,
 * if the map is empty while tiles remain, starts the outro.
 */
#include "extra/cExtraQuest.h"

#include <algorithm>

#include "board/vItem.h"
#include "extra/cExtra.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "extra/cQuestAnimEat.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cSound.h"

namespace posy {

void cExtraQuest::hideAllQuests() {
    for (Image* slot : _imgQuests) slot->node()->setActive(false);
}

void cExtraQuest::createQuestPart(int i, int spriteIndex) {
    if (i < 0 || i >= slotCount() || !_cExtra) return;
    const std::vector<const Sprite*>& sprites = _cExtra->_spriteOrigins;
    // A number outside the picture list gives a null sprite instead of a read past the end.
    const Sprite* sp = spriteIndex >= 0 && spriteIndex < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(spriteIndex)] : nullptr;
    Image* slot = _imgQuests[static_cast<size_t>(i)];
    slot->setSprite(sp);
    slot->setNativeSize();
    // Invisible until the intro's picture lands on it.
    slot->enabled = false;
    slot->node()->setActive(true);
    // Keyed by picture number, so checkEating() finds the slot straight from a tile's m_num. A
    // number given twice would keep just its later slot.
    _currentQuests[spriteIndex] = slot;
    if (_cPanelQuestIntro) _cPanelQuestIntro->setupQuestImage(i, sp, slot);
}

void cExtraQuest::createQuestTut(const std::vector<int>& spriteIndexs) {
    hideAllQuests();
    _currentQuests.clear();
    for (size_t i = 0; i < spriteIndexs.size(); ++i) createQuestPart(static_cast<int>(i), spriteIndexs[i]);
    if (_cPanelQuestIntro) _cPanelQuestIntro->play();
}

void cExtraQuest::randomQuests() {
    // Works on a copy, because each drawn picture is erased below.
    std::vector<int> candidates = _cExtra ? _cExtra->_lst_number : std::vector<int>();
    hideAllQuests();
    _currentQuests.clear();
    if (!Prefs::hasKey(kQues)) {
        Log::line("No ques key");
        Prefs::setInt(kQues, 1);
    }
    int k = Prefs::getInt(kQues, 1);
    const int slots = slotCount();
    // Stored values 1 and 2 are taken as they stand, anything higher is replaced by a draw. The
    // caps after it apply to both: 2 becomes 1 when there is one slot.
    if (k > 2) k = Random::range(1, slots + 1);
    if (k > slots) k = slots;
    // A board with fewer pictures than that gets a quest for each of them.
    k = std::min(k, static_cast<int>(candidates.size()));
    for (int i = 0; i < k; ++i) {
        const int last = static_cast<int>(candidates.size()) - 1;
        // The min keeps the index valid even if the draw returns its upper bound.
        const int j = std::min(Random::range(0, last + 1), last);
        createQuestPart(i, candidates[static_cast<size_t>(j)]);
        candidates.erase(candidates.begin() + j);
    }
    if (_cPanelQuestIntro) _cPanelQuestIntro->play();
}

void cExtraQuest::checkEating(vItem* item1, vItem* item2) {
    if (!item1 || !item2 || !_cExtra) return;
    auto quest = _currentQuests.find(item1->m_num);
    // A picture without a quest, or whose quest is already fulfilled, has no entry and changes
    // nothing.
    if (quest == _currentQuests.end()) return;
    _cExtra->allowClick(false);
    const std::vector<const Sprite*>& sprites = _cExtra->_spriteOrigins;
    const Sprite* sp = item1->m_num < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(item1->m_num)] : nullptr;
    const std::pair<cQuestAnimEat*, vItem*> flights[] = {{_imgAnimEat1, item1}, {_imgAnimEat2, item2}};
    for (const auto& [fly, tile] : flights) {
        if (!fly || !fly->_imgMain) continue;
        fly->_imgMain->setSprite(sp);
        fly->_imgMain->setNativeSize();
        Node* n = fly->node();
        // At offset zero under the eaten tile the picture starts from that tile's place; move()
        // then hands it to the slot.
        n->setParent(tile->node(), false);
        n->anchoredPosition = {0.f, 0.f};
    }
    // The slot must be read before the erase, which invalidates the iterator.
    _animEatTarget = quest->second->node();
    _currentQuests.erase(quest);
    _countMoveQuest = 2;
    for (cQuestAnimEat* fly : {_imgAnimEat1, _imgAnimEat2})
        if (fly) fly->move(_animEatTarget);
    // A flight takes 0.75 s and this fires after 1 s, so the pictures normally start at the slot
    // already and only the growth shows.
    invoke("animEating", kSecondFlight, [this] { animEating(); });
}

void cExtraQuest::animEating() {
    for (cQuestAnimEat* fly : {_imgAnimEat1, _imgAnimEat2})
        if (fly && _animEatTarget) fly->move(_animEatTarget);
}

void cExtraQuest::questMoveDone(Node* target) {
    const int before = _countMoveQuest;
    _countMoveQuest -= 1;
    // Only the step from 1 to 0 fulfils the quest. The landings of the second flight lower the
    // counter further, to -1 and -2, and must not repeat the steps below.
    if (before != 1) return;
    if (target && target->childCount() > 0) target->child(0)->setActive(true);
    if (cSound::Self && !cSound::Self->IsSoundOff() && _cExtra && _cExtra->_au_earn_quest) _cExtra->_au_earn_quest->play();
    if (_cExtra) _cExtra->allowClick(true);
    if (!_currentQuests.empty()) return;
    Log::line("FINISH LEVEL");
    if (!_cExtra) return;
    _cExtra->stopAutoPlay();
    // The last pair of the board was also the last quest: the emptied board has won the level already.
    if (_cExtra->_totalItem == 0) return;
    // Set before the outro starts, so that takeTap() refuses tiles while it plays.
    _cExtra->finishingLevel();
    if (_cPanelQuestOutro) _cPanelQuestOutro->play();
}

bool cExtraQuest::finishLevel() {
    const bool played = cQuests::finishLevel();
    // With the target cleared, an animEating() call still pending moves nothing.
    _animEatTarget = nullptr;
    if (!played && _cExtra) _cExtra->winGame();
    return played;
}

}  // namespace posy
