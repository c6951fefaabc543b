#pragma once
// A stored path: the other end of the path and its cells, both ends included. The cell list is shared:
// the two tiles of a pair hold one and the same list object.
#include <memory>
#include <utility>
#include <vector>

#include "board/mCell.h"

namespace posy {

using PathList = std::shared_ptr<std::vector<mCell>>;

inline PathList makePathList() { return std::make_shared<std::vector<mCell>>(); }

struct mPath {
    mCell m_dest;
    PathList m_lst_cell;

    mPath() : m_lst_cell(makePathList()) {}
    mPath(mCell dest, PathList cells) : m_dest(dest), m_lst_cell(std::move(cells)) {}
};

// Stores path as the path to (rd, cd) in a cell's list: an entry for that destination gets the new
// list, otherwise one is appended. The list object itself is stored, not a copy.
inline void storePath(std::vector<mPath>& paths, int rd, int cd, PathList path) {
    for (mPath& p : paths)
        if (p.m_dest.at(rd, cd)) {
            p.m_lst_cell = std::move(path);
            return;
        }
    paths.emplace_back(mCell(rd, cd), std::move(path));
}

// The stored, non-empty path to (rd, cd) in a cell's list; a new empty list when there is none.
inline PathList storedPath(const std::vector<mPath>& paths, int rd, int cd) {
    for (const mPath& p : paths)
        if (p.m_dest.at(rd, cd) && p.m_lst_cell && !p.m_lst_cell->empty()) return p.m_lst_cell;
    return makePathList();
}

}  // namespace posy
