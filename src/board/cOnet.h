#pragma once
// The whole-board path analysis. After every change of the board one call looks at every pair of equal
// pictures and stores, on both tiles of each pair that can be joined, the best joining line: a line of
// horizontal and vertical steps through empty cells (the ring round the board included) with at most
// two turns. Best means fewest cells; among equally short lines, the one whose steps come first in the
// order left, right, up, down at the first step where they differ.
//
// Pairs are visited key by key in the picture index's order and, within a key's list, as (a, b) with
// a < b in list order; each found line is one list object stored on both tiles.
//
// A line with at most two turns is a straight run, an L through one of two corners, or a Z/U whose middle
// segment crosses between the two end tiles' rows (or columns). The analysis takes the empty cells of
// every row and column once, as bit masks, and for every pair of rows (columns) the columns (rows) in
// which everything between them is empty. For a pair of tiles, the crossings that both ends' free runs
// reach and that are open between them make one mask per first direction; the tie order picks one bit
// of it. No line is enumerated, a tile shut in by its neighbours is only paired with its neighbours,
// and nothing is allocated per pair except the stored lists: a list that an earlier analysis stored and
// that nobody holds any more (the tiles were cleared) is filled again rather than allocated anew.
// Boards have at most kMaxSide rows and columns (the game's are 10 x 17 and 5 x 6); a larger board
// gets no paths.
//
// The analysis is an object: it keeps the masks, the per-list scratch and the lists it handed out from
// one call to the next, so a board of the same size costs nothing to set up. Every board owns one
// (BoardState::analyse); a tool or a test may keep one of its own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "board/Grid.h"
#include "board/eDIRECTION.h"
#include "board/mPath.h"

namespace posy {

class BoardState;

class cOnet {
public:
    using Callback = std::function<void(bool)>;

    static constexpr int kMaxSide = 64;

    cOnet() = default;
    // The lists an analysis handed out are its own to fill again: a copy would share them.
    cOnet(const cOnet&) = delete;
    cOnet& operator=(const cOnet&) = delete;
    cOnet(cOnet&&) = default;
    cOnet& operator=(cOnet&&) = default;

    // Analyses the board: the path of every pair that can be joined goes to the stored paths of both
    // its cells. Returns whether any pair has a path; cb (may be empty) is called once at the end with
    // the same.
    bool duyet_ma_tran(BoardState& board, const Callback& cb = {});

private:
    // How far the empty cells reach from a tile in each direction.
    struct Reach {
        int left = 0, right = 0, up = 0, down = 0;
        // No empty neighbour: such a tile can only be joined to a tile right next to it.
        bool closed() const { return (left | right | up | down) == 0; }
    };

    // The empty cells of the board as bit masks: bit c of rowFree[r] and bit r of colFree[c] are set
    // when (r, c) holds -1.
    struct FreeCells {
        int rows = 0;
        int cols = 0;
        std::vector<uint64_t> rowFree;
        std::vector<uint64_t> colFree;
        // For two rows r1 < r2: the columns in which every cell strictly between the two rows is empty
        // (bit c of colsOpen[r1 * rows + r2]); and the same for two columns and the rows between them.
        std::vector<uint64_t> colsOpen;
        std::vector<uint64_t> rowsOpen;
        // Per cell of the key list being searched: how far the empty cells reach from it.
        std::vector<Reach> reach;
        // The positions in that list of its open cells, ascending.
        std::vector<int> open;
        // Per board cell: its position in that list, -1 when it is not in it.
        std::vector<int> slot;

        // Takes the empty cells of arr on a board of t_row x t_col.
        void measure(const Grid<int>& arr, int t_row, int t_col);
        uint64_t colsOpenBetween(int r1, int r2) const {
            return colsOpen[static_cast<size_t>(r1 < r2 ? r1 * rows + r2 : r2 * rows + r1)];
        }
        uint64_t rowsOpenBetween(int c1, int c2) const {
            return rowsOpen[static_cast<size_t>(c1 < c2 ? c1 * cols + c2 : c2 * cols + c1)];
        }
        Reach reachOf(int r, int c) const;
        // Runs fn(a, b, sideBySide) for every pair a < b of the key list that could be joined.
        template <class Fn>
        void forEachJoinablePair(const std::vector<mCell>& cells, Fn fn);
    };

    // Every list handed out by the last analysis. When a list is held by nobody else any more (the
    // tiles were cleared and no caller kept it), it is as good as new: the next analysis fills it again
    // instead of allocating one. A list still held somewhere is left to its holders and never handed
    // out again.
    struct ListPool {
        std::vector<PathList> lists;
        size_t next = 0;

        void beginAnalysis();
        // A list of n cells, to be written.
        PathList take(size_t n);
    };

    // The kept line of a pair of tiles that are not side by side, or null when they cannot be joined.
    PathList searchApart(int rs, int cs, int rd, int cd, const Reach& from, const Reach& to);
    // The line of the same cell or of two cells side by side.
    PathList direct(int rs, int cs, int rd, int cd);
    // A line of length cells that leaves (rs, cs) in the direction first, turns after a cells and again
    // on the row (column) of (rd, cd), and ends there.
    PathList buildPath(int length, eDIRECTION first, int a, int rs, int cs, int rd, int cd);

    FreeCells free_;
    ListPool lists_;
};

}  // namespace posy
