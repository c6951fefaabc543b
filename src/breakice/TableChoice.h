#pragma once
// Which break-ice table a level plays: the player record's _biTblIdx. A cleared level moves on to the
// next table, after the last one back to the first; a lost level keeps its table.
#include <string>

namespace posy {

class cData;

// The index of the table to play. A stored index outside 0 .. count-1 (an old or damaged store) is
// brought back to 0, stored, with one log line.
int chooseTableIndex(cData& data, int count);
// After a cleared level: the next table, or table 0 after the last one.
void advanceTableIndex(cData& data, int count);
// The level label: "level", a line break, idx + 1, " / " and count ("level\n1 / 103").
std::string levelLabelText(int idx, int count);

}  // namespace posy
