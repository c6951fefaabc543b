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
    // The destination of the k-th such path (k from 0); false past the last one.
    virtual bool boardPath(int r, int c, int k, int& rd, int& cd) const { return k == 0 && boardFirstPath(r, c, rd, cd); }
    // Whether a player could tap the tile at (r, c) now (a frozen tile cannot be tapped).
    virtual bool boardTappable(int, int) const { return true; }
    // What the move from (r, c) to (rd, cd) is worth beyond the pair itself (the ice its line breaks);
    // scripted play takes the first of the best moves.
    virtual int boardMoveValue(int, int, int, int) const { return 0; }
    // When no pair can be tapped: a button that helps (the hammer) and the cell to tap after it.
    virtual bool boardRescue(Node*& /*button*/, int& /*r*/, int& /*c*/) const { return false; }
    // True once the level is over (cleared, won or lost): scripted play stops there.
    virtual bool boardOver() const { return false; }
    // True while the board is being dealt or a match is playing out (the line, the shift, a
    // re-order, an animation after it).
    virtual bool boardBusy() const = 0;
    // The tile node currently selected, or null.
    virtual Node* boardSelected() const { return nullptr; }
};

}  // namespace posy
