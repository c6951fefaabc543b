#pragma once
// The developer scene "zAutoMove": deals a random board of 60 pairs from an allowed subset of the
// pictures, writes the deal as a table text (entries "r1-c1-r2-c2-n;", the break-ice pairs form),
// plays it by itself while writing every attempted pair as a move text, and logs both when the board
// is empty. A blocked board is dropped by loading the scene again. No sound, hint, quest or effect.
#include <string>
#include <vector>

#include "common/cBoardMode.h"

namespace posy {

class czAutoMove : public cBoardMode {
public:
    static constexpr const char* kSceneName = "zAutoMove";
    static constexpr const char* kAutoPlay = "autoPlay";

    std::vector<const Sprite*> m_lst_sprite_filter;  // the pictures this board may use
    std::vector<const Sprite*> m_lst_sprite_total;   // the full set; a tile's number indexes it
    std::string m_s_table;
    std::string m_s_move;
    Node* _goPanelNextLevel = nullptr;

    void awake() override;
    void onDestroy() override;

    // 36 random entries in [0, allowed pictures): the pool of the deal, repeats allowed.
    std::vector<int> createSpriteIdx() const override;
    // The picture of the full set that an allowed picture is (found by name); -1, with a log line,
    // when it is not in the set.
    int pictureOf(int filterIdx) const override;
    // 60 random pairs from the allowed pictures, written into the table text as they are placed.
    void taoMtRandom(std::vector<int>& lst_rc) override;
    void placePair(int a, int b, int num) override;
    void autoPlay();
    void winGame() override;

    void onClick_btnNewGame();
    void onClick_btnMenu();
    void onClick_btnTestAutoPlay();
    void stopAutoPlay();

    // The loop's hooks: no select colour; equal pictures are written as a move before the lookup; a
    // blocked board and both texts are dropped for a new deal (the scene loads again).
    void showSelected(vItem&) override {}
    void pairCompared(vItem& a, vItem& b) override;
    void onBoardBlocked() override;
    // The test board plays no sound.
    void playLoopSound(eLOOP_SOUND) override {}

    static std::string entry(int r1, int c1, int r2, int c2, int num);
};

}  // namespace posy
