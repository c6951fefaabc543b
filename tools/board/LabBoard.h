#pragma once
// A plain board for developer tools, tests and benchmarks: the number grid, the picture index and the
// stored paths of every cell, with no engine and no tiles.
#include <vector>

#include "board/BoardState.h"
#include "tools/board/PairsText.h"

namespace posy {

class LabBoard : public BoardState {
public:
    explicit LabBoard(int rows = 10, int cols = 17) { reset(rows, cols); }

    // Every cell empty, no stored paths, an empty index.
    void clear() { reset(t_row, t_col); }
    // Clears, then fills the board pair by pair as the break-ice tables are loaded: both cells of an
    // entry hold its picture and are appended, in order, to the list of that picture.
    void load(const std::vector<PairEntry>& pairs);
    // One whole-board analysis; returns whether some pair can be joined.
    bool analyze() { return analyse(); }
};

}  // namespace posy
