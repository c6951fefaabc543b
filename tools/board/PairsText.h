#pragma once
// The pairs text of the break-ice tables: entries "r1-c1-r2-c2-n" joined by ";". The lab reads it
// strictly: every entry is five unsigned decimal numbers, every cell lies inside the board, no cell is
// named twice. Only the last entry may be empty.
#include <string>
#include <vector>

namespace posy {

struct PairEntry {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0, n = 0;
};

// Parses text for a t_row x t_col board (cells in rows 1 .. t_row-2, columns 1 .. t_col-2). On failure
// returns false and sets error to one line naming the entry.
bool parsePairsText(const std::string& text, int t_row, int t_col, std::vector<PairEntry>& out, std::string& error);

}  // namespace posy
