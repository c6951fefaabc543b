#pragma once
// What a board analysis leaves on the tiles, in a form two analyses can be compared by: every tile's
// stored paths in order, and for each stored list which entries of its own tile and of its destination
// tile hold that same object (the only tiles an analysis stores a pair's list on).
#include <array>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/mCell.h"

namespace posy {

class vItem;

struct StoredEntry {
    int tileR = 0, tileC = 0;
    mCell dest;
    std::vector<mCell> cells;
    // Places holding this entry's list object, as tile row, tile column, entry index: first among the
    // destination tile's entries, then among the other entries of its own tile.
    std::vector<std::array<int, 3>> holders;
    bool operator==(const StoredEntry&) const = default;
};

struct PathSnapshot {
    int calls = 0;          // how often the callback ran
    bool value = false;     // what it received last
    std::vector<StoredEntry> entries;
    bool operator==(const PathSnapshot&) const = default;
};

PathSnapshot takeSnapshot(const Grid<vItem*>& tiles, int calls, bool value);
// One line per entry, for failure messages.
std::string describe(const PathSnapshot& s);
// The first entry where the two differ, or "" when they are equal.
std::string firstDifference(const PathSnapshot& a, const PathSnapshot& b);

}  // namespace posy
