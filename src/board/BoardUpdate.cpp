#include "board/BoardUpdate.h"

#include "board/vItem.h"
#include "platform/Node.h"

namespace posy {

void clearStoredPaths(int t_row, int t_col, Grid<vItem*>& vItems) {
    for (int r = 1; r < t_row - 1; ++r)
        for (int c = 1; c < t_col - 1; ++c)
            if (vItems.inside(r, c) && vItems(r, c)) vItems(r, c)->m_lst_path.clear();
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
