#pragma once
// The controller of the game scene "02-Demo": it builds a random board for the player's stage, takes
// the taps, removes joinable pairs with their line, shifts the remaining tiles by the level's rule,
// re-orders a dead board and notices the emptied board.
#include <functional>
#include <string>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "board/mPath.h"
#include "classic/mSpriteMode.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ScriptableBoard.h"

namespace posy {

class Image;
class Label;
class LayoutGroup;
class Node;
class vItem;

enum class eREWARD_TYPE { NA = 0 };

class cGame : public Behaviour, public ScriptableBoard {
public:
    static cGame* Self;

    // --- board
    int _row = 10;
    int _col = 17;
    Grid<int> _items;
    Grid<vItem*> _vItems;
    Grid<Vec2> _lstPos;
    Vec2 _cellSize;
    CellIndex _dicCell;
    std::vector<Node*> m_parentRows;  // m_parentRows[r - 1] holds the tiles of row r
    std::vector<mSpriteMode> _spriteModes;
    std::vector<const Sprite*> _spriteOrigins;
    Node* _tfCanvas = nullptr;
    LayoutGroup* _pnlGamePlay = nullptr;
    Node* _goTable = nullptr;
    bool _isCounting = false;

    // --- play loop
    vItem* _item1 = nullptr;
    vItem* _item2 = nullptr;
    int _totalItem = 0;
    std::vector<Node*> _lines;
    std::vector<vItem*> m_lst_hinting;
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

    // Seconds the line stays on the board.
    static constexpr float kLineSeconds = 0.2f;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // --- board generation
    void createSpriteOrigin();
    Routine newGame();
    Routine taoMaTran(std::vector<int> lst_rc);
    void taoMtRandom(std::vector<int>& lst_rc);
    vItem* createItem(int r, int c, int num);
    vItem* createItem(int idx, int num);
    void setupMtPos();

    // --- play loop
    void OnClickItem(vItem& item);
    void clickItemHasPath();
    Routine drawPath(PathList path, int r1, int c1, int r2, int c2, std::function<void()> cb);
    void moveItem(int r1, int c1, int r2, int c2);
    void reOrder();
    void winGame();
    // The whole-board analysis with its callback: a dead board is re-ordered.
    void analyse();

    // --- buttons
    void onClick_btnMenu();
    void onClick_btnSound();
    void onClick_btnNewGame();
    void onClickBtnTestLevel17();

    // --- developer aids
    void tao_mt_test();
    void in_tbl() const;
    void in_lst_pos() const;
    void print_dic_cell(const std::string& msg) const;

    // True from the start until the board is built.
    bool boardReady() const { return _boardReady; }

    // ScriptableBoard
    int boardRows() const override { return _row; }
    int boardCols() const override { return _col; }
    int boardNumber(int r, int c) const override;
    Node* boardTile(int r, int c) const override;
    bool boardFirstPath(int r, int c, int& rd, int& cd) const override;
    bool boardBusy() const override { return !_boardReady || _item2 != nullptr; }
    Node* boardSelected() const override;

private:
    void refreshLevelLabel();
    bool _boardReady = false;
};

}  // namespace posy
