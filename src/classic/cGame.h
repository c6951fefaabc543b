#pragma once
// The controller of the game scene "02-Demo": it builds a random board for the player's stage, takes
// the taps, removes joinable pairs with their line, shifts the remaining tiles by the level's rule,
// re-orders a dead board and notices the emptied board.
#include <functional>
#include <string>
#include <vector>

#include "board/cPlayLoop.h"
#include "classic/mSpriteMode.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Label;
class LayoutGroup;
class Node;
class vItem;

enum class eREWARD_TYPE { NA = 0 };

class cGame : public cPlayLoop {
public:
    static cGame* Self;

    // --- board (the board, the tiles, the selection and the line are the play loop's)
    std::vector<mSpriteMode> _spriteModes;
    bool _isCounting = false;
    Node* _goCurrentUnlockPanel = nullptr;

    // --- scene objects
    Node* _goGamePlayCanvas = nullptr;
    Node* _goFireworkCanvas = nullptr;
    std::vector<Node*> _goAdsWaits;  // the two advert-wait overlays
    Node* _goUnlockNewFlower = nullptr;
    std::vector<Label*> _lbOffers;  // hints by advert, by coins; time by advert, by coins; capacity by advert, by coins
    Label* _lbLevel = nullptr;
    Label* _lbHint = nullptr;
    Label* _lbCoin = nullptr;
    Node* _goSoundOn = nullptr;  // the sound-on picture of the sound button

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

    void awake() override;
    void start() override;
    void update(float dt) override;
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
    void playLoopSound(eLOOP_SOUND s) override;
    void playMatchBurst(Vec2 a, Vec2 b, Vec2 size) override;

    // --- buttons
    void onClick_btnMenu();
    void onClick_btnSound();
    void onClick_btnNewGame();
    void onClickBtnTestLevel17();

    // --- developer aids
    // The fixed 5 x 6 board (3 x 4 tiles, pictures 1 to 4) for trying the path search: the rest of
    // the scene's tiles are hidden, and the loop plays on it as on any board (key "T").
    void tao_mt_test();
    void in_tbl() const;
    void in_lst_pos() const;
    void print_dic_cell(const std::string& msg) const;

private:
    void refreshLevelLabel();
};

}  // namespace posy
