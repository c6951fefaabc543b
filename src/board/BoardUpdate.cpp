#include "board/BoardUpdate.h"

#include "board/vItem.h"
#include "platform/Node.h"

namespace posy {

void clearStoredPaths(int t_row, int t_col, Grid<vItem*>& vItems) {
    for (int r = 1; r < t_row - 1; ++r)
        for (int c = 1; c < t_col - 1; ++c)
            if (vItems.inside(r, c) && vItems(r, c)) vItems(r, c)->m_lst_path.clear();
}

void fillBorderPositions(int t_row, int t_col, Vec2 cellSize, Grid<Vec2>& lstPos) {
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

void removeMatchedPair(vItem& item1, vItem& item2, int t_row, int t_col, Grid<int>& items, Grid<vItem*>& vItems,
                       CellIndex& dicCell) {
    item1.node()->setActive(false);
    item2.node()->setActive(false);
    if (std::vector<mCell>* cells = dicCell.find(item1.m_num)) {
        for (size_t i = cells->size(); i-- > 0;) {
            const mCell& m = (*cells)[i];
            if (m.at(item1.m_row, item1.m_col) || m.at(item2.m_row, item2.m_col))
                cells->erase(cells->begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (cells->empty()) dicCell.erase(item1.m_num);
    }
    clearStoredPaths(t_row, t_col, vItems);
    if (items.inside(item2.m_row, item2.m_col)) items(item2.m_row, item2.m_col) = -1;
    if (items.inside(item1.m_row, item1.m_col)) items(item1.m_row, item1.m_col) = -1;
}

}  // namespace posy
