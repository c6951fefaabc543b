#pragma once
// The break-ice tutorial "03b-BreakIceTut": two steps on a fixed 3 x 4 board of buttons. First the
// player removes the pair at the two bottom corners, whose line runs round the bottom border past two
// iced tiles, and the glow running along the line breaks both; then the player chooses the hammer and
// hits a third iced tile. Nothing is computed. At the end (or at a skip, at any time) the record marks
// the tutorial done and the end panel offers the game or the menu.
#include <vector>

#include "board/Grid.h"
#include "board/mCell.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "tutorial/mBreakIceTut.h"

namespace posy {

class Animation;
class Button;
class Node;
class cArrow;
class cBreakIceTutGlow;
class cHammerChosenSignal;
class cHammerTut;

class cBreakIceTut : public Behaviour {
public:
    static constexpr float kFirstIce = 1.f;     // the first ice shows after 1 s
    static constexpr float kSecondIce = 0.5f;   // the second half a second later
    static constexpr float kStepOpens = 1.f;    // and step 1 opens a second after that
    static constexpr float kGlowSeconds = 4.f;
    static constexpr float kLabelSeconds = 2.f;

    cBreakIceTutGlow* _cGlow = nullptr;
    Node* _goTable = nullptr;
    std::vector<Node*> _parentRows;  // row container r - 1 holds the tiles of row r
    Node* _tfCanvas = nullptr;
    Node* _pnlEndTutorial = nullptr;
    Node* _goSkipTutorial = nullptr;
    Animation* _animLabelBreakIce = nullptr;  // on the label node
    Color _colorBtnNormal = Color::white();
    std::vector<mBreakIceTut> _goIces;  // the two iced tiles of step 1
    std::vector<Button*> _btns;         // the tile buttons; 0 and 1 are the pair
    std::vector<cArrow*> _arrows;       // one per tile button
    std::vector<Node*> _lstLine;
    cHammerTut* _cHammerTut = nullptr;
    cHammerChosenSignal* _cHammerChosenSignal = nullptr;
    cArrow* _cArrowHammer = nullptr;
    cArrow* _cArrowItem6 = nullptr;
    Node* _rectItem6 = nullptr;
    Button* _btnItem6 = nullptr;
    Button* _btnHammer = nullptr;
    mBreakIceTut _hammerIces;  // the iced tile of step 2
    Button* _btn1 = nullptr;
    Button* _btn2 = nullptr;
    Grid<Vec2> _lstPos;
    int _row = 5;
    int _col = 6;
    std::vector<mCell> _path;
    std::vector<Animation*> _animBtns;
    bool _allowSound = true;

    // The path of step 1: from the bottom-left tile down into the border, along it and up into the
    // bottom-right tile.
    static std::vector<mCell> stepOnePath();

    void awake() override;
    void start() override;

    void onClick_btnItem(int idx);
    void onClick_btnHammer();
    void onClick_btnItem6();
    void onClick_btnSkipTutorial();
    void onClick_btnStartGame();
    void onClick_btnMenu();
    void hitIce(Node* ice);
    void clickStep2();

    Routine newGame();
    Routine step1();
    Routine clickStep1();
    Routine finishStep2();
    void endTutorial();
    void resetHammerLogic();
    void hideAllLines();
    // Lays and shows the segments of _path.
    void drawPath();

private:
    void breakIce(const mBreakIceTut& ice);
    void playLabel();
};

}  // namespace posy
