#pragma once
// posy-tables, the break-ice table generator and solver.
//
//   posy-tables write FILE [--seed N]   makes the 103 tables from the seed and writes their C++ source
//                                       to FILE (src/breakice/tables/BuiltInTables.cpp); prints the figures
//   posy-tables verify FILE [--seed N]  makes the tables again and compares them with FILE byte for
//                                       byte; exit code 1 when they differ
//   posy-tables check [--order]         proves every built-in table clearable and prints its figures
//                                       (and with --order the order the solver found)
//   posy-tables solve                   one table a line on standard input, the pairs text, then
//                                       optionally a space and the freezing order (a final ";" is
//                                       accepted); prints the figures and the order for each
//   posy-tables show N                  prints built-in table N as two grids, top row first: the
//                                       pictures, and each cell's place in the freezing order
//
// A figures line: index, title, pictures used, pairs joinable on the full board, the solver's effort
// (whole-board analyses) and the dead ends it met, the mean number of pairs joinable along its order,
// and how many of 16 random plays clear the table.
// Bad input gives one line on standard error and exit code 2; a table that cannot be cleared, exit code 1.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/tables/TableSolver.h"

namespace posy {

// One figures line (no line break).
constexpr int kRandomPlays = 16;
std::string figuresLine(int index, const std::string& title, int pictures, const SolveResult& proof, int randomClears);
// The order: "r1,c1-r2,c2" per pair, joined by " ".
std::string orderText(const std::vector<mItemMatch>& order);

// args excludes the program name. Returns the exit code.
int runTablesTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace posy
