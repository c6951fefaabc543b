#pragma once
// The controller of the game scene "02-Demo". The board, the taps, the line, the analysis and the
// re-order of a dead board are the shared play loop's; this mode gives the picture set of the player's
// stage, the shift by the level's rule after each pair, the countdown, the hints, offers and coins,
// and the end of a level with its award and unlocks.
#include <functional>
#include <string>
#include <vector>

#include "common/cBoardMode.h"
#include "classic/eREWARD_TYPE.h"
#include "common/mSpriteMode.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Button;
class Image;
class cFw;
class Label;
class LayoutGroup;
class Node;
class cAdsBlock;
class cTapAnswer;
class cCloudRemain;
class cSoundEffectPool;
class cTimeExtra;
class cVase;
class vItem;

class cGame : public cBoardMode {
public:
    static cGame* Self;

    // --- board (the board, the tiles, the selection and the line are the play loop's)
    std::vector<mSpriteMode> _spriteModes;
    bool _isCounting = false;
    bool _isLevelOver = false;  // won, skipped or lost: nothing starts the countdown again
    Node* _goCurrentUnlockPanel = nullptr;

    // --- scene objects
    Node* _canvasGamePlay = nullptr;
    Node* _canvasFirework = nullptr;
    Label* _lbLevel = nullptr;

    // --- initial values
    eREWARD_TYPE _rewardAdsType = eREWARD_TYPE::NA;
    int _timeAdd = 60;
    float _timeAnimAddWater = 1.5f;
    int _skipLevelPrice = 500;
    int _getHintsPrice = 80;
    int _winLevelPrice = 50;
    int _getTimePrice = 80;
    int _getCloudStoragePrice = 260;
    int _addHintByCoin = 6, _addHintByAds = 3;
    int _addCloudStorageByCoin = 20, _addCloudStorageByAds = 10;
    int _addTimeByCoin = 120, _addTimeByAds = 60;
    std::string _sThankAds = "Thank you for watching Ads !";
    std::string _sThankCoin = "Thank you for buying !";

    // ================================================================ countdown (cGameCountdown.cpp)
    std::vector<int> _timeSecondClassic{840, 780, 750, 720, 690, 660, 630, 600, 570,
                                        540, 510, 480, 450, 420, 390, 390, 390};
    std::vector<int> _timeSecondChalleng{720, 690, 660, 630, 600, 570, 540, 510, 480,
                                         450, 420, 390, 360, 300, 280, 280, 280};
    std::vector<int> _timeSecondColor{480, 360, 360, 360, 360, 360, 360, 360, 360,
                                      360, 360, 360, 360, 360, 360, 360, 360};
    std::vector<int> _timeSecond;  // the table of this stage
    int _totalSecond = 0;          // the level's full time
    int _timeCounter = 0;          // seconds left
    float _secondsCount = 0.f;     // frame time gathered since the last tick
    bool _isAddTimeFromCloudRemain = false;
    Image* _imgTimeCounter = nullptr;  // filled to _timeCounter / _totalSecond
    cVase* _cVase = nullptr;
    cCloudRemain* _cCloudRemain = nullptr;
    cTimeExtra* _cTimeExtra = nullptr;
    cSoundEffectPool* _cSoundEffectPool = nullptr;
    cAdsBlock* _cAdsBlockHint = nullptr;
    cAdsBlock* _cAdsBlockTime = nullptr;
    Button* _btnMenu = nullptr;
    Button* _btnSound = nullptr;
    Button* _btnHint = nullptr;
    Button* _btnVase = nullptr;
    Button* _btnUpgradeCloud = nullptr;
    Button* _btnSkipLevel = nullptr;
    cTapAnswer* _cTapAnswer = nullptr;  // says why a tap does nothing
    // Seconds between two rain drops while the vase is refilled.
    static constexpr float kRainSoundPeriod = 0.3f;
    // How long the line telling a level's new shift stays.
    static constexpr float kRuleLineSeconds = 4.f;
    // Below this many seconds left the vase warns.
    static constexpr int kWarnSeconds = 30;

    void setupTimeCounter();
    // Lets the countdown run on, unless the level is already won or lost.
    void resumeCountdown();
    // The per-frame step of the countdown and its developer aid (key B halves the time left).
    void stepTimeCounter(float dt);
    void timeCounter();
    void checkTimeCounting();
    void onClick_btnAddTime();
    void onClick_btnGetMoreSeconds();
    void finishAnimAddMoreTime();
    void soundRaining();
    void effectCloudRemain();
    // ================================================================ level end (cGameLevelEnd.cpp)
    // Settles a won (or skipped) level: the sound, the next level of the stage, the award of a hint
    // and _winLevelPrice coins, the unlock of the next mode at a stage's last level with its panel
    // waiting behind the level-end panel.
    void showWinGame();
    cFw* _cFw = nullptr;  // the fireworks show that follows the classic mode
    void onClick_btnUnlockFlowerOK();
    void onClick_btnUnlockNewColorMode();
    void onClick_btnUnlockMixedMode();
    void onClick_btnTestFw();

