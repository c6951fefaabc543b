#pragma once
// What a board controller shows to scripted play and to the text dump: its number grid, its tiles,
// the stored paths and whether a move is still playing out. Every board controller implements it.
#include "platform/Node.h"

namespace posy {

class ScriptableBoard {
public:
    virtual ~ScriptableBoard() = default;
    virtual int boardRows() const = 0;
    virtual int boardCols() const = 0;
    // The number grid: -1 empty, otherwise a picture number.
    virtual int boardNumber(int r, int c) const = 0;
    // The tile object of a cell (nullptr on the border).
    virtual Node* boardTile(int r, int c) const = 0;
    // The destination of the first stored path with at least one cell from the tile at (r, c).
    virtual bool boardFirstPath(int r, int c, int& rd, int& cd) const = 0;
    // True while the board is being dealt or a match is playing out (the line, the shift, a
    // re-order, an animation after it).
    virtual bool boardBusy() const = 0;
    // The tile node currently selected, or null.
    virtual Node* boardSelected() const { return nullptr; }
};

}  // namespace posy
