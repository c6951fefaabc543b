#include "board/vBoard.h"

#include "board/cMoveItem.h"
#include "board/cOnet.h"
#include "board/vItem.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

namespace {
void show(vItem* v, bool shown) {
    if (v && v->node()) v->node()->setActive(shown);
}
}  // namespace

const Sprite* vBoard::spriteOf(const vItem* v) { return v && v->m_imgMain ? v->m_imgMain->sprite : nullptr; }

vItem* vBoard::tile(int r, int c) const { return tiles_ && tiles_->inside(r, c) ? (*tiles_)(r, c) : nullptr; }

void vBoard::pictureMoved(int fr, int fc, int tr, int tc, int num) {
    vItem* to = tile(tr, tc);
    if (!to) return;
    to->init(num, tr, tc, spriteOf(tile(fr, fc)));
    show(to, true);
}

void vBoard::cellEmptied(int r, int c) { show(tile(r, c), false); }

void vBoard::pictureSaved(int k, int r, int c) {
    if (static_cast<int>(saved_.size()) <= k) saved_.resize(static_cast<size_t>(k) + 1, nullptr);
    saved_[static_cast<size_t>(k)] = spriteOf(tile(r, c));
}

void vBoard::pictureRestored(int k, int r, int c, int num) {
    vItem* t = tile(r, c);
    if (!t) return;
    t->init(num, r, c, k < static_cast<int>(saved_.size()) ? saved_[static_cast<size_t>(k)] : nullptr);
    show(t, true);
}

void vBoard::pictureDealt(int fr, int fc, int r, int c, int num) {
    if (onDealt) onDealt(fr, fc, r, c, num);
    vItem* t = tile(r, c);
    if (!t) return;
    const bool known = pictures_ && num >= 0 && num < static_cast<int>(pictures_->size());
    t->init(num, r, c, known ? (*pictures_)[static_cast<size_t>(num)] : spriteOf(t));
}

// ---------------------------------------------------------------- the forms that take the tiles

void cOnet::duyet_ma_tran(const CellIndex& dic_cell, int t_row, int t_col, const Grid<int>& arr, Grid<vItem*>& arr_view,
                          const Callback& cb) {
    duyet_ma_tran(
        dic_cell, t_row, t_col, arr,
        [](void* tiles, int r, int c) -> std::vector<mPath>* {
            Grid<vItem*>& g = *static_cast<Grid<vItem*>*>(tiles);
            vItem* v = g.inside(r, c) ? g(r, c) : nullptr;
            return v ? &v->m_lst_path : nullptr;
        },
        &arr_view, cb);
}

#define POSY_CELL_RULE(name)                                                                                         \
    void cMoveItem::name(int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, \
                         CellIndex& dic_cell) {                                                                      \
        vBoard view(&arr_view);                                                                                      \
        name(r1, c1, r2, c2, t_row, t_col, arr, dic_cell, &view);                                                    \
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

#define POSY_TURN_RULE(name)                                                                              \
    void cMoveItem::name(int t_row, int t_col, Grid<int>& arr, Grid<vItem*>& arr_view, CellIndex& dic_cell) { \
        vBoard view(&arr_view);                                                                           \
        name(t_row, t_col, arr, dic_cell, &view);                                                         \
    }
POSY_TURN_RULE(move_left_to_right)
POSY_TURN_RULE(move_right_to_left)
POSY_TURN_RULE(move_up_to_down)
POSY_TURN_RULE(move_down_to_up)
#undef POSY_TURN_RULE

bool cMoveItem::moveByLevel(int level, int r1, int c1, int r2, int c2, int t_row, int t_col, Grid<int>& arr,
                            Grid<vItem*>& arr_view, CellIndex& dic_cell) {
    vBoard view(&arr_view);
    return moveByLevel(level, r1, c1, r2, c2, t_row, t_col, arr, dic_cell, &view);
}

}  // namespace posy
