// cGame: hints, the offers of hints, seconds and cloud capacity for coins or an advert, the doubled
// award and skipping a level.
#include "board/vItem.h"
#include "classic/cCloudRemain.h"
#include "classic/cGame.h"
#include "common/cTapAnswer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

namespace {

constexpr Color kCoinOptionOff{0.5f, 0.5f, 0.5f, 1.f};

// Skips a panel the scene leaves unset, so callers pass their fields unchecked.
void show(Node* n, bool on = true) {
    if (n) n->setActive(on);
}

void setText(Label* lb, const std::string& text) {
    if (lb) lb->text = text;
}

std::string plus(int amount) { return "+ " + std::to_string(amount); }

}  // namespace

// The same amount fields fill the offers below, so the "+ 6" on an ask panel matches what its
// grant shows and pays.
void cGame::setOfferLabels() {
    setText(_lbAskHintAds, plus(_addHintByAds));
    setText(_lbAskHintCoin, plus(_addHintByCoin));
    setText(_lbAskTimeAds, plus(_addTimeByAds));
    setText(_lbAskTimeCoin, plus(_addTimeByCoin));
    setText(_lbAskCSAds, plus(_addCloudStorageByAds));
    setText(_lbAskCSCoin, plus(_addCloudStorageByCoin));
}

void cGame::playClick() {
    if (cSound::Self) cSound::Self->playSound(eSOUND::CLICK_BUTTON);
}

void cGame::refreshHintLabel() { setText(_lbTotalHint, std::to_string(cData::Self->_totalHint)); }
void cGame::refreshCoinLabel() { setText(_lbCoin, std::to_string(cData::Self->_coin)); }

// Closes the grant, ask, unlock and level-end panels alike, so a caller that wants one of them
// open must show it afterwards. The countdown and the pending reward are left as they are.
void cGame::hideAllBox() {
    for (Node* panel : {_goPanelNextLevel, _goPanelTimeOut, _goPanelGet3Hints, _goPanelGet3HintsAsk, _goPanelGetDoubleAward,
                        _goPanelGetMoreSeconds, _goPanelGetMoreSecondsAsk, _goPanelGetCloudStorage, _goPanelGetCloudStorageAsk,
                        _goPanelUnlockNewFlower, _goPanelUnlockColorMode, _goPanelUnlockNewColorMode, _goPanelSkipLevelAsk,
                        _goPanelUnlockMixedMode})
        show(panel, false);
}

cGame::Offer cGame::hintOffer() const {
    // Filled by position, so the values must keep the order in which Offer declares its fields.
    // The last two are the log line and whether a cancel also clears _isCoin.
    return {eREWARD_TYPE::HINT, _goPanelGet3HintsAsk, _btnAddHintByCoin, _getHintsPrice, _goPanelGet3Hints, _lbAddHint, _lbAddHintThank,
            _addHintByCoin, _addHintByAds, nullptr, true};
}

cGame::Offer cGame::secondsOffer() const {
    return {eREWARD_TYPE::TIME, _goPanelGetMoreSecondsAsk, _btnAddTimeByCoin, _getTimePrice, _goPanelGetMoreSeconds, _lbAddTime, _lbAddTimeThank,
            _addTimeByCoin, _addTimeByAds, "onClick_btnAddTimeByCoins", false};
}

cGame::Offer cGame::cloudOffer() const {
    return {eREWARD_TYPE::CLOUD_STORAGE, _goPanelGetCloudStorageAsk, _btnAddCloudStorageByCoin, _getCloudStoragePrice, _goPanelGetCloudStorage,
            _lbAddCloudStorage, _lbAddSloudStorageThank, _addCloudStorageByCoin, _addCloudStorageByAds, nullptr, false};
}

void cGame::openOffer(const Offer& offer) {
    _isCounting = false;
    show(offer.ask);
    if (!offer.coinButton) return;
    // Exactly the price is enough: 80 coins can buy the hints at 80. Nothing is charged at this
    // point.
    const bool affordable = cData::Self->_coin >= offer.price;
    offer.coinButton->interactable = affordable;
    if (offer.coinButton->targetGraphic) offer.coinButton->targetGraphic->color = affordable ? Color::white() : kCoinOptionOff;
}

