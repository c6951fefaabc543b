#pragma once
// The names that the extra mode and the developer boards give the shared loop's board (m_items,
// m_item1 …): references to the loop's own fields, so that there is one board under two spellings.
// A controller derives from its loop first and from this second, constructed with itself.
#include <vector>

#include "board/cPlayLoop.h"

namespace posy {

struct mLoopNames {
    explicit mLoopNames(cPlayLoop& loop)
        : m_tf_canvas(loop._tfCanvas),
          m_go_table(loop._goTable),
          m_lst_sprite(loop._spriteOrigins),
          m_lst_line(loop._lines),
          m_dic_cell(loop._dicCell),
          m_row(loop._row),
          m_col(loop._col),
          m_total_item(loop._totalItem),
          m_item1(loop._item1),
          m_item2(loop._item2),
          m_items(loop._items),
          m_lst_v_items(loop._vItems),
          m_lst_pos(loop._lstPos),
          m_cell_size(loop._cellSize) {}
    mLoopNames(const mLoopNames&) = delete;
    mLoopNames& operator=(const mLoopNames&) = delete;

    Node*& m_tf_canvas;
    Node*& m_go_table;
    std::vector<const Sprite*>& m_lst_sprite;
    std::vector<Node*>& m_lst_line;
    CellIndex& m_dic_cell;
    int& m_row;
    int& m_col;
    int& m_total_item;
    vItem*& m_item1;
    vItem*& m_item2;
    Grid<int>& m_items;
    Grid<vItem*>& m_lst_v_items;
    Grid<Vec2>& m_lst_pos;
    Vec2& m_cell_size;
};

}  // namespace posy
