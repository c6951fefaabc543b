#pragma once
// The sixteen shifting rules of levels 2 to 17, applied right after a matched pair was removed.
// Nothing moves on the screen: a move re-initialises the destination cell's own tile with the source's
// picture, shows it, and hides the source tile. The number grid, the tiles and the picture index stay
// consistent: a tile is shown exactly where the number is >= 0, every picture has exactly one mCell at
// its cell (moved cells keep their mCell and its list position), and no key is added or removed.
//
// Levels 2 to 13 take the two emptied cells and work on each in turn, the first completely before the
// second; each per-cell operation runs one of four fill steps over a run of target cells. Levels 14 to
// 17 ignore the emptied cells and turn every inner row or column by one place.
//
// The centre lines of levels 6 to 13 are row 5 and column 8 on the 10 x 17 board; on another size
// they are row t_row / 2 and column t_col / 2 (row 2 and column 3 on the 5 x 6 test board).
//
// Each rule works on the plain board (the number grid and the index) and tells a view, if given, of
// every change as it happens; a scene's tiles follow through their view (vBoard).
#include "board/CellIndex.h"
#include "board/Grid.h"

namespace posy {

class BoardView;

class cMoveItem {
public:
    static int centreRow(int t_row) { return t_row / 2; }
    static int centreCol(int t_col) { return t_col / 2; }

    static void move_down(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_up(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_left(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_right(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_left_right_in(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_up_down_in(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_left_right_out(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_up_down_out(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_up_in_half(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_down_in_half(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_left_in_half(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_right_in_half(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_left_to_right(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_right_to_left(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_up_to_down(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);
    static void move_down_to_up(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view = nullptr);

    // The rule of a level: 2 move_down ... 17 move_down_to_up; level 1 and levels above 17 have none.
    // Returns whether a rule was applied. This is the classic and mixed games' shift by level.
    static bool moveByLevel(int level, int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr,
                            CellIndex& dic_cell, BoardView* view = nullptr);

    // The board a rule works on.
    struct Board {
        int t_row;
        int t_col;
        Grid<int>& arr;
        CellIndex& dic_cell;
        BoardView* view;
    };

private:
    using CellOp = void (*)(const Board&, int r, int c);
    static void _both(const Board& b, CellOp op, int r1, int c1, int r2, int c2);

    // Per-cell operations.
    static void _move_down(const Board& b, int r, int c);
    static void _move_up(const Board& b, int r, int c);
    static void _move_left(const Board& b, int r, int c);
    static void _move_right(const Board& b, int r, int c);
    static void _move_left_right_in(const Board& b, int r, int c);
    static void _move_up_down_in(const Board& b, int r, int c);
    static void _move_left_right_out(const Board& b, int r, int c);
    static void _move_up_down_out(const Board& b, int r, int c);
    static void _move_up_in_half(const Board& b, int r, int c);
    static void _move_down_in_half(const Board& b, int r, int c);
    static void _move_left_in_half(const Board& b, int r, int c);
    static void _move_right_in_half(const Board& b, int r, int c);

    // Fill steps: if the target is empty, pull in the nearest picture scanning up (_move_down_part),
    // down (_move_up_part), left (_move_left_part) or right (_move_right_part), the limit excluded.
    static void _move_down_part(const Board& b, int ri, int c, int row_end);
    static void _move_up_part(const Board& b, int ri, int c, int row_end);
    static void _move_left_part(const Board& b, int r, int ci, int c_end);
    static void _move_right_part(const Board& b, int r, int ci, int c_end);
    static void _pull(const Board& b, int r, int c, int dr, int dc, int limit);

    // Runs a fill step over the rows `from` .. `to` of column c, or the columns of row r, in that order.
    using FillStep = void (*)(const Board&, int, int, int);
    static void _fill_rows(const Board& b, int c, int from, int to, FillStep fill, int row_end);
    static void _fill_cols(const Board& b, int r, int from, int to, FillStep fill, int c_end);

    // Moves the picture of (fr, fc) into (tr, tc): the target's tile shows it, the source's is hidden.
    static void _move_cell(const Board& b, int fr, int fc, int tr, int tc);
    // Turns every inner row (alongRow) or column by one place; step is where each picture goes.
    static void _turn(const Board& b, bool alongRow, int step);
};

}  // namespace posy