void cGame::takeOfferByAds(const Offer& offer) {
    playClick();
    // Set before the video is requested, because rewardAdPaid uses it to decide what to grant.
    _rewardAdsType = offer.reward;
    requestRewardAd();
    show(offer.ask, false);
    openGrant(offer, false);
}

void cGame::takeOfferByCoin(const Offer& offer) {
    playClick();
    if (offer.byCoinLog) Log::line(offer.byCoinLog);
    // No video is involved, but the pending type also keeps checkTimeCounting from restarting the
    // clock until the grant is collected.
    _rewardAdsType = offer.reward;
    show(offer.ask, false);
    openGrant(offer, true);
}

void cGame::cancelOffer(const Offer& offer) {
    playClick();
    resumeCountdown();
    _rewardAdsType = eREWARD_TYPE::NA;
    if (offer.cancelForgetsCoin) _isCoin = false;
}

void cGame::openGrant(const Offer& offer, bool isCoin) {
    hideAllBox();
    // Remembered for the collect button, whose handler reads it to choose between the coin and
    // advert amounts and to decide whether to charge.
    _isCoin = isCoin;
    setText(offer.amount, plus(isCoin ? offer.byCoin : offer.byAds));
    setText(offer.thanks, isCoin ? _sThankCoin : _sThankAds);
    show(offer.grant);
}

// For hints, seconds and cloud capacity this opens the grant panel with the advert amount. The
// reward itself is given when the player presses that panel's button, and that handler also resets
// the type to NA.
void cGame::rewardAdPaid() {
    switch (_rewardAdsType) {
        case eREWARD_TYPE::HINT:
            get3Hints(false);
            break;
        case eREWARD_TYPE::TIME:
            getMoreSeconds(false);
            break;
        case eREWARD_TYPE::DOUBLE_AWARD:
            doubleAward();
            break;
        case eREWARD_TYPE::CLOUD_STORAGE:
            get100CloudStorage(false);
            break;
        case eREWARD_TYPE::NA:
            break;
    }
}

void cGame::rewardAdNotReady() {
    resumeCountdown();
    answerTap(_cTapAnswer, nullptr, cTapAnswer::kNoVideo);
}

void cGame::requestRewardAd() {
    // Calling an empty std::function would throw, so a scene without an advert component does
    // nothing here.
    if (_showRewardAd) _showRewardAd();
}

// ------------------------------------------------------------------ hints

void cGame::onClick_btnHint() {
    // Leaves before playClick because onClick_btnAddHint plays the click itself; otherwise it
    // would sound twice.
    if (cData::Self->_totalHint == 0) {
        onClick_btnAddHint();
        return;
    }
    playClick();
    cData::Self->updateHint(-1);
    refreshHintLabel();
    // Marks the first shown tile, scanning from row 0, that has a stored path, with its partner.
    // Tiles an earlier hint marked keep blinking until a tap stops them.
    m_lst_hinting.clear();
    showHint();
}

void cGame::onClick_btnAddHint() {
    playClick();
    openOffer(hintOffer());
}

void cGame::onClick_btnAddHintByAds() { takeOfferByAds(hintOffer()); }
void cGame::onClick_btnAddHintByCoin() { takeOfferByCoin(hintOffer()); }
void cGame::onClick_btnAddHintCancel() { cancelOffer(hintOffer()); }
// Opens the grant panel without adding hints; onClick_btnGet3Hints adds them. The amount comes
// from the offer, 6 for coins and 3 for an advert.
void cGame::get3Hints(bool isCoin) { openGrant(hintOffer(), isCoin); }

void cGame::onClick_btnGet3Hints() {
    playClick();
    show(_goPanelGet3Hints, false);
    // The coin way takes 80 coins and adds 6 hints, the advert way adds 3 and takes nothing.
    if (_isCoin) {
        cData::Self->updateCoin(-_getHintsPrice);
        cData::Self->updateHint(_addHintByCoin);
    } else {
        cData::Self->updateHint(_addHintByAds);
    }
    refreshCoinLabel();
    refreshHintLabel();
    resumeCountdown();
    _rewardAdsType = eREWARD_TYPE::NA;
    // Reset only after the branch above has read it, so that the next grant does not start as a
    // coin purchase.
    _isCoin = false;
}

// ------------------------------------------------------------------ seconds

