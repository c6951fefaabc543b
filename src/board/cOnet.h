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
// segment crosses between the end tiles' rows or columns. The analysis measures once, for every cell,
// how far the empty cells reach in each direction, and then tries for each first direction only the
// middle lines that both end tiles' free runs allow, in the order that decides ties. No line is
// enumerated cell by cell, and nothing is allocated per pair except the stored lists.
#include <functional>

#include "board/CellIndex.h"
#include "board/Grid.h"

namespace posy {

class vItem;

class cOnet {
public:
    using Callback = std::function<void(bool)>;

    // True once any pair of the current analysis has a path.
    static bool m_has_path;

    // arr: the number grid (-1 empty); arr_view: the tiles; cb (may be empty) receives m_has_path.
    static void duyet_ma_tran(const CellIndex& dic_cell, int t_row, int t_col, const Grid<int>& arr,
                              Grid<vItem*>& arr_view, const Callback& cb);
};

}  // namespace posy
