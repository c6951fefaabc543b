/*
 * Runs the break-ice level on the shared play loop: a table supplies the pairs, and the level is
 * cleared once _itemHasIces is empty, even with tiles left on the board. A matched pair queues the
 * iced tiles beside its line in _itemHasIcesExplose; hitIce breaks one of them per call, and
 * afterLine breaks the visible ice that remains. A chosen hammer takes the next tap before the
 * selection sees it. The checks for an empty _itemHasIces lead to reWinGame, which acts once,
 * while winGame and loseGame stop the routines and open the closing panel.
 */
#include "breakice/cBreakIce.h"

#include <algorithm>

#include "board/vItem.h"
#include "breakice/TableChoice.h"
#include "breakice/cBreakIceEffect.h"
#include "breakice/cBreakIceQuest.h"
#include "breakice/cBreakIceShuffle.h"
#include "breakice/cGlow.h"
#include "breakice/cHammer.h"
#include "common/cTapAnswer.h"
#include "common/cHammerChosenSignal.h"
#include "common/cAdsBlock.h"
#include "common/cExtraEffect1.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

cBreakIce* cBreakIce::Self = nullptr;

namespace {

void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// Removes one occurrence at most and tells whether there was one. A tile listed twice stays in the
// list once.
template <class T>
bool eraseFirst(std::vector<T*>& list, T* v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void playSound(eSOUND s) {
    if (cSound::Self) cSound::Self->playSound(s);
}

}  // namespace

// ------------------------------------------------------------------ the scene

void cBreakIce::awake() {
    Self = this;
    listenToTiles();
    if (_cAdsBlockHammer) _cAdsBlockHammer->node()->setActive(false);
    if (_cPanelQuestOutro) _cPanelQuestOutro->node()->setActive(false);
    if (_cHammer) _cHammer->node()->setActive(false);
    if (_cHammerChosenSignal) _cHammerChosenSignal->node()->setActive(false);
    if (_cPanelQuestIntro) _cPanelQuestIntro->node()->setActive(true);
    _useHammer = false;
    hideLines();
    cExpand::awake();
    if (_cBreakIceQuest) _cBreakIceQuest->convertDataToTable();
}

void cBreakIce::start() {
    showSoundState();
    // Counts the cells inside the empty ring: a 10 x 17 grid gives 8 x 15 = 120.
    _totalItem = (_row - 2) * (_col - 2);
    refreshHammerLabel();
    startRoutine(newGame());
    if (_cPanelQuestIntro) _cPanelQuestIntro->play();
    if (_lbLevel && cData::Self)
        _lbLevel->text = levelLabelText(chooseTableIndex(*cData::Self, static_cast<int>(_lstTbl.size())), static_cast<int>(_lstTbl.size()));
}

void cBreakIce::onDestroy() {
    cPlayLoop::onDestroy();
    // Self is cleared only while it still points here, so an instance that has since replaced this
    // one stays registered.
    if (Self == this) Self = nullptr;
}

void cBreakIce::update(float) {
    if (Input::getKeyUp("P")) onClick_btnTestAutoPlay();
    if (Input::getKeyUp("O")) stopAutoPlay();
    if (Input::getKeyUp("H")) onClick_btnTestHammer();
    // A manual re-order waits until the board is dealt, no other re-order runs, no line is up and
    // the level is not over.
    if (Input::getKeyUp("R") && boardReady() && !_isReOrdering && !lineShowing() && !over()) re_order();
    if (Input::getKeyUp("J") && _cBreakIceQuest) _cBreakIceQuest->onClick_btnTestSetTblIndex();
    if (Input::getKeyUp("N") && _cBreakIceQuest) _cBreakIceQuest->onClick_btnTestTblIndex();
}

void cBreakIce::refreshHammerLabel() {
    if (_lbTotalHammer && cData::Self) _lbTotalHammer->text = std::to_string(cData::Self->_totalHammer);
}

vItem* cBreakIce::tileAt(int r, int c) const { return _vItems.inside(r, c) ? _vItems(r, c) : nullptr; }

// True as soon as the tile holds an ice node, even while that node is still hidden under the
// frost.
bool cBreakIce::iced(int r, int c) const {
    const vItem* t = tileAt(r, c);
    return t && t->m_goIce;
}

// ------------------------------------------------------------------ the board

void cBreakIce::taoMtRandom(std::vector<int>&) {
    // The pairs come from the table, so the list of free cells is not used.
    load_mt();
    // The size is taken from the first tile of the first row now, because the glow's collider is
    // scaled from it on the next line.
    if (Node* first = m_parentRows.empty() ? nullptr : m_parentRows[0]->child(0)) _cellSize = first->size();
    if (_cGlow) _cGlow->setupCollider(_cellSize.x * kGlowBox);
    // The first cell freezes at once.
    if (_cBreakIceQuest) _cBreakIceQuest->loadIce(0.f);
}

void cBreakIce::load_mt() {
    _currentTbl = nullptr;
    _lst_number.clear();
    if (_lstTbl.empty() || !cData::Self) return;
    // This points into _lstTbl, so that list must not be resized while the level runs. The index
    // may be reset to 0 by the call.
    _currentTbl = &_lstTbl[static_cast<size_t>(chooseTableIndex(*cData::Self, static_cast<int>(_lstTbl.size())))];
    // Cells become linear indices: with 17 columns, row 2, column 3 is 2 * 17 + 3 = 37.
    for (const mItemMatch& m : _currentTbl->m_cells) placePair(m.m_r1 * _col + m.m_c1, m.m_r2 * _col + m.m_c2, m.m_n);
}

// ------------------------------------------------------------------ taps and the line

bool cBreakIce::takeTap(vItem& item) {
    if (!_useHammer) return false;
    // One tap uses up the choice, since useHammer clears the flag; the tap after it goes to the
    // selection again.
    useHammer(item);
    return true;
}

void cBreakIce::removeMove(int r, int c) {
    if (!_currentTbl) return;
    std::vector<mItemMove>& moves = _currentTbl->m_moves;
    // Drops every entry for this cell. breakIce adds an entry when a tile thaws, and pairMatched
    // removes those of the two matched cells.
    moves.erase(std::remove_if(moves.begin(), moves.end(), [r, c](const mItemMove& m) { return m.m_r == r && m.m_c == c; }),
                moves.end());
}

// Returns the path so that it starts at (r, c), reversing it when it ends there. Each direction
// tells how a cell was entered, so a reversal has to work them out again: (1,1), (1,2), (1,3)
// entered by RIGHT becomes (1,3) with NONE, then (1,2) and (1,1) with LEFT. Consecutive cells must
// be direct neighbours, as anything else falls through to DOWN.
std::vector<mCell> cBreakIce::orientFrom(const std::vector<mCell>& path, int r, int c) {
    if (path.empty() || !path.back().at(r, c)) return path;
    std::vector<mCell> out(path.rbegin(), path.rend());
    out[0].dir = eDIRECTION::NONE;
    for (size_t i = 1; i < out.size(); ++i) {
        const mCell& a = out[i - 1];
        mCell& b = out[i];
        b.dir = b.c == a.c + 1 ? eDIRECTION::RIGHT
              : b.c == a.c - 1 ? eDIRECTION::LEFT
              : b.r == a.r + 1 ? eDIRECTION::UP
                               : eDIRECTION::DOWN;
    }
    return out;
}

// Looks at the four neighbours of every path cell and collects the shown tiles that hold ice. A
// tile can be listed twice: at a turn (2,2), (2,3), (3,3), the tile at (3,2) touches both the
// first and the last cell.
std::vector<vItem*> cBreakIce::icedBeside(const std::vector<mCell>& path) const {
    std::vector<vItem*> out;
    for (const mCell& cell : path) {
        const int around[4][2] = {{cell.r, cell.c - 1}, {cell.r, cell.c + 1}, {cell.r - 1, cell.c}, {cell.r + 1, cell.c}};
        for (const auto& rc : around) {
            // A line may run through the empty ring, so neighbours outside the inner cells are
            // skipped.
            if (rc[0] < 1 || rc[0] > _row - 2 || rc[1] < 1 || rc[1] > _col - 2) continue;
            vItem* t = tileAt(rc[0], rc[1]);
            if (t && t->node()->activeSelf() && t->m_goIce) out.push_back(t);
        }
    }
    return out;
}

void cBreakIce::pairMatched(PathList path, int r1, int c1, int r2, int c2) {
    removeMove(r1, c1);
    removeMove(r2, c2);
    // A fresh list is made, so the stored path shared by the two tiles keeps its own order.
    auto cells = std::make_shared<std::vector<mCell>>(orientFrom(*path, r1, c1));
    // The queue is filled before the base starts the line, because hitIce and afterLine break only
    // what it holds.
    for (vItem* t : icedBeside(*cells)) _itemHasIcesExplose.push_back(t);
    cPlayLoop::pairMatched(std::move(cells), r1, c1, r2, c2);
    if (_itemHasIces.empty()) {
        Log::line("BREAK ICE - WIN GAME");
        reWinGame();
    }
}

void cBreakIce::lineShown(const PathList&) {
    // Taps stay off while the line shows; afterLine turns them on again.
    allowClick(false);
    if (_cGlow) _cGlow->play(_lines, kPathSeconds);
}

float cBreakIce::afterLine(int r1, int c1, int r2, int c2) {
    // This also enables iced tiles, so the loop over _itemHasIces below has to lock them again.
    allowClick(true);
    // The ice the glow missed breaks now; ice still hidden under its frost stays.
    const std::vector<vItem*> beside = _itemHasIcesExplose;
    // Walks from the last entry to the first; the test comes before the decrement, so the unsigned
    // index does not wrap inside the body and an empty queue is skipped.
    for (size_t i = beside.size(); i-- > 0;) {
        vItem* t = beside[i];
        // Covers a tile queued twice as well: its first break sets m_goIce to null, so the second
        // entry is passed over.
        if (!t->m_goIce || !t->m_goIce->activeSelf()) continue;
        breakIce(*t, "explose item ");
        eraseFirst(_itemHasIces, t);
    }
    _itemHasIcesExplose.clear();
    for (vItem* t : _itemHasIces)
        if (t->m_btn) t->m_btn->interactable = false;
    if (_itemHasIces.empty()) {
        Log::line("WIN GAME 111");
        reWinGame();
    }
    // The shared shift and analysis come last, after the ice beside the line has been broken.
    return cPlayLoop::afterLine(r1, c1, r2, c2);
}

void cBreakIce::lineEnded() {
    if (_isRequestCheckPath) startRoutine(checkPath());
}

// ------------------------------------------------------------------ ice

void cBreakIce::breakIce(vItem& t, const char* what) {
    // The node is kept because m_goIce is cleared before the log line needs its name. It is
    // parked, hidden, under the ice parent rather than destroyed. Taking the tile out of
    // _itemHasIces is left to the caller.
    Node* ice = t.m_goIce;
    if (ice) {
        if (_cBreakIceQuest && _cBreakIceQuest->_goParentIces) ice->setParent(_cBreakIceQuest->_goParentIces, false);
        ice->setActive(false);
    }
    t.m_goIce = nullptr;
    if (t.m_btn) t.m_btn->interactable = true;
    if (_currentTbl) _currentTbl->m_moves.push_back({t.m_row, t.m_col});
    Log::line(str(what, ice ? ice->name : std::string("none"), ", item.r = ", t.m_row, ", item.c = ", t.m_col));
    if (_cBreakIceEffect) _cBreakIceEffect->play(t);
}

void cBreakIce::hitIce(Node* ice) {
    for (vItem* t : _itemHasIcesExplose) {
        // The test for null keeps a null argument from matching a queued tile whose ice is already
        // gone.
        if (t->m_goIce != ice || !ice) continue;
        breakIce(*t, "hitIce explose, ice = ");
        eraseFirst(_itemHasIces, t);
        eraseFirst(_itemHasIcesExplose, t);
        // The loop must end here, because the erase has invalidated the iterators of the list it
        // walks.
        break;
    }
    if (_cBreakIceQuest && _cBreakIceQuest->_goParentIces)
        for (Node* n : _cBreakIceQuest->_goParentIces->children()) n->setActive(false);
    if (_itemHasIces.empty()) reWinGame();
}

void cBreakIce::hitIceUseHammer(vItem& t) {
    show(_cHammer ? _cHammer->node() : nullptr, false);
    show(_cHammerChosenSignal ? _cHammerChosenSignal->node() : nullptr, false);
    // Only a tile listed as iced is broken. For another tile the hammer is put away and spawning
    // still resumes below.
    if (eraseFirst(_itemHasIces, &t)) breakIce(t, "hitIce explose, ice = ");
    if (_cBreakIceQuest && _cBreakIceQuest->_goParentIces)
        for (Node* n : _cBreakIceQuest->_goParentIces->children()) n->setActive(false);
    if (!_itemHasIces.empty()) {
        if (_cBreakIceQuest) {
            _cBreakIceQuest->showSnowFlare();
            // Choosing the hammer stopped the spawning, so it is started again with the usual
            // wait.
            _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
        }
    } else {
        reWinGame();
    }
}

void cBreakIce::newItemIce(vItem& t) {
    // Each tile is listed once, so a single eraseFirst is enough to thaw it.
    if (std::find(_itemHasIces.begin(), _itemHasIces.end(), &t) == _itemHasIces.end()) _itemHasIces.push_back(&t);
    // A frozen tile cannot be part of a pair: a selection on it is dropped.
    if (_item1 == &t && !_item2) {
        t.setNormalColor();
        _item1 = nullptr;
    }
}

void cBreakIce::checkHinting(int r, int c) {
    for (vItem* h : m_lst_hinting)
        if (h->m_row == r && h->m_col == c) {
            clearHinting();
            // clearHinting empties the list this loop walks, so the loop cannot go on after it.
            return;
        }
}

// Brings the tiles' ice nodes in line with _itemHasIces, which decides: a listed tile shows its
// ice, while an unlisted one gives its node back to the ice parent and can be tapped again.
void cBreakIce::disableItemIce() {
    for (int r = 0; r < _vItems.rows(); ++r)
        for (int c = 0; c < _vItems.cols(); ++c) {
            vItem* t = _vItems(r, c);
            if (!t || !t->m_goIce) continue;
            if (std::find(_itemHasIces.begin(), _itemHasIces.end(), t) != _itemHasIces.end()) {
                t->m_goIce->setActive(true);
                // While a hammer is chosen, iced tiles stay tappable, since they are its targets.
                if (!_useHammer && t->m_btn) t->m_btn->interactable = false;
            } else {
                if (_cBreakIceQuest && _cBreakIceQuest->_goParentIces) t->m_goIce->setParent(_cBreakIceQuest->_goParentIces, false);
                t->m_goIce = nullptr;
                if (t->m_btn) t->m_btn->interactable = true;
            }
        }
}

// ------------------------------------------------------------------ the hammer

void cBreakIce::onClick_btnHammer() {
    if (_isReOrdering || lineShowing() || _useHammer) return;
    playButtonSound();
    if (!cData::Self || cData::Self->_totalHammer == 0) return;
    // The hammer is paid for when it is chosen, not when it strikes.
    cData::Self->updateHammer(-1);
    refreshHammerLabel();
    _useHammer = true;
    show(_cHammerChosenSignal ? _cHammerChosenSignal->node() : nullptr, true);
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    // Unlocks the iced tiles too, so that the next tap can pick one of them.
    allowClick(true);
}

void cBreakIce::useHammer(vItem& t) {
    // The tap has already highlighted the tile, and the selection that would normally handle it is
    // bypassed.
    t.setNormalColor();
    _useHammer = false;
    // Undoes the unlocking done when the hammer was chosen.
    for (vItem* i : _itemHasIces)
        if (i->m_btn) i->m_btn->interactable = false;
    if (_cHammer) {
        _cHammer->node()->setActive(true);
        _cHammer->play(t);
    }
}

void cBreakIce::onClick_btnAddHammer() {
    if (_isReOrdering) return;
    // Ice stays stopped while the player decides; cancelling, a missing video or collecting the
    // hammers resumes it through resumeIce.
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    playButtonSound();
}

void cBreakIce::onClick_btnAddHammerOK() {
    if (_isReOrdering) return;
    playButtonSound();
    if (_showRewardAd) _showRewardAd();
}

void cBreakIce::onClick_btnAddHammerCancel() {
    if (_isReOrdering) return;
    playButtonSound();
    resumeIce();
}

void cBreakIce::onRewardNotReady() {
    resumeIce();
    answerTap(_cTapAnswer, _btnAddHammer ? _btnAddHammer->node() : nullptr, cTapAnswer::kNoVideo);
}

void cBreakIce::resumeIce() {
    if (!_cBreakIceQuest) return;
    _cBreakIceQuest->showSnowFlare();
    // Waits _spawnTime before the next ice, unlike the first one of the level, which is loaded
    // with a wait of 0.
    _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
}

void cBreakIce::get3Hammers() {
    // Has to come first, as it also hides the panel shown next.
    hideAllBox();
    show(_panelGet3Hammers, true);
}

void cBreakIce::onClick_btnGet3Hammers() {
    playButtonSound();
    if (_cAdsBlockHammer) _cAdsBlockHammer->node()->setActive(true);
    if (cData::Self) cData::Self->updateHammer(3);
    refreshHammerLabel();
    show(_panelGet3Hammers, false);
    resumeIce();
}

// ------------------------------------------------------------------ the end of the level

void cBreakIce::reWinGame() {
    // One line can reach this from pairMatched, hitIce and afterLine in turn. The flag lets only
    // the first call through, so the table index advances once per level.
    if (_cleared || (_cPanelQuestOutro && _cPanelQuestOutro->node()->activeSelf())) return;
    _cleared = true;
    Log::line("reWinGame");
    // The index moves on before the outro plays, so a scene loaded during it already reads the new
    // index.
    if (cData::Self) advanceTableIndex(*cData::Self, static_cast<int>(_lstTbl.size()));
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    if (_cPanelQuestOutro) {
        _cPanelQuestOutro->node()->setActive(true);
        _cPanelQuestOutro->play();
    } else {
        winGame();
    }
}

void cBreakIce::effectWinGame(cExtraEffect1& ctrl) { ctrl.exploseRandom(); }

void cBreakIce::winGame() {
    Log::line("winGame");
    playSound(eSOUND::END_GAME);
    if (cData::Self) cData::Self->updateHammer(1);
    refreshHammerLabel();
    stopAllRoutines();
    // Stopping the routines can cut drawPath short before it hides its line, so the line is hidden
    // here.
    hideLines();
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    if (_cBreakIceShuffle) {
        _cBreakIceShuffle->_isStopGame = true;
        _cBreakIceShuffle->node()->setActive(false);
    }
    if (_cBreakIceQuest) _cBreakIceQuest->enabled = false;
    // Closes the other panels before the next-level one is opened, because that one is in the same
    // group.
    hideAllBox();
    show(_goPanelNextLevel, true);
}

// Ends the level without touching the table index, so a reload plays the same table. A second call
// does nothing while the panel is shown.
void cBreakIce::loseGame() {
    if (_panelLoseGame && _panelLoseGame->activeSelf()) return;
    playSound(eSOUND::END_GAME);
    stopAllRoutines();
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    if (_cBreakIceShuffle) {
        _cBreakIceShuffle->_isStopGame = true;
        _cBreakIceShuffle->node()->setActive(false);
    }
    hideAllBox();
    show(_panelLoseGame, true);
    if (_cBreakIceQuest) _cBreakIceQuest->enabled = false;
    enabled = false;
}

void cBreakIce::hideAllBox() {
    show(_goPanelNextLevel, false);
    show(_panelGet3Hammers, false);
    show(_panelLoseGame, false);
}

// Reloads the whole scene; the table is then chosen again from the stored index.
void cBreakIce::onClick_btnNewGame() { SceneManager::loadScene("03b-BreakIce"); }

void cBreakIce::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

// ------------------------------------------------------------------ developer aids

void cBreakIce::onClick_btnTestAutoPlay() { invokeRepeating("autoPlay", kAutoPlayDelay, kAutoPlayPeriod, [this] { autoPlay(); }); }

void cBreakIce::autoPlay() { tapFirstJoinablePair(); }

// The name must match the one given to invokeRepeating.
void cBreakIce::stopAutoPlay() { cancelInvoke("autoPlay"); }

void cBreakIce::onClick_btnTestHammer() {
    // Fills the count only when it is 0, then takes the normal button path, which still charges
    // one hammer.
    if (cData::Self && cData::Self->_totalHammer == 0) cData::Self->_totalHammer = kTestHammers;
    onClick_btnHammer();
}

}  // namespace posy