// The ask panel opens from the vase when the cloud holds no seconds (onClick_btnAddTime).
void cGame::onClick_btnAddTimeByAds() { takeOfferByAds(secondsOffer()); }
void cGame::onClick_btnAddTimeByCoins() { takeOfferByCoin(secondsOffer()); }
void cGame::onClick_btnAddTimeCancel() { cancelOffer(secondsOffer()); }
// Shows the grant panel only; the seconds start to flow in onClick_btnGetMoreSeconds.
void cGame::getMoreSeconds(bool isCoin) { openGrant(secondsOffer(), isCoin); }

// ------------------------------------------------------------------ cloud capacity

void cGame::onClick_btnAddCloudStorage() {
    playClick();
    openOffer(cloudOffer());
}

void cGame::onClick_btnAddCloudStorageByAds() { takeOfferByAds(cloudOffer()); }
void cGame::onClick_btnAddCloudStorageByCoin() { takeOfferByCoin(cloudOffer()); }
void cGame::onClick_btnAddCloudStorageCancel() { cancelOffer(cloudOffer()); }
// The amount follows the offer, not the name: 20 for coins and 10 for an advert.
void cGame::get100CloudStorage(bool isCoin) { openGrant(cloudOffer(), isCoin); }

void cGame::onClick_btnGet100CloudStorage() {
    playClick();
    // The 260 coins are taken only now, together with the upgrade, so closing the offer earlier
    // costs nothing.
    if (_isCoin) {
        cData::Self->updateCoin(-_getCloudStoragePrice);
        cData::Self->upgradeCloud(_addCloudStorageByCoin);
    } else {
        cData::Self->upgradeCloud(_addCloudStorageByAds);
    }
    refreshCoinLabel();
    // Only the label: the cloud's water is drawn again when the scene next loads.
    if (_cCloudRemain) _cCloudRemain->setStorageValue();
    _rewardAdsType = eREWARD_TYPE::NA;
    show(_goPanelGetCloudStorage, false);
    _isCoin = false;
    resumeCountdown();
}

// ------------------------------------------------------------------ doubled award

void cGame::onClick_btnDoubleAward() {
    playClick();
    // Unlike the other adverts, no grant panel opens yet: doubleAward shows it when rewardAdPaid
    // finds this type.
    _rewardAdsType = eREWARD_TYPE::DOUBLE_AWARD;
    requestRewardAd();
}

void cGame::doubleAward() {
    hideAllBox();
    show(_goPanelGetDoubleAward);
}

void cGame::onClick_btnGetDoubleAward() {
    playClick();
    // Passes the size of a win's award, _winLevelPrice coins and one hint.
    cData::Self->doubleAward(_winLevelPrice, 1);
    refreshHintLabel();
    refreshCoinLabel();
    _rewardAdsType = eREWARD_TYPE::NA;
    show(_goPanelGetDoubleAward, false);
    // Goes on as the new-game button does: to a waiting unlock panel if there is one, else to a
    // fresh load of the scene.
    onClick_btnNewGame();
}

// ------------------------------------------------------------------ skipping a level

void cGame::onClick_btnSkipLevel() {
    // A refused skip leaves the countdown running and only tells the player the price and the
    // balance; 500 coins are enough, 499 are not.
    if (cData::Self->_coin < _skipLevelPrice) {
        answerTap(_cTapAnswer, _btnSkipLevel ? _btnSkipLevel->node() : nullptr,
                  str("Skipping a level takes ", _skipLevelPrice, " coins: you have ", cData::Self->_coin));
        return;
    }
    show(_goPanelSkipLevelAsk);
    _isCounting = false;
}

void cGame::onClick_btnSkipLevelOK() {
    // The balance is checked again at the moment of paying, since the ask panel may have been open
    // for a while.
    if (cData::Self->_coin < _skipLevelPrice) return;
    cData::Self->updateCoin(-_skipLevelPrice);
    refreshCoinLabel();
    // Panels are closed before winGame, which with a full cloud goes straight to showWinGame and
    // would have its level-end panel hidden by a later call.
    hideAllBox();
    // A skipped level ends like a won one, so the seconds left still flow into the cloud if it has
    // room.
    winGame();
}

void cGame::onClick_btnSkipLevelCancel() {
    hideAllBox();
    resumeCountdown();
}

}  // namespace posy
