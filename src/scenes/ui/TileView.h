#pragma once
// The tile prefab: a node with a background, a button image that shows selection and hints, the
// picture, and a small diagnostic label, plus the tile's button bound to vItem::onClick_Item and its
// hint blinker. Plain and headless; the look is only the colours and sizes below.
#include <string>

#include "board/Grid.h"
#include "platform/Math.h"

namespace posy {

class Node;
class vItem;

struct TileStyle {
    Vec2 size{110.f, 110.f};                     // canvas pixels
    Color background{1.f, 0.8f, 0.8f, 1.f};
    Color normal = Color::white();               // vItem::m_colorNormal
    Color highlight{1.f, 0.85f, 0.3f, 1.f};      // vItem::m_colorHighLight
    float labelSize = 16.f;
    bool showLabel = false;                      // the diagnostic label
};

// Creates the tile node `name` under parent. Children, in draw order: "BG", "Btn", "Main", "Label".
vItem* buildTile(Node* parent, const std::string& name, const TileStyle& style = TileStyle());

// A t_row x t_col tile grid for a board: one tile per inner cell under parent, named "r,c" and placed
// on a grid of tile-sized steps centred on the parent (row 1 at the bottom); border cells stay null.
Grid<vItem*> buildBoardTiles(Node* parent, int t_row, int t_col, const TileStyle& style = TileStyle());

}  // namespace posy
