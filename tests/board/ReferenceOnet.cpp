/*
 * Searches for a route between each two cells of the same picture by trying every way through
 * empty cells with at most two turns, and stores the shortest on both tiles. duyet_ma_tran picks
 * the pairs, find_path prepares the state for one pair, and find_route recurses and undoes its
 * marks on the way back. The state is static, so only one search may run at a time.
 */
#include "ReferenceOnet.h"

#include "board/BoardState.h"

namespace posy {

bool ReferenceOnet::m_has_path = false;
std::vector<eDIRECTION> ReferenceOnet::m_item_dir;
int ReferenceOnet::m_count = 0;
PathList ReferenceOnet::m_item_path;
PathList ReferenceOnet::m_current_path;
bool ReferenceOnet::m_allow_duyet_item = true;
Grid<int> ReferenceOnet::m_work;
int ReferenceOnet::m_t_row = 0;
int ReferenceOnet::m_t_col = 0;
int ReferenceOnet::m_rd = 0;
int ReferenceOnet::m_cd = 0;

void ReferenceOnet::duyet_ma_tran(BoardState& board, const std::function<void(bool)>& cb) {
    m_has_path = false;
    m_t_row = board.t_row;
    m_t_col = board.t_col;
    for (const auto& entry : board.dicCell) {
        const std::vector<mCell>& lst = entry.second;
        // Each pair is tried once, so four equal tiles give six searches. The order of index and
        // lists decides the order in which paths are stored.
        for (size_t a = 0; a < lst.size(); ++a)
            for (size_t b = a + 1; b < lst.size(); ++b) find_path(lst[a].r, lst[a].c, lst[b].r, lst[b].c, board);
    }
    if (cb) cb(m_has_path);
}

void ReferenceOnet::find_path(int rs, int cs, int rd, int cd, BoardState& board) {
    const Grid<int>& arr = board.items;
    m_item_dir = std::vector<eDIRECTION>(static_cast<size_t>(m_t_row * m_t_col), eDIRECTION::NONE);
    m_count = 0;
    m_item_path = std::make_shared<std::vector<mCell>>();
    m_item_path->reserve(static_cast<size_t>(m_t_row * m_t_col));  // room for the longest path at once
    // A new object for each search, because the pointer of the last one was handed to storePath
    // and must not be written again.
    m_current_path = std::make_shared<std::vector<mCell>>();
    m_allow_duyet_item = true;
    m_rd = rd;
    m_cd = cd;

    m_work = Grid<int>(m_t_row, m_t_col, -1);
    for (int r = 0; r < m_t_row; ++r)
        for (int c = 0; c < m_t_col; ++c) m_work(r, c) = arr(r, c);
    // Both ends hold a picture, and find_route enters only cells that are -1, so they are opened
    // in the copy.
    m_work(rd, cd) = -1;
    m_work(rs, cs) = -1;

    find_route(rs, cs, eDIRECTION::NONE);

    // Still true means that the destination was never reached.
    if (m_allow_duyet_item) {
        m_item_path->clear();
        m_current_path->clear();
    }
    if (m_current_path->empty()) return;
    m_has_path = true;
    storePath(board.paths(rs, cs), rd, cd, m_current_path);
    storePath(board.paths(rd, cd), rs, cs, m_current_path);
}

void ReferenceOnet::find_route(int r, int c, eDIRECTION dir) {
    if (r < 0 || c < 0 || r >= m_t_row || c >= m_t_col) return;
    if (m_work(r, c) != -1) return;
    // The direction is written before the turn check so that this step counts. A refused step
    // needs no undo, as the next try overwrites the slot.
    m_item_dir[static_cast<size_t>(m_count)] = dir;
    if (count_turn(m_count + 1) > 2) return;

    m_item_path->push_back(mCell(r, c, dir));
    ++m_count;
    // -2 keeps the route from crossing itself; the cell is reopened below for other routes.
    m_work(r, c) = -2;

    if (r == m_rd && c == m_cd) {
        m_allow_duyet_item = false;
        // Only a strictly shorter route replaces the best, so among equals the first found stays
        // and the order of the four calls below settles ties. The cells are copied because
        // m_item_path keeps changing.
        if (m_current_path->empty() || m_item_path->size() < m_current_path->size()) *m_current_path = *m_item_path;
    } else {
        find_route(r, c - 1, eDIRECTION::LEFT);
        find_route(r, c + 1, eDIRECTION::RIGHT);
        find_route(r + 1, c, eDIRECTION::UP);
        find_route(r - 1, c, eDIRECTION::DOWN);
    }

    --m_count;
    m_work(r, c) = -1;
    for (auto it = m_item_path->begin(); it != m_item_path->end(); ++it)
        if (it->r == r && it->c == c) {
            m_item_path->erase(it);
            break;
        }
}

int ReferenceOnet::count_turn(int n) {
    if (n < 3) return 0;
    int turns = 0;
    // Slot 0 belongs to the start cell, which has no direction, so comparing begins at slot 1:
    // NONE, LEFT, LEFT, UP gives one turn.
    for (int i = 1; i <= n - 2; ++i)
        if (m_item_dir[static_cast<size_t>(i)] != m_item_dir[static_cast<size_t>(i + 1)]) ++turns;
    return turns;
}

}  // namespace posy
