/*
 * Keeps the board's pictures in two forms that must change together: items holds the number in
 * each cell, with -1 for empty, and dicCell lists the cells of each number. Each cell also has a
 * slot pointing to its list of paths, which may be the board's own or one bound from outside.
 * Finding paths and shifting pictures are passed on to other classes.
 */
#include "board/BoardState.h"

#include "board/BoardView.h"
#include "board/cMoveItem.h"

namespace posy {

void BoardState::reset(int rows, int cols) {
    t_row = rows;
    t_col = cols;
    items.resize(rows, cols, -1);
    dicCell.clear();
    own_.resize(rows, cols);
    slots_.resize(rows, cols, nullptr);
    // The slots are set after own_ is resized, since resizing may move the lists. This also drops
    // earlier bindings.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) slots_(r, c) = &own_(r, c);
}

void BoardState::place(int r, int c, int num) {
    items(r, c) = num;
    dicCell[num].emplace_back(r, c);
}

void BoardState::removePair(int r1, int c1, int r2, int c2) {
    // Both cells are taken to hold the same picture, so only the first cell's number is looked up.
    // It must be read before the cells are emptied below.
    const int num = items.inside(r1, c1) ? items(r1, c1) : -1;
    if (std::vector<mCell>* cells = dicCell.find(num)) {
        // Going backwards keeps the remaining indices valid after an erase.
        for (size_t i = cells->size(); i-- > 0;) {
            const mCell& m = (*cells)[i];
            if (m.at(r1, c1) || m.at(r2, c2)) cells->erase(cells->begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (cells->empty()) dicCell.erase(num);
    }
    clearPaths();
    if (items.inside(r2, c2)) items(r2, c2) = -1;
    if (items.inside(r1, c1)) items(r1, c1) = -1;
}

bool BoardState::setPicture(int r, int c, int num) {
    const int old = items(r, c);
    if (std::vector<mCell>* cells = old >= 0 ? dicCell.find(old) : nullptr) {
        for (size_t i = cells->size(); i-- > 0;)
            if ((*cells)[i].at(r, c)) cells->erase(cells->begin() + static_cast<std::ptrdiff_t>(i));
        if (cells->empty()) dicCell.erase(old);
    }
    // The old entry had to go first, because place() only appends. The result is true if the cell
    // was empty.
    place(r, c, num);
    return old < 0;
}

int BoardState::pictureCount() const {
    int n = 0;
    for (int v : items.cells()) n += v >= 0;
    return n;
}

void BoardState::bindPaths(int r, int c, std::vector<mPath>* list) {
    // Null returns the cell to its own list. Only the pointer is stored, so a bound list must
    // outlive the binding.
    if (slots_.inside(r, c)) slots_(r, c) = list ? list : &own_(r, c);
}

PathList BoardState::check_path_exists(int r, int c, int rd, int cd) const {
    if (!slots_.inside(r, c)) return makePathList();
    return storedPath(paths(r, c), rd, cd);
}

void BoardState::clearPaths() {
    // The outermost ring of cells is skipped.
    for (int r = 1; r < t_row - 1; ++r)
        for (int c = 1; c < t_col - 1; ++c) paths(r, c).clear();
}

bool BoardState::analyse() { return analysis_.duyet_ma_tran(*this); }

bool BoardState::shift(int level, int r1, int c1, int r2, int c2) {
    return cMoveItem::moveByLevel(level, r1, c1, r2, c2, t_row, t_col, items, dicCell, view);
}

void BoardState::reOrder(const Draw& draw, const Keep& keep) {
    struct Dealt {
        int r, c, num;
    };
    std::vector<mCell> cells;
    std::vector<Dealt> pictures;
    for (const auto& kv : dicCell)
        for (const mCell& cell : kv.second) {
            bool seen = false;
            for (const mCell& o : cells) seen = seen || o.at(cell.r, cell.c);
            if (seen) continue;
            cells.emplace_back(cell.r, cell.c);
            pictures.push_back({cell.r, cell.c, kv.first});
        }
    dicCell.clear();
    for (const mCell& cell : cells) paths(cell.r, cell.c).clear();
    // Kept pictures leave both lists at the same index, so the lists stay equally long and items
    // is unchanged there.
    if (keep)
        for (size_t i = pictures.size(); i-- > 0;) {
            const Dealt p = pictures[i];
            if (!keep(p.r, p.c)) continue;
            dicCell[p.num].emplace_back(p.r, p.c);
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
            pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (const Dealt& p : pictures) {
        // Both bounds are inclusive. One free cell remains for each picture, so the range is never
        // empty and every freed cell is overwritten.
        const int i = draw(0, static_cast<int>(cells.size()) - 1);
        const mCell cell = cells[static_cast<size_t>(i)];
        cells.erase(cells.begin() + i);
        items(cell.r, cell.c) = p.num;
        if (view) view->pictureDealt(p.r, p.c, cell.r, cell.c, p.num);
        dicCell[p.num].emplace_back(cell.r, cell.c);
    }
}

}  // namespace posy
