#pragma once
// posy-board, the board lab: runs the path analysis and the shifting rules on boards given as pairs
// texts and prints the result as text.
//
//   posy-board analyze      one pairs text per line of standard input; for each, "has=0" or "has=1",
//                           one line per tile with stored paths (row, then column order):
//                           "r,c:" then " rd,cd=r,c,d r,c,d ..." per stored path, joined by " |",
//                           then ".".
//   posy-board shift --level L --removed r1,c1,r2,c2
//                           one pairs text on standard input; takes the pair off as a tap does, applies
//                           the level's shifting rule, prints the number grid top row first, the picture
//                           index ("n: r,c r,c ...", keys in order) and ".".
//   posy-board bench        boards as for analyze; prints the seconds spent in the analysis.
//
// Bad input gives one line on standard error and exit code 2.
#include <iosfwd>
#include <string>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"

namespace posy {

class BoardState;

// "has=.." and the stored paths of every cell, ending with ".", each line ended by '\n'.
std::string formatAnalysis(bool has, const BoardState& board);
// The number grid, last row first, then the picture index, then ".".
std::string formatBoard(const Grid<int>& items, const CellIndex& dicCell);

// args excludes the program name. Returns the exit code.
int runBoardLab(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace posy
