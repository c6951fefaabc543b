#pragma once
// A headless board for developer tools, tests and benchmarks: its own engine and scene holding one tile
// per inner cell (built with the tile prefab), the number grid and the picture index.
#include <memory>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "board/cOnet.h"
#include "tools/board/PairsText.h"

namespace posy {

class Engine;
class vItem;

class LabBoard {
public:
    explicit LabBoard(int t_row = 10, int t_col = 17);
    ~LabBoard();
    LabBoard(const LabBoard&) = delete;
    LabBoard& operator=(const LabBoard&) = delete;

    const int t_row;
    const int t_col;
    Grid<int> items;
    Grid<vItem*> tiles;
    CellIndex dicCell;

    // Every cell empty and its tile hidden, no stored paths, an empty index.
    void clear();
    // Clears, then fills the board pair by pair as the break-ice tables are loaded: both tiles of an entry
    // show its picture and both cells are appended, in order, to the list of that picture.
    void load(const std::vector<PairEntry>& pairs);
    // Shows picture n at (r, c) without touching the index.
    void place(int r, int c, int n);
    // Shows and hides the tiles to match items (pictures >= 0 shown), for boards written directly.
    void syncTiles();
    void clearPaths();
    // One whole-board analysis; returns the value the callback received.
    bool analyze();

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace posy
