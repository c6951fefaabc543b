#pragma once
// The table generator: makes the 103 break-ice tables from one seed, the same tables on every machine.
//
// A table is made in the order it will be cleared. All 120 tiles stand on the board, still without
// pictures; the board core's analysis lists the pairs of tiles that could be joined now, one is picked
// and taken off, and so on until the board is empty. Each pair therefore has a line when its turn
// comes, whatever pictures are given afterwards. The pictures are then dealt to the pairs (each
// picture covers 1 to 11 pairs) and exchanged between pairs until the number of pairs joinable on the
// full board comes near the table's plan: many for the first tables, few for the last. The freezing
// order is a weighted random order of the 120 cells: in a kind table the tiles that the first joins
// pass by freeze early, in a hard one the tiles deep inside the board; the first cell to freeze is never
// one whose ice a join on the full board would break, so no level is won by its first join. Several
// candidates are made per table; the solver must clear each one, and the one nearest to the plan is kept.
#include <cstdint>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "breakice/tables/mTable.h"
#include "breakice/tables/mTableData.h"
#include "tools/tables/TablePlan.h"
#include "tools/tables/TableSolver.h"

namespace posy {

constexpr uint64_t kTableSeed = 20240617;

struct GeneratedTable {
    int index = 0;
    mTableData data;
    mTable table;             // data parsed
    SolveResult proof;        // the solver's run over the table
    int pictures = 0;         // different pictures used
    int joinableTarget = 0;   // from the plan
};

// The cells whose ice a join on the full board would break: those beside (or under) a line of a pair of
// equal pictures that can be joined before any tile is taken, from either end. A level is won when its
// last ice breaks, so a first ice there would end the level at the first join: no table's first
// freezing cell is one of them.
Grid<int> brokenByAFirstJoin(const std::vector<mItemMatch>& pairs);

GeneratedTable generateTable(const TablePlan& plan, uint64_t seed);
std::vector<GeneratedTable> generateTables(uint64_t seed);

// How strongly the place of a cell in a freezing order follows its row (or its column): Spearman's rank
// correlation, from -1 to 1, cells of one row (column) sharing their mean rank. A sweep over the board
// gives nearly 1; the generator keeps every order within +-0.4.
double freezingCorrelation(const std::vector<mItemMove>& order, bool byRow);

// The C++ source of the built-in tables (src/breakice/tables/BuiltInTables.cpp).
std::string builtInTablesSource(const std::vector<GeneratedTable>& tables, uint64_t seed);

}  // namespace posy
