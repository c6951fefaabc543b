/*
 * Extrapolates the ring of border positions outward from the inner cells, whose positions must
 * already be filled in; a cell 60 wide puts the side columns 40 beyond their neighbours.
 */
#include "board/BoardUpdate.h"


namespace posy {

void fillBorderPositions(int t_row, int t_col, Vec2 cellSize, Grid<Vec2>& lstPos) {
    // Three rows and three columns are the least that leave an inner cell to measure from.
    if (t_row < 3 || t_col < 3 || !lstPos.inside(t_row - 1, t_col - 1)) return;
    const Vec2 w{cellSize.x / 1.5f, 0.f};
    const Vec2 h{0.f, cellSize.y / 1.5f};
    const int top = t_row - 1, right = t_col - 1;
    for (int c = 1; c < right; ++c) {
        lstPos(0, c) = lstPos(1, c) - h;
        lstPos(top, c) = lstPos(top - 1, c) + h;
    }
    for (int r = 1; r < top; ++r) {
        lstPos(r, 0) = lstPos(r, 1) - w;
        lstPos(r, right) = lstPos(r, right - 1) + w;
    }
    lstPos(0, 0) = lstPos(1, 1) - w - h;
    lstPos(0, right) = lstPos(1, right - 1) + w - h;
    lstPos(top, 0) = lstPos(top - 1, 1) - w + h;
    lstPos(top, right) = lstPos(top - 1, right - 1) + w + h;
}

}  // namespace posy
