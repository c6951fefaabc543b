/*
 * Takes one level from the deal to the win and stores the player's progress in Prefs. _isTutorial,
 * 0 while introductory levels last, picks the kind of deal in taoMtRandom(), and both kinds also
 * set up the quests. Each matched pair goes on to the quests, which may call finishingLevel();
 * winGame() then raises the stored level, opens the next-level panel and counts towards an advert.
 * The buttons at the end spend and earn hints held by cData.
 */
#include "extra/cExtra.h"

#include <algorithm>

#include "board/vItem.h"
#include "common/cAdsBlock.h"
#include "common/cExtraEffect1.h"
#include "common/cTapAnswer.h"
#include "extra/cExtraQuest.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

cExtra* cExtra::Self = nullptr;

const std::vector<std::vector<std::pair<int, int>>> cExtra::kTutPairs = {
    {{4, 5}},
    {{4, 5}, {6, 7}},
    {{2, 3}, {4, 5}, {6, 7}},
};

namespace {

// Stores 0 under a missing key, so the key exists from the first run on.
int readOrCreate(const char* key) {
    if (!Prefs::hasKey(key)) Prefs::setInt(key, 0);
    return Prefs::getInt(key, 0);
}

}  // namespace

void cExtra::awake() {
    Self = this;
    if (_cAdsBlockHint) _cAdsBlockHint->node()->setActive(false);
    listenToTiles();
    // Both values are read in awake() because the deal, started from start(), chooses its board by
    // them.
    _isTutorial = readOrCreate(kIsTut);
    _tut = readOrCreate(kTut);
    hideLines();
    cExpand::awake();
}

void cExtra::start() {
    showSoundState();
    // The outer rows and columns carry no tiles: 9 rows by 14 columns give 7 * 12 = 84.
    _totalItem = (_row - 2) * (_col - 2);
    showHintCount();
    startRoutine(newGame());
}

void cExtra::onDestroy() {
    cPlayLoop::onDestroy();
    // Another controller may have taken Self over by now; its pointer must then stay.
    if (Self == this) Self = nullptr;
}

void cExtra::update(float) {
    if (Input::getKeyUp("P")) onClick_btnTestAutoPlay();
    if (Input::getKeyUp("H")) onClick_btnTestHint();
}

void cExtra::showHintCount() {
    if (_lbTotalHint && cData::Self) _lbTotalHint->text = std::to_string(cData::Self->_totalHint);
}

// ------------------------------------------------------------------ building the board

void cExtra::taoMtRandom(std::vector<int>& lst_rc) {
    if (_isTutorial != 0)
        tao_mt_random(lst_rc);
    else
        tao_mt_tut(lst_rc);
}

void cExtra::tao_mt_random(std::vector<int>& lst_rc) {
    cPlayLoop::taoMtRandom(lst_rc);
    if (_cQuests) _cQuests->randomQuests();
}

int cExtra::tao_mt_tut_part(std::vector<int>& lst_rc, std::vector<int>& lstIndex, int c1, int c2) {
    // Playable columns run from 1 to _col - 2, and row 1 needs at least three rows. A pair refused
    // here has not touched lst_rc.
    if (_row < 3 || c1 < 1 || c2 < 1 || c1 > _col - 2 || c2 > _col - 2 || c1 == c2) return -1;
    // A cell's index is row * _col + column, so row 1 adds _col once: with 10 columns, column 4 is
    // index 14. Taking both cells out of lst_rc keeps the later random pairs off them.
    for (int idx : {c1 + _col, c2 + _col}) {
        auto it = std::find(lst_rc.begin(), lst_rc.end(), idx);
        if (it == lst_rc.end()) return -1;
        lst_rc.erase(it);
    }
    if (lstIndex.empty()) lstIndex = createSpriteIdx();
    if (lstIndex.empty()) return -1;
    const int num = lstIndex.front();
    // The used number leaves the list, so the next pair takes the entry after it.
    lstIndex.erase(lstIndex.begin());
    placePair(c1 + _col, c2 + _col, num);
    return num;
}

void cExtra::tao_mt_tut(std::vector<int>& lst_rc) {
    std::vector<int> lstIndex = createSpriteIdx();
    // The clamp keeps the lookup inside the table: a _tut of 3 reads entry 2.
    const auto& pairs = kTutPairs[static_cast<size_t>(std::clamp(_tut, 0, kTutLevels - 1))];
    std::vector<int> numbers;
    for (const auto& [c1, c2] : pairs) {
        const int num = tao_mt_tut_part(lst_rc, lstIndex, c1, c2);
        if (num >= 0) numbers.push_back(num);
    }
    // Quests are made from the numbers really placed, so a pair that was refused asks for nothing.
    if (_cQuests) _cQuests->createQuestTut(numbers);
    // Pairs still to deal: 84 tiles make 42 pairs, and with 3 quest pairs placed 39 remain. The
    // loop also ends when fewer than two free cells are left.
    const int rest = (_row - 2) * (_col - 2) / 2 - static_cast<int>(numbers.size());
    for (int i = 0; i < rest && lst_rc.size() >= 2; ++i) {
        if (lstIndex.empty()) lstIndex = createSpriteIdx();
        if (lstIndex.empty()) break;
        placeRandomPair(lst_rc, lstIndex);
    }
}

