#pragma once
// Boards for the board tests and the benchmark: random deals from a seeded generator, and boards drawn
// as text.
#include <string>
#include <vector>

#include "board/CellIndex.h"
#include "board/Grid.h"
#include "platform/Random.h"

namespace posy {

struct BoardData {
    Grid<int> items;
    CellIndex dic;
};

// A fresh deal: the inner cells in random order, taken two by two as pairs, each pair's picture drawn
// from [0, pictures); the index is filled pair by pair, both cells in order, as a table load does.
BoardData dealBoard(Pcg32& rng, int pictures, int t_row = 10, int t_col = 17);

// Takes `count` pairs of equal pictures off the board: a random tile and a random other tile of its
// picture, as a match does (the key goes when its list empties).
void removeRandomPairs(BoardData& board, Pcg32& rng, int count);

// Number of tiles on the board.
int tileCount(const BoardData& board);

// A board drawn as its inner rows, top row first: '.' is an empty cell, 'A'..'Z' pictures 0..25 and
// 'a'..'z' pictures 26..51. The board has two rows and two columns more than the drawing (the ring).
// The index meets the cells in order of row (bottom first), then column.
BoardData drawBoard(const std::vector<std::string>& rowsTopFirst);

class LabBoard;
// Writes the board into the lab board (sizes must agree) and shows exactly the tiles that hold a picture.
void loadInto(LabBoard& lab, const BoardData& board);

}  // namespace posy
