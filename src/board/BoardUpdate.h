#pragma once
// Board geometry every board controller shares.
#include "board/Grid.h"
#include "platform/Math.h"

namespace posy {

// Fills the border ring of the position grid from the inner cells' positions: each border cell lies
// two thirds of a cell (cellSize / 1.5) outside its inner neighbour, a corner outside in both directions.
void fillBorderPositions(int t_row, int t_col, Vec2 cellSize, Grid<Vec2>& lstPos);

}  // namespace posy