// ------------------------------------------------------------------ the loop

bool cExtra::takeTap(vItem& item) {
    // Nothing to tap before the board is dealt, nor once the level is ending.
    if (_boardReady && !_isFinishing && !_isWin) return false;
    // A playable tap has already gone on with false; a refused tile gets its normal colour back
    // and the answer is true.
    item.setNormalColor();
    return true;
}

void cExtra::pairMatched(PathList path, int r1, int c1, int r2, int c2) {
    cPlayLoop::pairMatched(std::move(path), r1, c1, r2, c2);
    // The line has started and the pair is still selected.
    if (_cQuests) _cQuests->checkEating(_item1, _item2);
}

void cExtra::effectWinGame(cExtraEffect1& ctrl) {
    if (_isTutorial != 0)
        ctrl.explose(Random::range(0, 3));
    else if (_tut == 0)
        ctrl.explose1();
    else if (_tut == 1)
        ctrl.explose2();
    else
        ctrl.explose3();
}

void cExtra::winGame() {
    // An emptied board that was also the last quest ends the level once.
    if (_isWin) return;
    _isWin = true;
    stopAutoPlay();
    Log::line("win game");
    if (cSound::Self) cSound::Self->playSound(eSOUND::END_GAME);
    hideAllBox();
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(true);
    // The stored quest number climbs from 1 to 3 and stays there; randomQuests() draws a random
    // count for anything above 2. The key is missing until randomQuests() has run once, so
    // introductory wins before that do not raise it.
    if (Prefs::hasKey(cExtraQuest::kQues)) {
        const int ques = Prefs::getInt(cExtraQuest::kQues, 1);
        if (ques <= 2) Prefs::setInt(cExtraQuest::kQues, ques + 1);
    }
    _tut += 1;
    if (_tut > 2) {
        Prefs::setInt(kIsTut, 1);
        // The third introductory win takes _tut from 2 to 3 and switches to random deals. Every
        // later win raises it to 4 first, and this brings it back to 3.
        _tut = kTutLevels;
        _isTutorial = Prefs::getInt(kIsTut, 1);
    }
    Prefs::setInt(kTut, _tut);
    _countWin += 1;
    if (_countWin >= kWinsPerInterstitial) {
        // The count starts over even when no advert callback is set.
        _countWin = 0;
        if (_showInterstitial) _showInterstitial();
    }
}

// ------------------------------------------------------------------ buttons

void cExtra::onClick_btnNewGame() { SceneManager::loadScene("03-Extra"); }

void cExtra::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

void cExtra::onClick_btnHint() {
    playButtonSound();
    // With no hint in stock the click makes its sound and changes nothing.
    if (!cData::Self || cData::Self->_totalHint <= 0) return;
    cData::Self->updateHint(-1);
    showHintCount();
    clearHinting();
    showHint();
}

void cExtra::onClick_btnAddHint() {
    playButtonSound();
    if (_showRewardAd) _showRewardAd();
}

void cExtra::rewardAdNotReady() {
    answerTap(_cTapAnswer, _btnAddHint ? _btnAddHint->node() : nullptr, cTapAnswer::kNoVideo);
}

void cExtra::get3Hints() {
    hideAllBox();
    if (_goPanelGet3Hints) _goPanelGet3Hints->setActive(true);
}

void cExtra::onClick_btnGet3Hints() {
    playButtonSound();
    if (_cAdsBlockHint) _cAdsBlockHint->node()->setActive(true);
    // The hints are credited on this click; get3Hints() has only opened the panel.
    if (cData::Self) cData::Self->updateHint(kHintsByAds);
    showHintCount();
    if (_goPanelGet3Hints) _goPanelGet3Hints->setActive(false);
}

void cExtra::hideAllBox() {
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(false);
    if (_goPanelGet3Hints) _goPanelGet3Hints->setActive(false);
}

// ------------------------------------------------------------------ developer aids

void cExtra::onClick_btnTestAutoPlay() { invokeRepeating("autoPlay", 0.5f, kAutoPlayPeriod, [this] { autoPlay(); }); }

void cExtra::autoPlay() {
    // The repeating call ends itself once the outro is on screen, since the level needs no more
    // taps.
    if (_cQuests && _cQuests->_cPanelQuestOutro && _cQuests->_cPanelQuestOutro->node()->activeSelf()) {
        stopAutoPlay();
        return;
    }
    playButtonSound();
    tapFirstJoinablePair();
}

// Cancels by name, so the text must match the one given to invokeRepeating().
void cExtra::stopAutoPlay() { cancelInvoke("autoPlay"); }

void cExtra::onClick_btnTestHint() {
    // An empty stock would make onClick_btnHint() return early, so it is filled first.
    if (cData::Self && cData::Self->_totalHint == 0) cData::Self->_totalHint = 19;
    onClick_btnHint();
}

bool cExtra::boardBusy() const {
    // The ending counts as busy from finishingLevel() until winGame() sets _isWin; from then on
    // boardOver() answers for it.
    return cPlayLoop::boardBusy() || (_cQuests && _cQuests->questFlying()) || (_isFinishing && !_isWin);
}

}  // namespace posy
