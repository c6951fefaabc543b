/*
 * Builds and edits boards held twice, as a grid of picture numbers with -1 for empty and as an
 * index from picture to cells; functions that place or remove tiles must change both together.
 * Random choices come from the caller's generator, so adding or reordering a draw changes the
 * boards a given seed produces.
 */
#include "BoardData.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "tools/board/LabBoard.h"

namespace posy {

BoardData dealBoard(Pcg32& rng, int pictures, int t_row, int t_col) {
    BoardData b{Grid<int>(t_row, t_col, -1), CellIndex()};
    std::vector<mCell> cells;
    for (int r = 1; r < t_row - 1; ++r)
        for (int c = 1; c < t_col - 1; ++c) cells.emplace_back(r, c);
    // Shuffles from the back, swapping each cell with one at or before it.
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[rng.bounded(static_cast<uint32_t>(i))]);
    // With an odd number of inner cells the last one stays empty. A 10 by 17 board has 8 * 15 =
    // 120 inner cells, so 60 pairs.
    for (size_t k = 0; k + 1 < cells.size(); k += 2) {
        const int n = static_cast<int>(rng.bounded(static_cast<uint32_t>(pictures)));
        for (size_t j = k; j < k + 2; ++j) {
            b.items(cells[j].r, cells[j].c) = n;
            b.dic[n].push_back(cells[j]);
        }
    }
    return b;
}

int tileCount(const BoardData& board) {
    int n = 0;
    for (const auto& entry : board.dic) n += static_cast<int>(entry.second.size());
    return n;
}

void removeRandomPairs(BoardData& board, Pcg32& rng, int count) {
    for (int k = 0; k < count; ++k) {
        // The draw numbers the tiles through all lists in turn: with lists of 4 and 2, pick 5
        // passes the first list and becomes 1, the second tile of the next. The board must still
        // hold a pair on each round.
        int pick = static_cast<int>(rng.bounded(static_cast<uint32_t>(tileCount(board))));
        for (auto& entry : board.dic) {
            std::vector<mCell>& cells = entry.second;
            if (pick >= static_cast<int>(cells.size())) {
                pick -= static_cast<int>(cells.size());
                continue;
            }
            const size_t first = static_cast<size_t>(pick);
            size_t second = rng.bounded(static_cast<uint32_t>(cells.size() - 1));
            // Stepping over first keeps the two tiles different: in a list of 4 with first 1,
            // draws 0, 1, 2 become 0, 2, 3.
            if (second >= first) ++second;
            // The higher index goes first, because erasing the lower one would shift it.
            for (size_t i : {std::max(first, second), std::min(first, second)}) {
                board.items(cells[i].r, cells[i].c) = -1;
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (cells.empty()) {
                // The key is copied since entry does not outlive the erase, and the break below
                // leaves the loop before it would step on from there.
                const int key = entry.first;
                board.dic.erase(key);
            }
            break;
        }
    }
}

BoardData drawBoard(const std::vector<std::string>& rowsTopFirst) {
    const int inner = static_cast<int>(rowsTopFirst.size());
    const int width = inner > 0 ? static_cast<int>(rowsTopFirst[0].size()) : 0;
    BoardData b{Grid<int>(inner + 2, width + 2, -1), CellIndex()};
    for (int r = 1; r <= inner; ++r) {
        // Row 1 is the bottom of the board: of three lines, r = 1 reads the last and r = 3 the
        // first.
        const std::string& line = rowsTopFirst[static_cast<size_t>(inner - r)];
        for (int c = 1; c <= width && c <= static_cast<int>(line.size()); ++c) {
            const char ch = line[static_cast<size_t>(c - 1)];
            const int n = ch >= 'A' && ch <= 'Z' ? ch - 'A' : ch >= 'a' && ch <= 'z' ? 26 + (ch - 'a') : -1;
            if (n < 0) continue;
            b.items(r, c) = n;
            b.dic[n].emplace_back(r, c);
        }
    }
    return b;
}

void loadInto(LabBoard& lab, const BoardData& board) {
    lab.items = board.items;
    lab.dicCell = board.dic;
    lab.clearPaths();
}

}  // namespace posy
