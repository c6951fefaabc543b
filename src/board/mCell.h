#pragma once
// One cell of the board: row, column and the direction by which a path entered it.
#include "board/eDIRECTION.h"

namespace posy {

struct mCell {
    int r = 0;
    int c = 0;
    eDIRECTION dir = eDIRECTION::NONE;

    mCell() = default;
    mCell(int row, int col) : r(row), c(col) {}
    mCell(int row, int col, eDIRECTION d) : r(row), c(col), dir(d) {}

    bool at(int row, int col) const { return r == row && c == col; }
    bool operator==(const mCell&) const = default;
};

}  // namespace posy
