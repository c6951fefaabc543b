#pragma once
// Board updates every board controller makes in the same way.
#include "board/CellIndex.h"
#include "board/Grid.h"
#include "platform/Math.h"

namespace posy {

class vItem;

// Drops the stored paths of every inner tile (rows 1 .. t_row-2, columns 1 .. t_col-2).
void clearStoredPaths(int t_row, int t_col, Grid<vItem*>& vItems);

// Fills the border ring of the position grid from the inner cells' positions: each border cell lies
// two thirds of a cell (cellSize / 1.5) outside its inner neighbour, a corner outside in both directions.
void fillBorderPositions(int t_row, int t_col, Vec2 cellSize, Grid<Vec2>& lstPos);

// Takes a matched pair off the board: hides both tiles; walks the list of item1's picture from its last
// entry to its first, removing every cell of either tile, and drops the key when the list empties;
// clears every inner tile's stored paths; writes -1 into both cells, item2's first.
void removeMatchedPair(vItem& item1, vItem& item2, int t_row, int t_col, Grid<int>& items, Grid<vItem*>& vItems,
                       CellIndex& dicCell);

}  // namespace posy
