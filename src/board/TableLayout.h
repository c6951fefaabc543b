#pragma once
// A board's table of row containers, whose layout places the tiles once and is then switched off, and
// the position of every cell read in the canvas's space (the border extrapolated from the inner cells).
// The play loop and the tutorials' scripted boards both stand on it.
#include <vector>

#include "board/Grid.h"
#include "platform/Math.h"

namespace posy {

class Node;

// Switches off the layout of the table, of each row container and of every layout element under the
// table.
void freezeTableLayout(Node* table, const std::vector<Node*>& rows);
// Lifts each inner tile (child c - 1 of row container r - 1) under canvas to read its position, puts it
// back in its place, and fills the border from the first tile's size.
void readTablePositions(const std::vector<Node*>& rows, Node* canvas, int t_row, int t_col, Grid<Vec2>& lstPos);

}  // namespace posy
