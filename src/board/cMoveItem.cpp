/*
 * Closes the gaps left by a matched pair, or turns the inner board by one line, on a grid and
 * index that the caller owns. A gap rule passes through _both to a per-cell operation, which picks
 * a run of target cells; _pull then looks for a picture for each target and _move_cell carries it
 * over. Turns go through _turn, which shares _move_cell but saves one line first. The emptied
 * cells must already hold -1, since _pull leaves an occupied target alone. Nothing is remembered
 * between calls.
 */
#include "board/cMoveItem.h"

#include <vector>

#include "board/BoardView.h"

namespace posy {

namespace {

// A cell holds a picture exactly when its tile is shown.
bool shown(const cMoveItem::Board& b, int r, int c) { return b.arr.inside(r, c) && b.arr(r, c) >= 0; }

// The returned pointer aims into the picture's own list, so it holds only until that list gains or
// loses an entry.
mCell* findCell(CellIndex& dic, int num, int r, int c) {
    std::vector<mCell>* cells = dic.find(num);
    if (!cells) return nullptr;
    for (mCell& m : *cells)
        if (m.at(r, c)) return &m;
    return nullptr;
}

// The view is told even when the cell was already empty, so it must accept repeated calls for one
// cell.
void clearCell(const cMoveItem::Board& b, int r, int c) {
    if (!b.arr.inside(r, c)) return;
    b.arr(r, c) = -1;
    if (b.view) b.view->cellEmptied(r, c);
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void cMoveItem::_move_cell(const Board& b, int fr, int fc, int tr, int tc) {
    if (!b.arr.inside(fr, fc) || !b.arr.inside(tr, tc)) return;
    const int num = b.arr(fr, fc);
    if (b.view) b.view->pictureMoved(fr, fc, tr, tc, num);
    b.arr(tr, tc) = num;
    // The lookup goes by the old coordinates, so it comes before they are rewritten. A picture
    // without an index entry still moves in the grid.
    if (mCell* m = findCell(b.dic_cell, num, fr, fc)) {
        m->r = tr;
        m->c = tc;
    }
    clearCell(b, fr, fc);
}

// Scans along a column when dr is set, otherwise along a row, and stops after one picture, so
// pictures further along keep their order for the next targets.
void cMoveItem::_pull(const Board& b, int r, int c, int dr, int dc, int limit) {
    if (!b.arr.inside(r, c) || b.arr(r, c) != -1) return;
    const int from = dr != 0 ? r : c;
    const int step = dr != 0 ? dr : dc;
    // Multiplying by step makes one test serve both directions. From row 3 with step -1 and limit
    // 0 it visits rows 2 and 1, then stops because (0 - 0) * -1 is not above 0.
    for (int i = from + step; (limit - i) * step > 0; i += step) {
        const int sr = dr != 0 ? i : r;
        const int sc = dr != 0 ? c : i;
        if (!b.arr.inside(sr, sc)) return;
        if (b.arr(sr, sc) >= 0) {
            _move_cell(b, sr, sc, r, c);
            return;
        }
    }
}

void cMoveItem::_move_down_part(const Board& b, int ri, int c, int row_end) { _pull(b, ri, c, 1, 0, row_end); }
void cMoveItem::_move_up_part(const Board& b, int ri, int c, int row_end) { _pull(b, ri, c, -1, 0, row_end); }
void cMoveItem::_move_left_part(const Board& b, int r, int ci, int c_end) { _pull(b, r, ci, 0, -1, c_end); }
void cMoveItem::_move_right_part(const Board& b, int r, int ci, int c_end) { _pull(b, r, ci, 0, 1, c_end); }

// Both ends are included. The target nearest the packing edge must come first: with rows 3 and 4
// empty and pictures in 5 and 6, row 3 takes 5 and row 4 takes 6. In reverse, row 4 would take 5,
// row 3 would take it from row 4, and a gap would remain.
void cMoveItem::_fill_rows(const Board& b, int c, int from, int to, FillStep fill, int row_end) {
    const int step = to >= from ? 1 : -1;
    for (int ri = from; ri != to + step; ri += step) fill(b, ri, c, row_end);
}

void cMoveItem::_fill_cols(const Board& b, int r, int from, int to, FillStep fill, int c_end) {
    const int step = to >= from ? 1 : -1;
    for (int ci = from; ci != to + step; ci += step) fill(b, r, ci, c_end);
}

// The second call may find its cell already refilled. With move_down on rows 2 and 5 of one
// column, the first call packs everything from row 2 on, so the second has nothing left to pull.
void cMoveItem::_both(const Board& b, CellOp op, int r1, int c1, int r2, int c2) {
    op(b, r1, c1);
    op(b, r2, c2);
}

// ---------------------------------------------------------------- per-cell operations

// Edges: the pictures on the far side of the emptied cell close the gap.
void cMoveItem::_move_down(const Board& b, int r, int c) { _fill_rows(b, c, r, b.t_row - 2, _move_down_part, b.t_row - 1); }
// Row 0 as a target scans nothing, since -1 is excluded. Row 1 does look at row 0, which yields
// nothing while the border is empty.
void cMoveItem::_move_up(const Board& b, int r, int c) { _fill_rows(b, c, r, 0, _move_up_part, -1); }
void cMoveItem::_move_left(const Board& b, int r, int c) { _fill_cols(b, r, c, 1, _move_left_part, 0); }
void cMoveItem::_move_right(const Board& b, int r, int c) { _fill_cols(b, r, c, b.t_col - 2, _move_right_part, b.t_col - 1); }

// Halves: each half of the line packs towards the centre line, or towards its outer edge.
void cMoveItem::_move_left_right_in(const Board& b, int r, int c) {
    if (c <= centreCol(b.t_col))
        _fill_cols(b, r, centreCol(b.t_col), 1, _move_left_part, 0);
    else
        _fill_cols(b, r, centreCol(b.t_col), b.t_col - 2, _move_right_part, b.t_col - 1);
}

void cMoveItem::_move_up_down_in(const Board& b, int r, int c) {
    if (r <= centreRow(b.t_row))
        _fill_rows(b, c, centreRow(b.t_row), 1, _move_up_part, -1);
    else
        _fill_rows(b, c, centreRow(b.t_row), b.t_row - 2, _move_down_part, b.t_row - 1);
}

// Each limit lies one past the centre, so the centre column can give its picture to either half
// but neither half draws from the other. With 17 columns the left run fills 1 to 8 with limit 9,
// the right one 15 to 8 with limit 7.
void cMoveItem::_move_left_right_out(const Board& b, int r, int c) {
    if (c <= centreCol(b.t_col))
        _fill_cols(b, r, 1, centreCol(b.t_col), _move_right_part, centreCol(b.t_col) + 1);
    else
        _fill_cols(b, r, b.t_col - 2, centreCol(b.t_col), _move_left_part, centreCol(b.t_col) - 1);
}

void cMoveItem::_move_up_down_out(const Board& b, int r, int c) {
    if (r <= centreRow(b.t_row))
        _fill_rows(b, c, 1, centreRow(b.t_row), _move_down_part, centreRow(b.t_row) + 1);
    else
        _fill_rows(b, c, b.t_row - 2, centreRow(b.t_row), _move_up_part, centreRow(b.t_row) - 1);
}

// Only a gap on or beyond the centre row starts a run; a gap in a lower-numbered row stays open.
void cMoveItem::_move_up_in_half(const Board& b, int r, int c) {
    if (r >= centreRow(b.t_row)) _fill_rows(b, c, centreRow(b.t_row), b.t_row - 2, _move_down_part, b.t_row - 1);
}

void cMoveItem::_move_down_in_half(const Board& b, int r, int c) {
    if (r <= centreRow(b.t_row)) _fill_rows(b, c, centreRow(b.t_row), 1, _move_up_part, 0);
}

void cMoveItem::_move_left_in_half(const Board& b, int r, int c) {
    if (c <= centreCol(b.t_col)) _fill_cols(b, r, centreCol(b.t_col), 1, _move_left_part, 0);
}

// The test is strict: a gap in column 8 of 17 starts nothing, while a gap in column 9 starts a run
// whose first target is column 8.
void cMoveItem::_move_right_in_half(const Board& b, int r, int c) {
    if (c > centreCol(b.t_col)) _fill_cols(b, r, centreCol(b.t_col), b.t_col - 2, _move_right_part, b.t_col - 1);
}

// ---------------------------------------------------------------- whole-board turns

void cMoveItem::_turn(const Board& b, bool alongRow, int step) {
    const int lines = alongRow ? b.t_col : b.t_row;  // the axis the pictures travel along
    const int lanes = alongRow ? b.t_row : b.t_col;
    if (lines < 3 || lanes < 3) return;
    const int first = 1, last = lines - 2;
    const int saved = step < 0 ? first : last;
    const int reenter = step < 0 ? last : first;
    auto rowOf = [&](int line, int lane) { return alongRow ? lane : line; };
    auto colOf = [&](int line, int lane) { return alongRow ? line : lane; };

    // Save the line that leaves at one edge, taking its cells out of the picture index.
    std::vector<int> snapshot;
    // Empty cells are stored too, so that snapshot[lane - 1] matches its lane at re-entry; the
    // view gets the same number to pair a save with its restore.
    for (int lane = 1; lane <= lanes - 2; ++lane) {
        const int r = rowOf(saved, lane), c = colOf(saved, lane);
        const int num = b.arr(r, c);
        if (num != -1) {
            snapshot.push_back(num);
            if (b.view) b.view->pictureSaved(lane - 1, r, c);
            if (std::vector<mCell>* cells = b.dic_cell.find(num))
                for (auto it = cells->begin(); it != cells->end(); ++it)
                    if (it->at(r, c)) {
                        // Otherwise the picture would have two entries after re-entry, one at a
                        // cell it has left. The key stays even if its list empties, which
                        // preserves the key order.
                        cells->erase(it);
                        break;
                    }
        } else {
            snapshot.push_back(-1);
        }
    }
    // Shift every other line one place, the line next to the saved one first.
    for (int j = saved - step; j >= first && j <= last; j -= step)
        for (int lane = 1; lane <= lanes - 2; ++lane) {
            const int r = rowOf(j, lane), c = colOf(j, lane);
            const int tr = rowOf(j + step, lane), tc = colOf(j + step, lane);
            // An empty source must clear its target, because the saved line's numbers are still in
            // the grid and would otherwise stay behind.
            if (shown(b, r, c))
                _move_cell(b, r, c, tr, tc);
            else
                clearCell(b, tr, tc);
        }
    // The saved line comes back in at the opposite edge; its cells go to the ends of their lists.
    for (int lane = 1; lane <= lanes - 2; ++lane) {
        const int num = snapshot[static_cast<size_t>(lane - 1)];
        const int r = rowOf(reenter, lane), c = colOf(reenter, lane);
        if (num == -1) {
            clearCell(b, r, c);
            continue;
        }
        if (b.view) b.view->pictureRestored(lane - 1, r, c, num);
        b.arr(r, c) = num;
        // The key was kept when the cell was saved, so this normally finds the existing list
        // instead of adding a key at the end.
        b.dic_cell[num].emplace_back(r, c);
    }
}

// ---------------------------------------------------------------- public rules

#define POSY_CELL_RULE(name)                                                                                    \
    void cMoveItem::name(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, \
                         BoardView* view) {                                                                     \
        _both(Board{t_row, t_col, arr, dic_cell, view}, _##name, r1, c1, r2, c2);                               \
    }
// Each use defines the public rule of that name, which wraps its arguments in a Board of
// references and gives _both the underscored operation of the same name.
POSY_CELL_RULE(move_down)
POSY_CELL_RULE(move_up)
POSY_CELL_RULE(move_left)
POSY_CELL_RULE(move_right)
POSY_CELL_RULE(move_left_right_in)
POSY_CELL_RULE(move_up_down_in)
POSY_CELL_RULE(move_left_right_out)
POSY_CELL_RULE(move_up_down_out)
POSY_CELL_RULE(move_up_in_half)
POSY_CELL_RULE(move_down_in_half)
POSY_CELL_RULE(move_left_in_half)
POSY_CELL_RULE(move_right_in_half)
#undef POSY_CELL_RULE

void cMoveItem::move_left_to_right(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view) {
    // Step -1 takes each picture to the next lower column, and +1 to the next higher; the two
    // column turns below use the same signs for rows.
    _turn(Board{t_row, t_col, arr, dic_cell, view}, true, -1);
}
void cMoveItem::move_right_to_left(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view) {
    _turn(Board{t_row, t_col, arr, dic_cell, view}, true, 1);
}
void cMoveItem::move_up_to_down(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view) {
    _turn(Board{t_row, t_col, arr, dic_cell, view}, false, 1);
}
void cMoveItem::move_down_to_up(int t_row, int t_col, Grid<int>& arr, CellIndex& dic_cell, BoardView* view) {
    _turn(Board{t_row, t_col, arr, dic_cell, view}, false, -1);
}

bool cMoveItem::moveByLevel(int level, int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr,
                            CellIndex& dic_cell, BoardView* view) {
    using CellRule = void (*)(int, int, int, int, int, int, Grid<int>&, CellIndex&, BoardView*);
    using TurnRule = void (*)(int, int, Grid<int>&, CellIndex&, BoardView*);
    // The order of both tables is the level numbering: level 6 reads index 4, move_left_right_in,
    // and level 15 reads index 1 of the turns, move_right_to_left.
    static constexpr CellRule kCellRules[12] = {move_down,          move_up,           move_left,         move_right,
                                                move_left_right_in, move_up_down_in,   move_left_right_out, move_up_down_out,
                                                move_up_in_half,    move_down_in_half, move_left_in_half, move_right_in_half};
    static constexpr TurnRule kTurnRules[4] = {move_left_to_right, move_right_to_left, move_up_to_down, move_down_to_up};
    if (level >= 2 && level <= 13) {
        kCellRules[level - 2](r1, c1, r2, c2, t_row, t_col, arr, dic_cell, view);
        return true;
    }
    if (level >= 14 && level <= 17) {
        kTurnRules[level - 14](t_row, t_col, arr, dic_cell, view);
        // True means that a rule ran, not that a picture moved; the emptied cells are ignored
        // here.
        return true;
    }
    return false;
}

}  // namespace posy
