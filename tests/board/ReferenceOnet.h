#pragma once
// The board analysis written as the plain depth-first search it is defined by: for every pair, a fresh
// copy of the number grid, an exhaustive search of every line with at most two turns in the order left,
// right, up, down, keeping the first of the shortest. Slow on purpose; the fast analysis must leave
// exactly the state this one leaves.
#include <functional>
#include <memory>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "board/eDIRECTION.h"
#include "board/mPath.h"

namespace posy {

class BoardState;

class ReferenceOnet {
public:
    static void duyet_ma_tran(BoardState& board, const std::function<void(bool)>& cb);

    static bool m_has_path;

private:
    static void find_path(int rs, int cs, int rd, int cd, BoardState& board);
    static void find_route(int r, int c, eDIRECTION dir);
    static int count_turn(int n);

    static std::vector<eDIRECTION> m_item_dir;
    static int m_count;
    static PathList m_item_path;
    static PathList m_current_path;
    static bool m_allow_duyet_item;
    static Grid<int> m_work;
    static int m_t_row, m_t_col, m_rd, m_cd;
};

}  // namespace posy
