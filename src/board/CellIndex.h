#pragma once
// The picture index: picture number -> the cells that show it, keys in order of first appearance.
#include <vector>

#include "board/OrderedMap.h"
#include "board/mCell.h"

namespace posy {

using CellIndex = OrderedMap<int, std::vector<mCell>>;

}  // namespace posy
