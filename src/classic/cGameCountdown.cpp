// cGame: the water countdown, its refills and the water that flows into the cloud at a win.
#include <algorithm>

#include "classic/cCloudRemain.h"
#include "classic/cGame.h"
#include "classic/cTimeExtra.h"
#include "classic/cVase.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

namespace {
// A panel the scene leaves unset counts as not shown.
bool shown(const Node* n) { return n && n->activeSelf(); }
}  // namespace

void cGame::setupTimeCounter() {
    const int stage = cData::Self->_currentModeUnlocked;
    // Stage 1 shares the classic table with stage 0; every stage from 3 up uses the colour table.
    _timeSecond = stage == 2 ? _timeSecondChalleng : stage >= 3 ? _timeSecondColor : _timeSecondClassic;
    // A level outside the table (an edited store) plays with the nearest entry.
    const int last = static_cast<int>(_timeSecond.size()) - 1;
    const int i = std::clamp(cData::Self->_currentLevel - 1, 0, last);
    // Level 3 of the classic table reads index 2, which is 750 seconds; level 20 is held to index
    // 16, which is 390.
    _timeCounter = _totalSecond = last >= 0 ? _timeSecond[static_cast<size_t>(i)] : 0;
    if (_imgTimeCounter) _imgTimeCounter->fillAmount = 1.f;
    if (_cVase && _cVase->_lbTimeCounter) _cVase->_lbTimeCounter->text = std::to_string(_timeCounter);
}

void cGame::resumeCountdown() { _isCounting = !_isLevelOver; }

void cGame::stepTimeCounter(float dt) {
    if (Input::getKeyUp("B")) _timeCounter /= 2;
    // Set before the _isCounting check so that the warning stays right while the clock is paused.
    // It is on from 29 down to 1 second, and off at 30, at 0 and once the level is over.
    if (_cVase) _cVase->setWarning(!_isLevelOver && _timeCounter > 0 && _timeCounter < kWarnSeconds);
    if (!_isCounting) return;
    _secondsCount += dt;
    if (_secondsCount < 1.f) return;
    _secondsCount = 0.f;  // what passed beyond the second is dropped: one tick a frame at most
    timeCounter();
}

double cGame::updateDueIn() const {
    // With 0.4 s gathered the next tick is due in 0.6 s.
    return _isCounting ? std::max(0.0, 1.0 - static_cast<double>(_secondsCount)) : kNever;
}

void cGame::timeCounter() {
    // Key B can halve the last second to 0 before this tick: the count stops at 0 and the level is
    // lost then, rather than running below zero.
    _timeCounter = std::max(0, _timeCounter - 1);
    // Worked out in double so that no integer division cuts it to 0: 390 of 780 seconds gives a
    // fill of 0.5.
    if (_imgTimeCounter && _totalSecond > 0)
        _imgTimeCounter->fillAmount = static_cast<float>(static_cast<double>(_timeCounter) * 100.0 / _totalSecond / 100.0);
    if (_cVase && _cVase->_lbTimeCounter) _cVase->_lbTimeCounter->text = std::to_string(_timeCounter);
    if (_timeCounter > 0) return;
    _isCounting = false;
    _isLevelOver = true;
    Log::line("time out");
    // hideAllBox closes the time-out panel too, so that panel has to be opened after it.
    hideAllBox();
    if (cSound::Self) cSound::Self->playSound(eSOUND::END_GAME);
    if (_goPanelTimeOut) _goPanelTimeOut->setActive(true);
}

void cGame::checkTimeCounting() {
    // A pending reward type means an offer is still being settled, so the clock must not start
    // behind it.
    if (_rewardAdsType != eREWARD_TYPE::NA || _isCounting) return;
    if (_tfCanvas && !_tfCanvas->activeSelf()) return;
    for (const Node* panel : {_goPanelGet3Hints, _goPanelGet3HintsAsk, _goPanelGetCloudStorage, _goPanelGetCloudStorageAsk,
                              _goPanelGetDoubleAward, _goPanelGetMoreSeconds, _goPanelGetMoreSecondsAsk, _goPanelNextLevel,
                              _goPanelTimeOut})
        if (shown(panel)) return;
    resumeCountdown();
}

