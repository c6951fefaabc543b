/*
 * Turns the stored paths of a board into values that can be compared and printed, and moves them
 * off the board and back. Besides the cells of each path it tracks which entries point to the same
 * list object, since two analyses can agree on all cells and still share lists differently.
 * Pointers are compared only within one result; between two results it is the places of sharing
 * that must agree, as the addresses differ anyway.
 */
#include "PathSnapshot.h"

#include <utility>

#include "board/BoardState.h"

namespace posy {

namespace {

std::string cellsText(const std::vector<mCell>& cells) {
    std::string s;
    for (const mCell& m : cells) s += " " + std::to_string(m.r) + "," + std::to_string(m.c) + "," + std::to_string(static_cast<int>(m.dir));
    return s;
}

// An entry reads like "1,2 -> 1,3: 1,2,0 1,3,2  held by 1,3#0": tile, destination, then row,
// column and direction of each cell, then the holders with their entry index after the #.
std::string entryText(const StoredEntry& e) {
    std::string s = std::to_string(e.tileR) + "," + std::to_string(e.tileC) + " -> " + std::to_string(e.dest.r) + "," +
                    std::to_string(e.dest.c) + ":" + cellsText(e.cells) + "  held by";
    for (const auto& h : e.holders) s += " " + std::to_string(h[0]) + "," + std::to_string(h[1]) + "#" + std::to_string(h[2]);
    return s;
}

}  // namespace

StoredPaths takeStoredPaths(BoardState& board) {
    StoredPaths paths(static_cast<size_t>(board.t_row * board.t_col));
    for (int r = 0; r < board.t_row; ++r)
        for (int c = 0; c < board.t_col; ++c) {
            paths[static_cast<size_t>(r * board.t_col + c)] = std::move(board.paths(r, c));
            // A moved-from vector may hold anything, so it is cleared to leave the tile surely
            // empty.
            board.paths(r, c).clear();
        }
    return paths;
}

// The paths must come from a board of the same size, as the index r * t_col + c is used without a
// check. What the tiles held before is replaced.
void putStoredPaths(BoardState& board, StoredPaths paths) {
    for (int r = 0; r < board.t_row; ++r)
        for (int c = 0; c < board.t_col; ++c) board.paths(r, c) = std::move(paths[static_cast<size_t>(r * board.t_col + c)]);
}

namespace {

// Which entries of the destination tile, and which other entries of the own tile, hold the list object
// of entry j of tile k: the first such destination entry and the two counts.
std::array<int, 3> sharing(int cols, const StoredPaths& paths, size_t k, size_t j) {
    const mPath& p = paths[k][j];
    std::array<int, 3> s{-1, 0, 0};
    const int d = p.m_dest.r * cols + p.m_dest.c;
    // The column is checked by itself because a bad one could still give a valid index: with 17
    // columns, row 2 column 17 gives 51, which is row 3 column 0.
    if (p.m_dest.r >= 0 && p.m_dest.c >= 0 && p.m_dest.c < cols && static_cast<size_t>(d) < paths.size()) {
        const std::vector<mPath>& there = paths[static_cast<size_t>(d)];
        // If the destination is the own tile, the entry must not count itself. A result of {0, 1,
        // 0} means that only entry 0 of the destination shares the list.
        for (size_t i = 0; i < there.size(); ++i)
            if (there[i].m_lst_cell == p.m_lst_cell && !(static_cast<size_t>(d) == k && i == j)) {
                if (s[0] < 0) s[0] = static_cast<int>(i);
                ++s[1];
            }
    }
    for (size_t i = 0; i < paths[k].size(); ++i)
        if (i != j && paths[k][i].m_lst_cell == p.m_lst_cell) ++s[2];
    return s;
}

}  // namespace

bool sameStoredPaths(int cols, const StoredPaths& a, const StoredPaths& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].size() != b[k].size()) return false;
        for (size_t j = 0; j < a[k].size(); ++j) {
            const mPath& pa = a[k][j];
            const mPath& pb = b[k][j];
            // A missing list makes the results unequal, even when it is missing on both sides.
            if (!(pa.m_dest == pb.m_dest) || !pa.m_lst_cell || !pb.m_lst_cell || *pa.m_lst_cell != *pb.m_lst_cell) return false;
            if (sharing(cols, a, k, j) != sharing(cols, b, k, j)) return false;
        }
    }
    return true;
}

PathSnapshot takeSnapshot(const BoardState& board, int calls, bool value) {
    PathSnapshot snap;
    snap.calls = calls;
    snap.value = value;
    for (int r = 0; r < board.t_row; ++r)
        for (int c = 0; c < board.t_col; ++c) {
            const std::vector<mPath>* v = &board.paths(r, c);
            for (size_t i = 0; i < v->size(); ++i) {
                const mPath& p = (*v)[i];
                StoredEntry e;
                e.tileR = r;
                e.tileC = c;
                e.dest = p.m_dest;
                if (p.m_lst_cell) e.cells = *p.m_lst_cell;
                // A destination off the board gives null, and then only the own tile is searched
                // for holders.
                const std::vector<mPath>* d = board.items.inside(p.m_dest.r, p.m_dest.c) ? &board.paths(p.m_dest.r, p.m_dest.c) : nullptr;
                if (d)
                    for (size_t j = 0; j < d->size(); ++j)
                        if ((*d)[j].m_lst_cell == p.m_lst_cell && !(d == v && j == i))
                            e.holders.push_back({p.m_dest.r, p.m_dest.c, static_cast<int>(j)});
                // When the destination is the own tile, the loop above has already listed these
                // entries, and a second pass would list them twice.
                if (d != v)
                    for (size_t j = 0; j < v->size(); ++j)
                        if (j != i && (*v)[j].m_lst_cell == p.m_lst_cell) e.holders.push_back({r, c, static_cast<int>(j)});
                snap.entries.push_back(std::move(e));
            }
        }
    return snap;
}

std::string describe(const PathSnapshot& s) {
    std::string out = "callback ran " + std::to_string(s.calls) + " time(s) with " + (s.value ? "true" : "false") + "\n";
    for (const StoredEntry& e : s.entries) out += "  " + entryText(e) + "\n";
    return out;
}

std::string firstDifference(const PathSnapshot& a, const PathSnapshot& b) {
    // 40 characters are enough for the callback line, which has 33 for one call with false.
    if (a.calls != b.calls || a.value != b.value) return "callback: " + describe(a).substr(0, 40) + " vs " + describe(b).substr(0, 40);
    // Runs to the end of the longer list, so an extra entry at the end is reported against
    // "(none)".
    for (size_t i = 0; i < a.entries.size() || i < b.entries.size(); ++i) {
        const std::string ea = i < a.entries.size() ? entryText(a.entries[i]) : "(none)";
        const std::string eb = i < b.entries.size() ? entryText(b.entries[i]) : "(none)";
        if (ea != eb) return "entry " + std::to_string(i) + ":\n    " + ea + "\n vs " + eb;
    }
    return "";
}

}  // namespace posy
