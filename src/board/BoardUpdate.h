#pragma once
// Board updates every board controller makes in the same way.
#include "board/CellIndex.h"
#include "board/Grid.h"

namespace posy {

class vItem;

// Drops the stored paths of every inner tile (rows 1 .. t_row-2, columns 1 .. t_col-2).
void clearStoredPaths(int t_row, int t_col, Grid<vItem*>& vItems);

// Takes a matched pair off the board: hides both tiles; walks the list of item1's picture from its last
// entry to its first, removing every cell of either tile, and drops the key when the list empties;
// clears every inner tile's stored paths; writes -1 into both cells, item2's first.
void removeMatchedPair(vItem& item1, vItem& item2, int t_row, int t_col, Grid<int>& items, Grid<vItem*>& vItems,
                       CellIndex& dicCell);

}  // namespace posy
