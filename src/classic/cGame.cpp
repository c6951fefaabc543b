/*
 * Sets up a level of the game scene and steers it from the first deal to the win. awake puts the
 * canvases, covers and offer labels in their opening state; start prepares the clock and picture
 * set, then runs newGame as a routine. Once the board is ready the countdown is released, and
 * update steps it every frame. The stage and level held in cData choose the pictures, the shift
 * after a pair and the rule line. A win stops the clock and reaches showWinGame either directly or
 * after the water has flowed into the cloud.
 */
#include "classic/cGame.h"

#include <cmath>
#include <iterator>
#include <string>

#include "board/vItem.h"
#include "common/cAdsBlock.h"
#include "common/cTapAnswer.h"
#include "effects/cEffect.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

cGame* cGame::Self = nullptr;

void cGame::awake() {
    Self = this;
    if (_canvasGamePlay) _canvasGamePlay->setActive(true);
    if (_canvasFirework) _canvasFirework->setActive(false);
    for (cAdsBlock* cover : {_cAdsBlockHint, _cAdsBlockTime})
        if (cover) cover->node()->setActive(false);
    if (_goPanelUnlockNewFlower) _goPanelUnlockNewFlower->setActive(false);
    setOfferLabels();
}

void cGame::start() {
    listenToTiles();
    setupTimeCounter();
    createSpriteOrigin();
    for (Node* l : _lines) l->setActive(false);
    showSoundState();
    // The outermost ring of cells holds no tiles, so a 5 x 6 board counts 3 * 4 = 12.
    _totalItem = (_row - 2) * (_col - 2);
    refreshLevelLabel();
    refreshHintLabel();
    refreshCoinLabel();
    startRoutine(newGame());
    // Every 10 seconds this restarts a countdown that was left stopped with no reward pending and
    // none of the checked panels open. winGame cancels it by this name.
    invokeRepeating("checkTimeCounting", 10.f, 10.f, [this] { checkTimeCounting(); });
}

void cGame::onDestroy() {
    cPlayLoop::onDestroy();
    // Cleared only while it still points here, so that a newer cGame which has already set Self in
    // its awake is not lost.
    if (Self == this) Self = nullptr;
}

void cGame::update(float dt) {
    if (Input::getKeyUp("A")) winGame();
    if (Input::getKeyUp("T")) tao_mt_test();
    stepTimeCounter(dt);
}

void cGame::refreshLevelLabel() {
    if (!_lbLevel) return;
    const int stage = cData::Self->_currentModeUnlocked;
    int level = cData::Self->_currentLevel;
    // Caps the shown number only, the stored level stays as it is: stage 5 at level 4 reads "level
    // 2".
    if (stage >= 3 && stage <= 11) level = std::min(level, 2);
    _lbLevel->text = "level\n" + std::to_string(level);
}

// ------------------------------------------------------------------ board generation

void cGame::createSpriteOrigin() {
    _spriteOrigins.clear();
    const int m = cData::Self->_currentModeUnlocked;
    const int n = static_cast<int>(_spriteModes.size());
    // At stage 1 the classic mode just finished and the menu has not shown the challenge yet: the
    // classic set again rather than an empty board.
    int idx = stageSpriteMode(m, n);
    if (idx < 0) idx = Random::range(0, n - 1);
    // The range check also covers an empty _spriteModes and a stage index past its end;
    // _spriteOrigins then stays empty.
    if (idx >= 0 && idx < n) _spriteOrigins = _spriteModes[static_cast<size_t>(idx)]._sprites;
    if (m == 0) Log::line("createSpriteOrigin 1");
    if (m == 2) Log::line("createSpriteOrigin 2");
    if (m >= 3) Log::line("createSpriteOrigin 3");
}

void cGame::onFreeCells(const std::vector<int>& lst_rc) { Log::line("lst_rc.len = " + std::to_string(lst_rc.size())); }

