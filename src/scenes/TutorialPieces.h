#pragma once
// The pieces both tutorials are built from: the scripted board's table (its tray, and one row
// container per row of tiles, the top row first), a tile that pulses while it waits to be tapped, the
// bobbing arrow that points at it, and the skip button with the panel that ends the tutorial.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace posy {

class Button;
class Node;
class cArrow;
struct Sprite;

namespace ui {

// Both tutorials' boards: kTutorialRows rows of kTutorialCols tiles of kTutorialTileSize.
inline constexpr Vec2 kTutorialTileSize{150.f, 156.f};
inline constexpr int kTutorialRows = 3;
inline constexpr int kTutorialCols = 4;

struct TutorialTable {
    Node* table = nullptr;
    std::vector<Node*> rowsTopDown;  // "Row<r>", r from rows down to 1
};
// A table of rows x cols tiles of tileSize at `at` in play, on a tray `margin` larger all round.
TutorialTable tutorialTable(Node* play, Vec2 tileSize, int rows, int cols, Vec2 at, float margin);

class UprightLayout;
// Upright: the tutorial's board (its tray, its table, its lines, under play) turned, its tiles upright,
// and the skip button at the top right.
void turnTutorialBoard(UprightLayout& up, Node* root, Node* play);

struct TutorialTile {
    Node* node = nullptr;
    Button* button = nullptr;
};
// A tile under row: a glow frame, its card (the button's picture), the flower "Main", the button (whose
// disabled look is left to the scene) and the clip "pulse" that makes it beckon.
TutorialTile tutorialTile(Node* row, const std::string& name, Vec2 size, const Sprite* picture);

// The arrow at `at` in parent, hidden.
cArrow* tapArrow(Node* parent, Vec2 at);

struct TutorialEnd {
    Node* skip = nullptr;   // "BtnSkip"
    Node* panel = nullptr;  // "PanelEndTutorial"
};
// Under root: the "Skip" button at the top right, then the "Well done!" panel with `text` and its
// "Play" (start the game) and "Menu" buttons.
TutorialEnd tutorialEnd(Node* root, const std::string& text, std::function<void()> skip, std::function<void()> play,
                        std::function<void()> menu);
// The same for a tutorial controller, bound to its onClick_btnSkipTutorial, onClick_btnStartGame and
// onClick_btnMenu and kept in its _goSkipTutorial and _pnlEndTutorial.
template <class Tutorial>
void buildTutorialEnd(Node* root, Tutorial* tut, const std::string& text) {
    const TutorialEnd end = tutorialEnd(root, text, [tut] { tut->onClick_btnSkipTutorial(); }, [tut] { tut->onClick_btnStartGame(); },
                                        [tut] { tut->onClick_btnMenu(); });
    tut->_goSkipTutorial = end.skip;
    tut->_pnlEndTutorial = end.panel;
}

}  // namespace ui
}  // namespace posy
