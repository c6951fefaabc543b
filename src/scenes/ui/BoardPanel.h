#pragma once
// The pieces every board scene is built from: the record and the sound player, the play panel with the
// table of tiles (one row container per inner row, top row first on screen), the line segments, the
// match bursts, the picture sets, and the sound button.
#include <functional>
#include <vector>

#include "common/mSpriteMode.h"
#include "platform/Math.h"

namespace posy {

class LayoutGroup;
class Node;
class cPlayLoop;
class cEffect;
class vItem;

namespace ui {

// The player record and the sound player with the five game sounds, under root. They come first in a
// scene: the controller reads them when it starts.
void buildRecordAndSound(Node* root);
// A play panel with a table of rows x cols tiles on the game's look (top row first on screen).
struct BoardTable {
    LayoutGroup* panel = nullptr;  // the play panel's layout
    Node* table = nullptr;
    std::vector<Node*> rows;       // rows[r - 1] holds row r, bottom row first
    std::vector<vItem*> tiles;     // every tile, top row first, in column order
};
BoardTable buildTable(Node* gamePlay, int rows, int cols);
// The play panel and its table for a board controller: one tile per inner cell of the loop's board (its sizes count the ring),
// the layout that places them (frozen by the loop once the deal starts), and the tray under them.
void buildBoardTable(Node* gamePlay, cPlayLoop* loop);
// The three segments of the line.
void buildBoardLines(Node* gamePlay, cPlayLoop* loop);
// count line segments in a container "Lines" filling parent.
std::vector<Node*> buildLineSegments(Node* parent, int count);
// The container of the match bursts, in the board's space.
cEffect* buildMatchBursts(Node* gamePlay);
// The ten flower sets, in the order of the picture-set types.
std::vector<mSpriteMode> flowerSpriteModes();
// The two colours a hinted tile's frame blinks between: deep and sky blue, never faint, so that a hint
// reads at a phone's tile size.
std::vector<Color> hintColours();
// A round sound button; returns the sound-on picture that covers the muted look while sound is on.
Node* soundButton(Node* parent, Vec2 pos, std::function<void()> onClick);

}  // namespace ui
}  // namespace posy
