/*
 * Picks the table to play from the player record, repairing an index out of range, and moves it on
 * after a cleared level.
 */
#include "breakice/TableChoice.h"

#include "platform/Log.h"
#include "player/cData.h"

namespace posy {

int chooseTableIndex(cData& data, int count) {
    if (data._biTblIdx < 0 || data._biTblIdx >= count) {
        Log::line(str("break-ice table index ", data._biTblIdx, " is outside 0-", count - 1, ", back to table 0"));
        data.resetBreakIceTblIndex();
    }
    return data._biTblIdx;
}

void advanceTableIndex(cData& data, int count) {
    // The index is repaired before it is compared. With count 3, index 1 moves on, while index 2
    // is the last and resets.
    if (chooseTableIndex(data, count) < count - 1) {
        data.updateBreakIceTblIndex();
    } else {
        data.resetBreakIceTblIndex();
    }
}

std::string levelLabelText(int idx, int count) { return str("level\n", idx + 1, " / ", count); }

}  // namespace posy
