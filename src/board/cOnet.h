#pragma once
// The whole-board path analysis. After every change of the board one call looks at every pair of equal
// pictures and stores, on both tiles of each pair that can be joined, the best joining line: a line of
// horizontal and vertical steps through empty cells (the ring round the board included) with at most
// two turns. Best means fewest cells; among equally short lines, the one whose steps come first in the
// order left, right, up, down at the first step where they differ.
//
// Pairs are visited key by key in the picture index's order and, within a key's list, as (a, b) with
// a < b in list order; each found line is one list object stored on both tiles.
//
// A line with at most two turns is a straight run, an L through one of two corners, or a Z/U whose middle
// segment crosses between the two end tiles' rows (or columns). The analysis takes the empty cells of
// every row and column once, as bit masks, and for every pair of rows (columns) the columns (rows) in
// which everything between them is empty. For a pair of tiles, the crossings that both ends' free runs
// reach and that are open between them make one mask per first direction; the tie order picks one bit
// of it. No line is enumerated, a tile shut in by its neighbours is only paired with its neighbours,
// and nothing is allocated per pair except the stored lists: a list that an earlier analysis stored and
// that nobody holds any more (the tiles were cleared) is filled again rather than allocated anew.
// Boards have at most kMaxSide rows and columns (the game's are 10 x 17 and 5 x 6); a larger board
// gets no paths.
#include <functional>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "board/mPath.h"

namespace posy {

class BoardState;

class cOnet {
public:
    using Callback = std::function<void(bool)>;

    static constexpr int kMaxSide = 64;

    // True once any pair of the current analysis has a path.
    static bool m_has_path;

    // Where the paths of a cell are stored: its list, or null for a cell that keeps none.
    using PathSlot = std::vector<mPath>* (*)(void* context, int r, int c);

    // The plain board: the paths go to the board's stored paths; cb (may be empty) receives m_has_path.
    static void duyet_ma_tran(BoardState& board, const Callback& cb);
    // The analysis itself, storing each path in the list slot(context, r, c) of both its ends.
    static void duyet_ma_tran(const CellIndex& dic_cell, int t_row, int t_col, const Grid<int>& arr, PathSlot slot,
                              void* context, const Callback& cb);
};

}  // namespace posy
