#pragma once
// The board as plain data: the number grid, the picture index and the paths stored by the last
// analysis, per cell. Every mode plays on one; the tiles of a scene only show it. It needs no engine:
// a tool, a solver, a benchmark or a test builds one in a plain function.
//
// The stored paths of a cell live in a list that the board owns, or in a list bound to it (a scene
// binds each inner cell to its tile's m_lst_path, so the tiles keep the paths the analysis finds).
#include <functional>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "board/cOnet.h"
#include "board/mPath.h"

namespace posy {

class BoardView;

class BoardState {
public:
    // A draw in [lo, hi): the re-order's random pick.
    using Draw = std::function<int(int lo, int hi)>;
    // Names the cells a re-order leaves as they are.
    using Keep = std::function<bool(int r, int c)>;

    int t_row = 0;
    int t_col = 0;
    Grid<int> items;
    CellIndex dicCell;
    // Told of every change of a cell's picture by the shifts and the re-order; may be null.
    BoardView* view = nullptr;

    BoardState() = default;
    BoardState(int rows, int cols) { reset(rows, cols); }
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;

    // A board of rows x cols (border included): every cell -1, an empty index, no stored paths, every
    // cell's paths in the board's own lists.
    void reset(int rows, int cols);
    // Picture num at (r, c), appended to the index under num.
    void place(int r, int c, int num);
    // The picture of (r, c) becomes num: its old entry leaves the index (the key goes with its last
    // entry) and the cell is appended under num. Returns whether the cell was empty.
    bool setPicture(int r, int c, int num);
    // Takes a matched pair off: walks the list of the first cell's picture from its last entry to its
    // first, removing both cells, and drops the key when the list empties; clears every inner cell's
    // stored paths; writes -1 into both cells, the second first.
    void removePair(int r1, int c1, int r2, int c2);
    // Number of cells holding a picture.
    int pictureCount() const;

    // --- stored paths
    std::vector<mPath>& paths(int r, int c) { return *slots_(r, c); }
    const std::vector<mPath>& paths(int r, int c) const { return *slots_(r, c); }
    // Keeps the paths of (r, c) in list (not owned; it must outlive the binding), or in the board's
    // own list again when list is null.
    void bindPaths(int r, int c, std::vector<mPath>* list);
    // The stored, non-empty path from (r, c) to (rd, cd); a new empty list when there is none.
    PathList check_path_exists(int r, int c, int rd, int cd) const;
    // Drops the stored paths of every inner cell (rows 1 .. t_row-2, columns 1 .. t_col-2).
    void clearPaths();

    // --- the moves every mode shares
    // The whole-board analysis, by the board's own analysis object (which keeps its scratch and the
    // lists it handed out from one call to the next); returns whether some pair can be joined.
    bool analyse();
    // The shift of a level after the pair (r1, c1), (r2, c2) was removed: 2 move_down ... 17
    // move_down_to_up; level 1 and levels above 17 have none. Returns whether a rule was applied.
    bool shift(int level, int r1, int c1, int r2, int c2);
    // Deals the pictures of the occupied cells out again: the occupied cells are collected key by key
    // in index order (each cell once), the index is cleared, and each collected picture in turn goes to
    // a cell picked from those left at draw(0, count - 1), so the last cell is picked only when alone.
    // The stored paths of every occupied cell are dropped. Cells that keep names stay with their
    // pictures: walking the collected cells from the last to the first, each kept one goes back into
    // the index at once and leaves both lists before the others are dealt.
    void reOrder(const Draw& draw, const Keep& keep = {});

private:
    cOnet analysis_;
    Grid<std::vector<mPath>> own_;
    Grid<std::vector<mPath>*> slots_;
};

}  // namespace posy