namespace {

// What the shift of each level does, in the player's words; empty for a level with none.
const char* shiftRuleLine(int level) {
    // Indexed by the level that moveItem passes to _board.shift, so the order must follow the
    // shift rules: entry 2 is the first with a text and entry 17 the last.
    static const char* const kLines[] = {
        "",
        "",
        "New: flowers fall down to fill the gaps",
        "New: flowers rise up to fill the gaps",
        "New: flowers slide right to fill the gaps",
        "New: flowers slide left to fill the gaps",
        "New: flowers slide in towards the middle column",
        "New: flowers close in on the middle row",
        "New: flowers slide out to the left and right edges",
        "New: flowers slide out to the top and bottom edges",
        "New: in the top half, flowers fall to the middle",
        "New: in the bottom half, flowers rise to the middle",
        "New: in the left half, flowers slide right to the middle",
        "New: in the right half, flowers slide left to the middle",
        "New: after each pair the board turns one column left",
        "New: after each pair the board turns one column right",
        "New: after each pair the board turns one row up",
        "New: after each pair the board turns one row down",
    };
    return level >= 0 && level < static_cast<int>(std::size(kLines)) ? kLines[level] : "";
}

}  // namespace

void cGame::onBoardReady() {
    resumeCountdown();
    // The classic stage meets each level's shift for the first time: it is told once, as it starts.
    if (cData::Self->_currentModeUnlocked != 0) return;
    const std::string line = shiftRuleLine(cData::Self->_currentLevel);
    if (!line.empty()) answerTap(_cTapAnswer, nullptr, line, kRuleLineSeconds);
}

// ------------------------------------------------------------------ play loop

void cGame::moveItem(int r1, int c1, int r2, int c2) {
    // Level 1 and anything above 17 move nothing.
    _board.shift(cData::Self->_currentLevel, r1, c1, r2, c2);
}

// Also called for a skipped level and by key A, so tiles may still be on the board. _isLevelOver
// is set before the water starts to flow, which makes boardOver true and keeps resumeCountdown
// from starting the clock again.
void cGame::winGame() {
    Log::line("win game");
    _isCounting = false;
    _isLevelOver = true;
    cancelInvoke("checkTimeCounting");
    // A cloud at 3/10 takes in water first, and showWinGame follows from effectCloudRemain; at
    // 10/10 there is no room and the level is settled at once.
    if (cData::Self->_cloudRemain < cData::Self->_cloudStorage)
        effectCloudRemain();
    else
        showWinGame();
}

// ------------------------------------------------------------------ buttons

void cGame::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

void cGame::onClick_btnNewGame() {
    Log::line("new game, _goCurrentUnlockPanel = " + std::string(_goCurrentUnlockPanel ? _goCurrentUnlockPanel->name : ""));
    // With no unlock panel waiting, the scene is loaded afresh for the next board. Otherwise this
    // press only swaps the level-end panel for the unlock panel.
    if (!_goCurrentUnlockPanel) {
        SceneManager::loadScene("02-Demo");
        return;
    }
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(false);
    _goCurrentUnlockPanel->setActive(true);
}

void cGame::onClickBtnTestLevel17() {
    cData::Self->updateLevel(17);
    SceneManager::loadScene("01-Mode");
}

// ------------------------------------------------------------------ developer aids

void cGame::tao_mt_test() {
    // Rows top first; pictures 1 to 4 in six pairs, with lines to try straight, round the
    // border and with two turns.
    static const int kTable[3][4] = {{1, 2, 2, 3}, {4, 1, 3, 4}, {1, 2, 2, 1}};
    // Stops routines such as a newGame still under way, which could otherwise go on working on the
    // board being replaced here.
    stopAllRoutines();
    hideLines();
    _item1 = _item2 = nullptr;
    clearHinting();
    for (Node* row : m_parentRows)
        for (Node* tile : row->children()) {
            tile->setActive(false);
            // Hidden tiles must not keep paths found on the old board.
            if (vItem* v = tile->get<vItem>()) v->m_lst_path.clear();
        }
    _row = 5;
    _col = 6;
    allocateBoard();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) {
            // r counts up while the table is written top row first, so r = 1 reads the last line
            // {1, 2, 2, 1} and r = 3 the first.
            const int num = kTable[3 - r][c - 1];
            createItem(r, c, num)->node()->setActive(true);
        }
    _totalItem = 12;
    boardDealt();
    Log::line("tao_mt_test");
}

}  // namespace posy
