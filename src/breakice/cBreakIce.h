#pragma once
// The controller of "03b-BreakIce". It lays out the table the player record picks, takes the taps and
// removes joinable pairs as the classic game does, and runs the ice: ice grows on one tile at a time
// (the spawner), an iced tile cannot be tapped, and ice breaks when the line of a removed pair passes
// beside it (the glow's touch, or at the end of the line's 0.7 s) or under a hammer. The level is
// cleared when no ice is left or the board is empty, and lost when a freeze is due with no free tile
// left or a reshuffle leaves no pair of ice-free tiles that can be joined.
//
// Kept true throughout: a tile is in _itemHasIces exactly while it carries an ice object (the ice
// check repairs a stray one); _currentTbl->m_moves holds the ice-free tiles still on the board in
// freezing order (a removed pair and a freshly frozen cell leave it, a broken cell goes to its end);
// while the hammer is not chosen, the buttons of iced tiles are disabled.
#include <functional>
#include <string>
#include <vector>

#include "board/cPlayLoop.h"
#include "breakice/tables/mTable.h"
#include "common/cExpand.h"

namespace posy {

class Button;
class Label;
class Node;
class cAdsBlock;
class cBreakIceEffect;
class cBreakIceQuest;
class cBreakIceShuffle;
class cExtraEffect1;
class cGlow;
class cHammer;
class cHammerChosenSignal;
class cPanelQuestIntro;
class cPanelQuestOutro;
class cTapAnswer;
struct Sprite;
class vItem;

class cBreakIce : public cExpand {
public:
    cBreakIce() {
        _lineSeconds = kPathSeconds;
        _blockedSeconds = kReshuffleWait;
    }
    static cBreakIce* Self;
    static constexpr float kPathSeconds = 0.7f;     // the line and its glow
    static constexpr float kGlowBox = 1.25f;        // the glow's trigger box, in cells
    static constexpr float kReshuffleWait = 1.f;    // after a reshuffle started by a line or a move check
    // A reshuffle that leaves no joinable pair at all is tried again this many times, then the
    // level is lost.
    static constexpr int kMaxReshuffleRetries = 10;
    static constexpr int kTestHammers = 19;
    static constexpr float kAutoPlayDelay = 0.5f;
    static constexpr float kAutoPlayPeriod = 2.f;

    // --- scene objects
    cAdsBlock* _cAdsBlockHammer = nullptr;
    cPanelQuestIntro* _cPanelQuestIntro = nullptr;
    cPanelQuestOutro* _cPanelQuestOutro = nullptr;
    cBreakIceQuest* _cBreakIceQuest = nullptr;
    cBreakIceShuffle* _cBreakIceShuffle = nullptr;
    cBreakIceEffect* _cBreakIceEffect = nullptr;
    cGlow* _cGlow = nullptr;
    cHammer* _cHammer = nullptr;
    cHammerChosenSignal* _cHammerChosenSignal = nullptr;
    Node* _goPanelNextLevel = nullptr;
    Node* _panelGet3Hammers = nullptr;
    Node* _panelLoseGame = nullptr;
    Label* _lbTotalHammer = nullptr;
    Label* _lbLevel = nullptr;
    Button* _btnHammer = nullptr;  // what scripted play presses when ice blocks every move
    Button* _btnAddHammer = nullptr;    // the "+3" video button
    cTapAnswer* _cTapAnswer = nullptr;  // says why a tap does nothing
    std::function<void()> _showRewardAd;  // the scene's advert component shows a rewarded video

    // --- board (the grids, the index, the cell size, the tiles left and the selection are the loop's)
    std::vector<mTable> _lstTbl;
    mTable* _currentTbl = nullptr;

    // --- ice
    std::vector<vItem*> _itemHasIces;         // in the order they froze
    std::vector<vItem*> _itemHasIcesExplose;  // iced tiles beside the line being drawn

    bool _isRequestCheckPath = false;
    bool _isReOrdering = false;
    bool _useHammer = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    double updateDueIn() const override { return kNever; }  // keys only
    void onDestroy() override;

    // --- buttons
    void onClick_btnNewGame();
    void onClick_btnMenu();
    void onClick_btnHammer();
    void onClick_btnAddHammer();
    void onClick_btnAddHammerOK();
    void onClick_btnAddHammerCancel();
    // Watch found no video loaded: the ice grows again as after No thanks.
    void onRewardNotReady();
    void get3Hammers();
    void onClick_btnGet3Hammers();

    // --- the board
    // The table of the record's index: each pair placed, its cells appended to the picture's list.
    void load_mt();
    // The deal of the shared board routine: the table, the cell size, the glow's box, the first freeze.
    void taoMtRandom(std::vector<int>& lst_rc) override;

    // --- the play (the line of a removed pair shows with its glow for 0.7 s; then the ice beside it
    // breaks, and a blocked board holds the taps while its reshuffle plays)
    bool takeTap(vItem& item) override;
    void pairMatched(PathList path, int r1, int c1, int r2, int c2) override;
    void lineShown(const PathList& path) override;
    float afterLine(int r1, int c1, int r2, int c2) override;
    void lineEnded() override;
    void boardEmptied() override { reWinGame(); }
    void onBoardBlocked() override { re_order(); }
    void pictureDealt(int fr, int fc, int r, int c, int num) override;
    // The path from _item1 on, its directions those of the steps that enter each cell.
    static std::vector<mCell> orientFrom(const std::vector<mCell>& path, int r, int c);

    // --- ice
    void hitIce(Node* ice);
    void hitIceUseHammer(vItem& t);
    void newItemIce(vItem& t);
    void checkHinting(int r, int c);
    // The ice check: shows the ice of every listed tile and keeps its button off; a stray ice object
    // goes back to the pool.
    void disableItemIce();
    void useHammer(vItem& t);

    // --- move check, reshuffle and hints
    // Stored paths between ice-free tiles (each usable pair counts twice).
    int countPaths() const;
    Routine checkPath();
    // The reshuffle: the loop's re-order of every ice-free picture (iced tiles keep theirs), each
    // moved picture flying to its new tile.
    void re_order();
    void re_order_finishAnim();
    void useHint(bool& noHint);

    // --- the end of the level
    void reWinGame();
    void effectWinGame(cExtraEffect1& ctrl) override;
    void winGame() override;
    void loseGame();
    void hideAllBox();
    // The ice grows again a full interval from now, the snow flare showing it.
    void resumeIce();

    // --- developer aids (keys P, O, H on the board; R reshuffles the free tiles)
    void onClick_btnTestAutoPlay();
    void autoPlay();
    void stopAutoPlay();
    void onClick_btnTestHammer();

    // --- scripted play
    bool boardBusy() const override;
    bool boardTappable(int r, int c) const override;
    int boardMoveValue(int r, int c, int rd, int cd) const override;
    bool boardRescue(Node*& button, int& r, int& c) const override;
    bool boardOver() const override;

private:
    // Breaks the ice of t: back into the pool, the button on, the cell to the end of the freezing
    // order, the log line, the effect.
    void breakIce(vItem& t, const char* what);
    void removeMove(int r, int c);
    void refreshHammerLabel();
    bool iced(int r, int c) const;
    // Won or lost: nothing restarts the ice any more.
    bool over() const;
    vItem* tileAt(int r, int c) const;
    // The iced tiles beside the cells of path, in the order of the cells and their left, right, down
    // and up neighbours (a tile once per neighbouring cell).
    std::vector<vItem*> icedBeside(const std::vector<mCell>& path) const;
    int _reshuffleRetries = 0;
    bool _cleared = false;
};

}  // namespace posy
