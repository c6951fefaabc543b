#pragma once
// The controller of "04-MixedMode": endless free play on a board of the colour sets the player chose
// in the menu. The board, the taps, the line and the re-order are the shared play loop's; this mode
// gives its picture list, the shift by the record's level and the end of the board. There is no
// countdown, no hint or coin, no advert and no progression. A won board offers another board of the
// same colours.
#include <string>
#include <vector>

#include "common/cBoardMode.h"
#include "common/mSpriteMode.h"

namespace posy {

class Image;
class Node;

class cMixedMode : public cBoardMode {
public:
    static cMixedMode* Self;

    std::vector<mSpriteMode> _spriteModes;  // the sets that may be mixed, in the menu's colour order
    Node* _goPanelNextLevel = nullptr;
    Node* _canvasGamePlay = nullptr;
    // Scene content: one picture per chosen colour, showing a flower of that set; unused ones hidden.
    std::vector<Image*> _imgChosenColors;
    Node* _goChosenColors = nullptr;  // their card, hung from its top edge: it fits the rows shown
    float _chosenColorsHeight = 0.f;  // that card's height for the rows shown (sideways)
    size_t _shownColors = 0;          // chips shown
    static constexpr float kChipColumn = 35.f;    // a chip's distance from the card's middle, sideways
    static constexpr float kChipStep = 76.f;      // between two rows of chips
    static constexpr float kChipCardTop = 112.f;  // the title's part of the card
    std::vector<int> _chosenColors;  // the usable colour indices of the record's text, in order

    void awake() override;
    void start() override;
    // The chosen colours for the screen's shape: sideways two chips a row, a last one alone in the
    // middle, on a card as tall as its rows; upright (where the scene lays the card down under the
    // board, one row for all) every chip in its place of the row.
    void fitChosenColors(bool upright);
    void onDestroy() override;

    // The picture list from the record's colour text: the chosen sets one after another, in the order
    // chosen; bad pieces are logged and skipped; set 0 when nothing usable is left.
    void createSpriteOrigin();
    // The colours a mixed-colour text picks, in its order, of `sets` colour sets: each piece that is
    // a number below `sets` (repeats kept); a piece that is no number goes to notIndices. The first
    // colour alone when it picks none.
    static std::vector<int> colorsOf(const std::string& text, int sets, std::vector<std::string>* notIndices = nullptr);
    void moveItem(int r1, int c1, int r2, int c2) override;
    void winGame() override;
    void showWinGame();

    void onClick_btnNewGame();
    void onClick_btnMenu();
};

}  // namespace posy
