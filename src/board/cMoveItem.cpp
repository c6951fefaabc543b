#include "board/cMoveItem.h"

#include <vector>

#include "board/mCellView.h"
#include "board/vItem.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

namespace {

vItem* tileAt(const cMoveItem::Board& b, int r, int c) { return b.arr_view.inside(r, c) ? b.arr_view(r, c) : nullptr; }

void show(vItem* v, bool shown) {
    if (v && v->node()) v->node()->setActive(shown);
}

bool shown(const vItem* v) { return v && v->node() && v->node()->activeSelf(); }

const Sprite* spriteOf(const vItem* v) { return v && v->m_imgMain ? v->m_imgMain->sprite : nullptr; }

mCell* findCell(CellIndex& dic, int num, int r, int c) {
    std::vector<mCell>* cells = dic.find(num);
    if (!cells) return nullptr;
    for (mCell& m : *cells)
        if (m.at(r, c)) return &m;
    return nullptr;
}

void clearCell(const cMoveItem::Board& b, int r, int c) {
    if (b.arr.inside(r, c)) b.arr(r, c) = -1;
    show(tileAt(b, r, c), false);
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void cMoveItem::_move_cell(const Board& b, int fr, int fc, int tr, int tc) {
    vItem* from = tileAt(b, fr, fc);
    vItem* to = tileAt(b, tr, tc);
    if (!from || !to) return;
    const int num = from->m_num;
    to->init(num, tr, tc, spriteOf(from));
    show(to, true);
    b.arr(tr, tc) = num;
    if (mCell* m = findCell(b.dic_cell, num, fr, fc)) {
        m->r = tr;
        m->c = tc;
    }
    clearCell(b, fr, fc);
}

void cMoveItem::_pull(const Board& b, int r, int c, int dr, int dc, int limit) {
    if (!b.arr.inside(r, c) || b.arr(r, c) != -1) return;
    const int from = dr != 0 ? r : c;
    const int step = dr != 0 ? dr : dc;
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

void cMoveItem::_fill_rows(const Board& b, int c, int from, int to, FillStep fill, int row_end) {
    const int step = to >= from ? 1 : -1;
    for (int ri = from; ri != to + step; ri += step) fill(b, ri, c, row_end);
}

void cMoveItem::_fill_cols(const Board& b, int r, int from, int to, FillStep fill, int c_end) {
    const int step = to >= from ? 1 : -1;
    for (int ci = from; ci != to + step; ci += step) fill(b, r, ci, c_end);
}

void cMoveItem::_both(const Board& b, CellOp op, int r1, int c1, int r2, int c2) {
    op(b, r1, c1);
    op(b, r2, c2);
}

// ---------------------------------------------------------------- per-cell operations

// Edges: the pictures on the far side of the emptied cell close the gap.
void cMoveItem::_move_down(const Board& b, int r, int c) { _fill_rows(b, c, r, b.t_row - 2, _move_down_part, b.t_row - 1); }
void cMoveItem::_move_up(const Board& b, int r, int c) { _fill_rows(b, c, r, 0, _move_up_part, -1); }
void cMoveItem::_move_left(const Board& b, int r, int c) { _fill_cols(b, r, c, 1, _move_left_part, 0); }
void cMoveItem::_move_right(const Board& b, int r, int c) { _fill_cols(b, r, c, b.t_col - 2, _move_right_part, b.t_col - 1); }

// Halves: each half of the line packs towards the centre line, or towards its outer edge.
void cMoveItem::_move_left_right_in(const Board& b, int r, int c) {
    if (c <= kCentreCol)
        _fill_cols(b, r, kCentreCol, 1, _move_left_part, 0);
    else
        _fill_cols(b, r, kCentreCol, b.t_col - 2, _move_right_part, b.t_col - 1);
}

void cMoveItem::_move_up_down_in(const Board& b, int r, int c) {
    if (r <= kCentreRow)
        _fill_rows(b, c, kCentreRow, 1, _move_up_part, -1);
    else
        _fill_rows(b, c, kCentreRow, b.t_row - 2, _move_down_part, b.t_row - 1);
}

void cMoveItem::_move_left_right_out(const Board& b, int r, int c) {
    if (c <= kCentreCol)
        _fill_cols(b, r, 1, kCentreCol, _move_right_part, kCentreCol + 1);
    else
        _fill_cols(b, r, b.t_col - 2, kCentreCol, _move_left_part, kCentreCol - 1);
}

void cMoveItem::_move_up_down_out(const Board& b, int r, int c) {
    if (r <= kCentreRow)
        _fill_rows(b, c, 1, kCentreRow, _move_down_part, kCentreRow + 1);
    else
        _fill_rows(b, c, b.t_row - 2, kCentreRow, _move_up_part, kCentreRow - 1);
}

void cMoveItem::_move_up_in_half(const Board& b, int r, int c) {
    if (r >= kCentreRow) _fill_rows(b, c, kCentreRow, b.t_row - 2, _move_down_part, b.t_row - 1);
}

void cMoveItem::_move_down_in_half(const Board& b, int r, int c) {
    if (r <= kCentreRow) _fill_rows(b, c, kCentreRow, 1, _move_up_part, 0);
}

void cMoveItem::_move_left_in_half(const Board& b, int r, int c) {
    if (c <= kCentreCol) _fill_cols(b, r, kCentreCol, 1, _move_left_part, 0);
}

void cMoveItem::_move_right_in_half(const Board& b, int r, int c) {
    if (c > kCentreCol) _fill_cols(b, r, kCentreCol, b.t_col - 2, _move_right_part, b.t_col - 1);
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
    std::vector<mCellView> snapshot;
    for (int lane = 1; lane <= lanes - 2; ++lane) {
        const int r = rowOf(saved, lane), c = colOf(saved, lane);
        const int num = b.arr(r, c);
        if (num != -1) {
            snapshot.emplace_back(r, c, num, spriteOf(tileAt(b, r, c)));
            if (std::vector<mCell>* cells = b.dic_cell.find(num))
                for (auto it = cells->begin(); it != cells->end(); ++it)
                    if (it->at(r, c)) {
                        cells->erase(it);
                        break;
                    }
        } else {
            snapshot.emplace_back(r, c, -1, nullptr);
        }
    }
    // Shift every other line one place, the line next to the saved one first.
    for (int j = saved - step; j >= first && j <= last; j -= step)
        for (int lane = 1; lane <= lanes - 2; ++lane) {
            const int r = rowOf(j, lane), c = colOf(j, lane);
            const int tr = rowOf(j + step, lane), tc = colOf(j + step, lane);
            if (shown(tileAt(b, r, c)))
                _move_cell(b, r, c, tr, tc);
            else
                clearCell(b, tr, tc);
        }
    // The saved line comes back in at the opposite edge; its cells go to the ends of their lists.
    for (int lane = 1; lane <= lanes - 2; ++lane) {
        const mCellView& v = snapshot[static_cast<size_t>(lane - 1)];
        const int r = rowOf(reenter, lane), c = colOf(reenter, lane);
        if (v.m_num == -1) {
            clearCell(b, r, c);
            continue;
        }
        vItem* tile = tileAt(b, r, c);
        if (tile) {
            tile->init(v.m_num, r, c, v.m_sprite);
            show(tile, true);
        }
        b.arr(r, c) = v.m_num;
        b.dic_cell[v.m_num].emplace_back(r, c);
    }
}

// ---------------------------------------------------------------- public rules

#define POSY_CELL_RULE(name)                                                                                     \
    void cMoveItem::name(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, \
                         CellIndex& dic_cell) {                                                                  \
        _both(Board{t_row, t_col, arr, arr_view, dic_cell}, _##name, r1, c1, r2, c2);                             \
    }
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

void cMoveItem::move_left_to_right(int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    _turn(Board{t_row, t_col, arr, arr_view, dic_cell}, true, -1);
}
void cMoveItem::move_right_to_left(int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    _turn(Board{t_row, t_col, arr, arr_view, dic_cell}, true, 1);
}
void cMoveItem::move_up_to_down(int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    _turn(Board{t_row, t_col, arr, arr_view, dic_cell}, false, 1);
}
void cMoveItem::move_down_to_up(int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    _turn(Board{t_row, t_col, arr, arr_view, dic_cell}, false, -1);
}

bool cMoveItem::moveByLevel(int level, int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr,
                            Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    using CellRule = void (*)(int, int, int, int, int, int, Grid<int>&, Grid<vItem*>&, CellIndex&);
    using TurnRule = void (*)(int, int, Grid<int>&, Grid<vItem*>&, CellIndex&);
    static constexpr CellRule kCellRules[12] = {move_down,          move_up,           move_left,         move_right,
                                                move_left_right_in, move_up_down_in,   move_left_right_out, move_up_down_out,
                                                move_up_in_half,    move_down_in_half, move_left_in_half, move_right_in_half};
    static constexpr TurnRule kTurnRules[4] = {move_left_to_right, move_right_to_left, move_up_to_down, move_down_to_up};
    if (level >= 2 && level <= 13) {
        kCellRules[level - 2](r1, c1, r2, c2, t_row, t_col, arr, arr_view, dic_cell);
        return true;
    }
    if (level >= 14 && level <= 17) {
        kTurnRules[level - 14](t_row, t_col, arr, arr_view, dic_cell);
        return true;
    }
    return false;
}

}  // namespace posy
