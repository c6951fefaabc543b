#pragma once
// What a board analysis leaves in the stored paths, in a form two analyses can be compared by: every tile's
// stored paths in order, and for each stored list which entries of its own tile and of its destination
// tile hold that same object (the only tiles an analysis stores a pair's list on).
#include <array>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/mCell.h"
#include "board/mPath.h"

namespace posy {

class BoardState;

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

// The stored paths of every tile, cell by cell in row-major order, moved out of the tiles (and back).
using StoredPaths = std::vector<std::vector<mPath>>;
StoredPaths takeStoredPaths(BoardState& board);
void putStoredPaths(BoardState& board, StoredPaths paths);
// Same entries in the same order with equal cells, and the same sharing of list objects between the
// entries of a tile and those of its destination tile.
bool sameStoredPaths(int cols, const StoredPaths& a, const StoredPaths& b);

PathSnapshot takeSnapshot(const BoardState& board, int calls, bool value);
// One line per entry, for failure messages.
std::string describe(const PathSnapshot& s);
// The first entry where the two differ, or "" when they are equal.
std::string firstDifference(const PathSnapshot& a, const PathSnapshot& b);

}  // namespace posy
