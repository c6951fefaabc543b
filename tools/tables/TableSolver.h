#pragma once
// The break-ice solver: finds an order in which every pair of a table can be taken off the fixed board
// (the break-ice board never shifts), each join a line of at most two turns through empty cells, from
// the full board and without any reshuffle. It asks the board core's analysis which pairs can be
// joined, so the solver and the game agree on every join.
//
// The search is depth first over the sets of tiles left. Taking tiles off never closes a line, so when
// the only two tiles left of a picture can be joined, taking them at once loses nothing: the solver
// then does so without trying the other pairs. A set of tiles already found to be a dead end is not
// searched again.
#include <cstdint>
#include <vector>

#include "board/BoardState.h"
#include "breakice/tables/mItemMatch.h"

namespace posy {

struct SolveResult {
    bool cleared = false;
    bool gaveUp = false;               // the analysis limit was reached before an answer
    std::vector<mItemMatch> order;     // the pairs in the order they are taken off (when cleared)
    long analyses = 0;                 // whole-board analyses run: the solver's effort
    int deadEnds = 0;                  // boards found with tiles left and no pair to join
    int startJoinable = 0;             // pairs that can be joined on the full board
    long joinableAlong = 0;            // pairs joinable summed over the steps of the order found
};

// Plays a table as a careless player would, tries times: each time, any joinable pair, picked at
// random, until the board is empty or no pair can be joined. Returns how many tries cleared it.
int randomPlayClears(const std::vector<mItemMatch>& pairs, int tries, uint64_t seed);

// A pair of equal pictures that the last analysis of board joined, first cell before second in grid order.
std::vector<mItemMatch> joinablePairs(const BoardState& board);

// The number of different pictures a table uses.
int picturesUsed(const std::vector<mItemMatch>& pairs);

// Fills board (rows x cols, the ring included) with the pairs of a table, in table order, as the game
// loads it.
void loadTable(BoardState& board, const std::vector<mItemMatch>& pairs, int rows = 10, int cols = 17);

// The break-ice board is 10 x 17; smaller boards (at most 192 cells) serve the tests.
SolveResult solveTable(const std::vector<mItemMatch>& pairs, long analysisLimit = 100000, int rows = 10, int cols = 17);

}  // namespace posy