void cGame::onClick_btnAddTime() {
    Log::line("onClick_btnAddTime");
    playClick();
    // One refill at a time: a second press would overwrite the seconds still on their way.
    if (_isAddTimeFromCloudRemain || _isRefilling) return;
    _isCounting = false;
    const int stored = cData::Self->_cloudRemain;
    if (stored <= 0) {
        openOffer(secondsOffer());
        return;
    }
    _isAddTimeFromCloudRemain = true;
    // No more than the vase lacks and no more than the cloud holds: with 700 of 780 seconds left,
    // a store of 200 gives 80 and a store of 50 gives 50.
    _timeAdd = std::min(_totalSecond - _timeCounter, stored);
    if (_cCloudRemain) _cCloudRemain->playEffect(stored, -_timeAdd, nullptr);
    startRefill();
    // The store is reduced at once, while the seconds reach _timeCounter only in settleRefill.
    cData::Self->updateCloudRemain(stored - _timeAdd);
}

void cGame::onClick_btnGetMoreSeconds() {
    _rewardAdsType = eREWARD_TYPE::NA;
    playClick();
    // Coins are paid here, when the grant is collected, not when the coin option was chosen. The
    // countdown is not resumed here either: finishAnimAddMoreTime does that when the vase's
    // animation ends.
    if (_isCoin) {
        cData::Self->updateCoin(-_getTimePrice);
        refreshCoinLabel();
    }
    _timeAdd = _isCoin ? _addTimeByCoin : _addTimeByAds;
    startRefill();
    _isCoin = false;
    if (_goPanelGetMoreSeconds) _goPanelGetMoreSeconds->setActive(false);
}

void cGame::startRefill() {
    // Stays set until settleRefill, and blocks a second press on the vase that would overwrite
    // _timeAdd.
    _isRefilling = true;
    if (_cTimeExtra) _cTimeExtra->playAnim();
    invokeRepeating("soundRaining", 0.f, kRainSoundPeriod, [this] { soundRaining(); });
    if (_cVase) _cVase->playEffect(_timeCounter, _timeAdd, _totalSecond, [this] { finishAnimAddMoreTime(); });
}

void cGame::finishAnimAddMoreTime() {
    settleRefill();
    resumeCountdown();
}

void cGame::settleRefill() {
    cancelInvoke("soundRaining");
    // Added before _timeAdd is reset below, and capped at the level's full time: 700 + 120 of 780
    // gives 780.
    _timeCounter = std::min(_totalSecond, _timeCounter + _timeAdd);
    if (_cTimeExtra) _cTimeExtra->stopAnim();
    if (_isAddTimeFromCloudRemain) {
        // Only a refill from the cloud puts the default back; each refill sets its own amount
        // before startRefill.
        _timeAdd = 60;
        _isAddTimeFromCloudRemain = false;
    }
    _isRefilling = false;
}

void cGame::soundRaining() {
    if (cSound::Self && !cSound::Self->IsSoundOff() && _cSoundEffectPool) _cSoundEffectPool->playSound();
}

void cGame::effectCloudRemain() {
    for (Button* b : {_btnMenu, _btnSound, _btnHint, _btnVase, _btnUpgradeCloud, _btnSkipLevel})
        if (b) b->interactable = false;
    // A refill still running when the board empties brings its seconds in first.
    if (_isRefilling) settleRefill();
    const int storage = cData::Self->_cloudStorage;
    // With 30 seconds left, 7 stored and a capacity of 10, flow is 10 and newStored is min(10, 17)
    // = 10. The seconds that do not fit are lost.
    const int flow = std::min(storage, _timeCounter);
    const int newStored = std::min(storage, cData::Self->_cloudRemain + flow);
    if (_cVase) _cVase->playEffect(_timeCounter, -_timeCounter, _totalSecond, nullptr);
    // The level is settled one second after the cloud's effect ends, or one second from now when
    // the scene has no cloud.
    auto settle = [this] { invoke("showWinGame", 1.f, [this] { showWinGame(); }); };
    if (_cCloudRemain)
        _cCloudRemain->playEffect(cData::Self->_cloudRemain, flow, settle);
    else
        settle();
    // Saved after playEffect has been given the old _cloudRemain as its start; saved earlier, the
    // animation would begin at the new value.
    cData::Self->updateCloudRemain(newStored);
}


}  // namespace posy
