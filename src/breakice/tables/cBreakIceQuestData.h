#pragma once
// The built-in break-ice tables: 103 boards played in a cycle, each a list of pairs and a freezing
// order, as text. Every construction gives a fresh copy, so a scene never sees another scene's changes.
#include <vector>

#include "breakice/tables/mTableData.h"

namespace posy {

class cBreakIceQuestData {
public:
    static constexpr int kTableCount = 103;

    std::vector<mTableData> _lstTblData;

    cBreakIceQuestData();
};

}  // namespace posy
