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
    std::vector<int> _lst_number;
    Node* _goPanelNextLevel = nullptr;

    void awake() override;
    void onDestroy() override;

    // 36 random entries in [0, allowed pictures): the picture list of the deal, repeats allowed.
    std::vector<int> create_sprite_idx() const;
    void taoMtRandom(std::vector<int>& lst_rc) override;
    void tao_mt_random(std::vector<int>& lst_rc) { taoMtRandom(lst_rc); }
    void re_order();
    void autoPlay();
    void winGame() override;
    void setNumber4Item(int num);

    void onClick_btnNewGame();
    void onClick_btnMenu();
    void onClick_btnTestAutoPlay();
    void stopAutoPlay();

    // The loop's hooks: no select colour; equal pictures are written as a move before the lookup; a
    // blocked board reloads the scene.
    void showSelected(vItem&) override {}
    void pairCompared(vItem& a, vItem& b) override;
    void onBoardBlocked() override { re_order(); }
    // The test board plays no sound.
    void playLoopSound(eLOOP_SOUND) override {}

    static std::string entry(int r1, int c1, int r2, int c2, int num);
};

}  // namespace posy