    // ================================================================ hints, rewards, coins (cGameEconomy.cpp)
    bool _isCoin = false;
    // The scene's advert component: shows a rewarded video, or restarts the countdown when none is ready.
    std::function<void()> _showRewardAd;
    Label* _lbTotalHint = nullptr;
    Label* _lbCoin = nullptr;
    Label* _lbAddHint = nullptr;
    Label* _lbAddTime = nullptr;
    Label* _lbAddCloudStorage = nullptr;
    Label* _lbAddHintThank = nullptr;
    Label* _lbAddTimeThank = nullptr;
    Label* _lbAddSloudStorageThank = nullptr;
    Label* _lbAskHintAds = nullptr;
    Label* _lbAskHintCoin = nullptr;
    Label* _lbAskTimeAds = nullptr;
    Label* _lbAskTimeCoin = nullptr;
    Label* _lbAskCSAds = nullptr;
    Label* _lbAskCSCoin = nullptr;
    Button* _btnAddHintByCoin = nullptr;
    Button* _btnAddTimeByCoin = nullptr;
    Button* _btnAddCloudStorageByCoin = nullptr;
    Node* _goPanelGet3HintsAsk = nullptr;
    Node* _goPanelGetMoreSecondsAsk = nullptr;
    Node* _goPanelGetCloudStorageAsk = nullptr;
    Node* _goPanelGet3Hints = nullptr;
    Node* _goPanelGetMoreSeconds = nullptr;
    Node* _goPanelGetCloudStorage = nullptr;
    Node* _goPanelGetDoubleAward = nullptr;
    Node* _goPanelSkipLevelAsk = nullptr;
    Node* _goPanelTimeOut = nullptr;
    Node* _goPanelNextLevel = nullptr;
    Node* _goPanelUnlockNewFlower = nullptr;
    Node* _goPanelUnlockColorMode = nullptr;
    Node* _goPanelUnlockNewColorMode = nullptr;
    Node* _goPanelUnlockMixedMode = nullptr;

    // Writes "+ amount" on the six offer labels.
    void setOfferLabels();
    void hideAllBox();
    void onClick_btnHint();
    void onClick_btnAddHint();
    void onClick_btnAddHintByAds();
    void onClick_btnAddHintByCoin();
    void onClick_btnAddHintCancel();
    void get3Hints(bool isCoin);
    void onClick_btnGet3Hints();
    void onClick_btnAddTimeByAds();
    void onClick_btnAddTimeByCoins();
    void onClick_btnAddTimeCancel();
    void getMoreSeconds(bool isCoin);
    void onClick_btnAddCloudStorage();
    void onClick_btnAddCloudStorageByAds();
    void onClick_btnAddCloudStorageByCoin();
    void onClick_btnAddCloudStorageCancel();
    void get100CloudStorage(bool isCoin);
    void onClick_btnGet100CloudStorage();
    void onClick_btnDoubleAward();
    void doubleAward();
    void onClick_btnGetDoubleAward();
    void onClick_btnSkipLevel();
    void onClick_btnSkipLevelOK();
    void onClick_btnSkipLevelCancel();
    // A rewarded video paid out: the grant of the pending reward type (none for NA).
    void rewardAdPaid();
    // A video was asked for and none is loaded: the countdown goes on, and the player is told.
    void rewardAdNotReady();

    void awake() override;
    void start() override;
    void update(float dt) override;
    // Keys wake the loop by themselves; the countdown is due when its second is up.
    double updateDueIn() const override;
    void onDestroy() override;

    // --- board generation
    // The picture set of the player's stage. The board routine (newGame), the table routine
    // (taoMaTran) and the deal (taoMtRandom) are the shared loop's.
    void createSpriteOrigin();
    void onFreeCells(const std::vector<int>& lst_rc) override;
    void onBoardReady() override;

    // --- play loop (OnClickItem, clickItemHasPath, drawPath, reOrder and analyse are the shared loop's)
    void moveItem(int r1, int c1, int r2, int c2) override;
    void winGame() override;
    // ScriptableBoard: a won, skipped or lost level is over with its tiles still on the board.
    bool boardOver() const override { return cPlayLoop::boardOver() || _isLevelOver; }

    // --- buttons
    void onClick_btnMenu();
    void onClick_btnNewGame();
    void onClickBtnTestLevel17();

    // --- developer aids
    // The fixed 5 x 6 board (3 x 4 tiles, pictures 1 to 4) for trying the path search: the rest of
    // the scene's tiles are hidden, and the loop plays on it as on any board (key "T").
    void tao_mt_test();

private:
    void refreshLevelLabel();

    // --- countdown and economy helpers
    // A refill of _timeAdd seconds: the raining cloud, its drops and the vase filling up.
    void startRefill();
    // Adds the seconds of a refill to the countdown and stops the rain.
    void settleRefill();
    // An offer of hints, seconds or cloud capacity as the player meets it: the ask panel with its
    // coin option and price, then the grant panel with the amount and a thank-you for the way it was
    // paid. Read from the scene's fields when the player acts on it.
    struct Offer {
        eREWARD_TYPE reward = eREWARD_TYPE::NA;
        Node* ask = nullptr;
        Button* coinButton = nullptr;
        int price = 0;
        Node* grant = nullptr;
        Label* amount = nullptr;
        Label* thanks = nullptr;
        int byCoin = 0;
        int byAds = 0;
        const char* byCoinLog = nullptr;  // the line the coin choice logs, if any
        bool cancelForgetsCoin = false;   // a cancel also forgets a coin grant left open
    };
    Offer hintOffer() const;
    Offer secondsOffer() const;
    Offer cloudOffer() const;
    // Opens an offer's ask panel: pauses the countdown and greys the coin option out when it costs
    // too much.
    void openOffer(const Offer& offer);
    // The advert choice: the reward waits for the video's payout, and its grant panel opens at once.
    void takeOfferByAds(const Offer& offer);
    void takeOfferByCoin(const Offer& offer);
    // No thanks: the countdown goes on and no reward waits.
    void cancelOffer(const Offer& offer);
    // Closes every panel and opens the offer's grant panel with the amount the choice is worth.
    void openGrant(const Offer& offer, bool isCoin);
    void playClick();
    // Asks the scene's advert component for a rewarded video.
    void requestRewardAd();
    void refreshHintLabel();
    void refreshCoinLabel();
    bool _isRefilling = false;  // a refill's seconds are on their way into the vase
};

}  // namespace posy
