#pragma once
// The controller of the extra mode "03-Extra": the classic board with no countdown and no shift, and
// on top of it a level's quests (cExtraQuest). The first three levels a player meets are introductory
// ones with their quest pairs side by side in the bottom row; after them every level is random. The
// level is won when its quests are fulfilled (the remaining tiles are then cleared with explosions)
// or when the board is emptied.
//
// The board, the taps, the line and the re-order are the shared play loop's.
#include <string>
#include <vector>

#include "board/mCell.h"
#include "common/cExpand.h"

namespace posy {

class AudioSource;
class Button;
class Image;
class Label;
class cAdsBlock;
class cExtraQuest;
class cTapAnswer;

class cExtra : public cExpand {
public:
    static cExtra* Self;
    static constexpr const char* kIsTut = "isTut";
    static constexpr const char* kTut = "tut";
    static constexpr int kTutLevels = 3;
    static constexpr int kHintsByAds = 3;
    static constexpr float kAutoPlayPeriod = 2.f;
    // Introductory level t keeps its quest pairs in row 1 at these columns.
    static const std::vector<std::vector<std::pair<int, int>>> kTutPairs;

    // --- scene objects
    cExtraQuest* _cQuests = nullptr;
    cAdsBlock* _cAdsBlockHint = nullptr;
    Button* _btnAddHint = nullptr;      // the "+3" video button
    cTapAnswer* _cTapAnswer = nullptr;  // says why a tap does nothing
    Node* _goPanelNextLevel = nullptr;
    Node* _goPanelGet3Hints = nullptr;
    Label* _lbTotalHint = nullptr;
    AudioSource* _au_earn_quest = nullptr;
    // The scene's advert component: a rewarded video (its payout calls get3Hints), an interstitial.
    std::function<void()> _showRewardAd;
    std::function<void()> _showInterstitial;

    // --- the board (the grids, the index, the tiles left and the selection are the loop's)
    int _countWin = 0;  // wins since the last interstitial advert
    int _tut = 0;       // the next introductory level; 3 once they are done
    bool _isWin = false;  // this level is won; a second end of it changes nothing

    void awake() override;
    void start() override;
    void update(float dt) override;
    double updateDueIn() const override { return kNever; }  // keys only
    void onDestroy() override;

    // --- building the board (the routines are the loop's)
    // The deal: the introductory board while they last, else a random one.
    void taoMtRandom(std::vector<int>& lst_rc) override;
    void tao_mt_tut(std::vector<int>& lst_rc);
    int tao_mt_tut_part(std::vector<int>& lst_rc, std::vector<int>& lstIndex, int c1, int c2);
    void tao_mt_random(std::vector<int>& lst_rc);

    // --- the loop
    bool takeTap(vItem& item) override;
    void pairMatched(PathList path, int r1, int c1, int r2, int c2) override;
    void effectWinGame(cExtraEffect1& ctrl) override;
    void winGame() override;
    // The last quest is fulfilled: the level ends with the outro and the clear; taps are not taken.
    void finishingLevel() { _isFinishing = true; }
    bool isWin() const { return _isWin; }
    // Interstitials are shown on every this many-th win of one controller.
    static constexpr int kWinsPerInterstitial = 4;

    // --- buttons
    void onClick_btnNewGame();
    void onClick_btnMenu();
    void onClick_btnHint();
    void onClick_btnAddHint();
    void onClick_btnGet3Hints();
    // The reward of an advert: the panel whose button takes three hints.
    void get3Hints();
    // The "+3" button found no video loaded.
    void rewardAdNotReady();
    void hideAllBox();

    // --- developer aids (keys P, H)
    void onClick_btnTestAutoPlay();
    void autoPlay();
    void stopAutoPlay();
    void onClick_btnTestHint();

    // ScriptableBoard: also busy while a quest's pictures fly and while the level ends; over once
    // the level is won, by its quests with tiles still on the board as by an empty board.
    bool boardBusy() const override;
    bool boardOver() const override { return cPlayLoop::boardOver() || _isWin; }

private:
    void showHintCount();
    bool _isFinishing = false;
};

}  // namespace posy
