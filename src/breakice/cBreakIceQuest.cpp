/*
 * Runs the timer that freezes tiles. loadIce schedules spawnIce, which takes the front cell of the
 * controller's m_moves, moves an ice object from the pool onto its tile and then has the
 * controller check the hint and the moves left. stopSpawningIce ends the schedule, and a new
 * loadIce is needed to resume it. The tables are also parsed into the controller's list here.
 */
#include "breakice/cBreakIceQuest.h"

#include <algorithm>

#include "board/vItem.h"
#include "breakice/TableChoice.h"
#include "breakice/tables/TableText.h"
#include "breakice/cAnimFrostGrowing.h"
#include "breakice/cBreakIce.h"
#include "breakice/cSnowFlare.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

namespace {
constexpr int kTestTable = 37;
}  // namespace

// Index 0 gives 12 s, index 4 gives 8 s, and from index 6 on the result stays at 6 s.
float cBreakIceQuest::intervalFor(int idx) { return std::max(kFirstInterval - static_cast<float>(idx), kShortestInterval); }

void cBreakIceQuest::awake() {
    cQuests::awake();
    if (_cAnimFrostGrowing) _cAnimFrostGrowing->node()->setActive(false);
}

bool cBreakIceQuest::finishLevel() { return cQuests::finishLevel(); }

void cBreakIceQuest::start() { _spawnTime = intervalFor(cData::Self ? cData::Self->_biTblIdx : 0); }

void cBreakIceQuest::loadIce(float delay) {
    _stopSpawnIce = false;
    cancelInvoke(kSpawnIce);
    invokeRepeating(kSpawnIce, delay, _spawnTime, [this] { spawnIce(); });
}

void cBreakIceQuest::stopSpawningIce() {
    _stopSpawnIce = true;
    if (_cSnowFlare) _cSnowFlare->node()->setActive(false);
    // Only the schedule is cancelled; a frost already growing still finishes through
    // kWaitAnimFrostGrowing.
    cancelInvoke(kSpawnIce);
}

void cBreakIceQuest::showSnowFlare() {
    if (!_cSnowFlare) return;
    _cSnowFlare->node()->setActive(true);
    _cSnowFlare->beginScaling();
}

// Only looks at the front of the freezing order; spawnIce is what removes the cell.
Node* cBreakIceQuest::getFrozenCell() const {
    if (!_cBreakIce || !_cBreakIce->_currentTbl || _cBreakIce->_currentTbl->m_moves.empty()) return nullptr;
    const mItemMove& m = _cBreakIce->_currentTbl->m_moves.front();
    vItem* t = _cBreakIce->_vItems.inside(m.m_r, m.m_c) ? _cBreakIce->_vItems(m.m_r, m.m_c) : nullptr;
    return t ? t->node() : nullptr;
}

void cBreakIceQuest::spawnIce() {
    cBreakIce* bi = _cBreakIce;
    if (!bi || !bi->_currentTbl) return;
    std::vector<mItemMove>& moves = bi->_currentTbl->m_moves;
    if (moves.empty()) {
        cancelInvoke(kSpawnIce);
        Log::line("LOSE GAME");
        bi->loseGame();
        return;
    }
    showSnowFlare();
    // Copied, not referenced, because the cell is still read after the erase below has shifted the
    // vector.
    const mItemMove cell = moves.front();
    vItem* tile = bi->_vItems.inside(cell.m_r, cell.m_c) ? bi->_vItems(cell.m_r, cell.m_c) : nullptr;
    if (!tile || !_goParentIces || _goParentIces->childCount() == 0) {
        Log::line(str("spawnIce: nothing to freeze at ", cell.m_r, "-", cell.m_c));
        // Dropping the front cell lets the next tick try the following one instead of meeting the
        // same cell again.
        moves.erase(moves.begin());
        return;
    }
    Node* ice = _goParentIces->child(0);
    _currentItemIce = ice;
    ice->setParent(tile->node(), false);
    ice->anchorMin = {0.5f, 0.5f};
    ice->anchorMax = {0.5f, 0.5f};
    ice->anchoredPosition = {};
    ice->localScale = {1.f, 1.f};
    ice->sizeDelta = bi->_cellSize;
    if (auto* au = ice->get<AudioSource>(); au && cSound::Self) au->playOnAwake = !cSound::Self->IsSoundOff();
    if (auto* box = ice->get<BoxCollider>()) box->size = bi->_cellSize;
    ice->setActive(false);
    if (_cAnimFrostGrowing) _cAnimFrostGrowing->play(tile->node(), bi->_cellSize);
    invoke(kWaitAnimFrostGrowing, kFrostSeconds, [this] {
        // The ice may have been broken while the frost grew; it is then back under the pool and
        // must stay hidden.
        if (_currentItemIce && _currentItemIce->parent() != _goParentIces) _currentItemIce->setActive(true);
        if (_cAnimFrostGrowing) _cAnimFrostGrowing->done();
    });
    tile->m_goIce = ice;
    // With the hammer chosen the button stays on, so the new ice can be struck.
    if (!bi->_useHammer && tile->m_btn) tile->m_btn->interactable = false;
    bi->newItemIce(*tile);
    moves.erase(moves.begin());
    bi->checkHinting(cell.m_r, cell.m_c);
    // Comes last because countPaths skips tiles that have m_goIce; run earlier, it would still
    // count the tile that has just frozen.
    bi->startRoutine(bi->checkPath());
}

void cBreakIceQuest::convertDataToTable() {
    if (!_cBreakIce) return;
    // Parse errors are only logged, one line each.
    for (const std::string& error : posy::convertDataToTable(_lstTblData, _cBreakIce->_lstTbl)) Log::line(error);
}

void cBreakIceQuest::onClick_btnTestSetTblIndex() {
    if (cData::Self) cData::Self->setBreakIceTblIndex(kTestTable);
    SceneManager::loadScene("03b-BreakIce");
}

void cBreakIceQuest::onClick_btnTestTblIndex() {
    if (cData::Self) advanceTableIndex(*cData::Self, static_cast<int>(_cBreakIce ? _cBreakIce->_lstTbl.size() : 0));
    SceneManager::loadScene("03b-BreakIce");
}

}  // namespace posy
