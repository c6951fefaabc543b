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

}  // namespace posy
