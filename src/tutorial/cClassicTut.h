#pragma once
// The classic tutorial "02-DemoTut": a scripted board of 12 tiles in 3 rows of 4 on which the player is
// led through seven steps. Each step uncovers one tile; tapping it uncovers its partner; tapping the
// partner plays the joining line segment by segment while the guide counts "1", "2", "3". In step 2 the
// line runs into a tile still on the board: it is marked with a cross and the pair stays, to be joined
// in step 5. Nothing is computed: tiles, pairs and paths are fixed. The end panel offers the game.
#include <vector>

#include "board/Grid.h"
#include "board/mCell.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Animation;
class Button;
class Image;
class Label;
class Node;
class cArrow;

class cClassicTut : public Behaviour {
public:
    static constexpr int kTiles = 12;
    static constexpr int kSteps = 7;

    Node* _goTable = nullptr;
    Node* _goImageX = nullptr;
    Node* _pnlEndTutorial = nullptr;
    Node* _goSkipTutorial = nullptr;
    Node* _tfCanvas = nullptr;
    Label* _lbGuide = nullptr;
    Label* _lbBanner = nullptr;  // says what the step teaches
    Color _colorBlocked = Color::hex(0xE53935);  // the line that runs into a flower
    Color _colorBtnNormal = Color::white();
    std::vector<Node*> _parentRows;   // row parent r - 1 holds the tiles of grid row r
    std::vector<Button*> _btns;        // the tiles 0 .. 11
    std::vector<Image*> _imgDisables;  // one cover per tile
    std::vector<cArrow*> _arrows;      // one pointer per tile
    std::vector<Node*> _lstLine;       // the line segments
    int _currentIdx = 0;
    Button* _btn1 = nullptr;
    Button* _btn2 = nullptr;
    Grid<Vec2> _lstPos;
    int _col = 6;
    int _row = 5;
    std::vector<mCell> _path;
    std::vector<Animation*> _animBtns;
    Color _colorLine{0.f, 0.f, 0.f, 0.f};  // the line's own colour, read from it at the first step

    // One step: its two tiles and the fixed path between them.
    struct Step {
        int first;
        int second;
        std::vector<mCell> path;
    };
    static const Step& step(int idx);
    // What step idx teaches, for the banner; and what the blocked line says.
    static const char* bannerOf(int idx);
    static constexpr const char* kBlockedBanner = "Blocked! A flower stands in the line's way,\nso this pair stays for now";
    // The cell of tile i: row 3 - i / 4, column i % 4 + 1.
    static mCell cellOf(int i) { return mCell(3 - i / 4, i % 4 + 1); }

    void awake() override;
    void start() override;

    void onClick_btnItem(int idx);
    void onClick_btnSkipTutorial();
    void onClick_btnStartGame();
    void onClick_btnMenu();

    Routine newGame();
    Routine step1();
    void step2();
    void step3();
    void step4();
    void step5();
    void step6();
    void step7();
    void step1_1();
    void step2_1();
    void step3_1();
    void step4_1();
    void step5_1();
    void step6_1();
    void step7_1();
    Routine clickStep1();
    Routine clickStep2();
    Routine clickStep3();
    Routine clickStep4();
    Routine clickStep5();
    Routine clickStep6();
    Routine clickStep7();
    // Lays the segments of the current path, all hidden; the click routines show them one by one.
    void drawPath();
    void hideAllLines();
    void endTutorial();

private:
    void uncover(int tile);
    void beginStep(int idx);
    // The step's line, segment by segment with the guide's count; then the pair goes and the next
    // step comes, or (step 2) the cross shows and the pair stays.
    Routine playStep(int idx);
    void nextStep(int idx);
    bool _ended = false;  // skipped or played through: no step starts any more
};

}  // namespace posy
