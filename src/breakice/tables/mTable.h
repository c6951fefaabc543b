#pragma once
// A parsed break-ice table: its pairs in text order and the cells that may still freeze, in freezing
// order (the play removes cells from m_moves and appends cells whose ice was broken).
#include <vector>

#include "breakice/tables/mItemMatch.h"
#include "breakice/tables/mItemMove.h"

namespace posy {

struct mTable {
    std::vector<mItemMatch> m_cells;
    std::vector<mItemMove> m_moves;

    bool operator==(const mTable&) const = default;
};

}  // namespace posy
