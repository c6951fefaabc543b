#pragma once
// What shows a board: the plain board tells it every change of a cell's picture, in the order the
// change happens, so that tiles (or a test's model of them) follow the number grid exactly. The board
// itself never needs one: a tool, a solver or a benchmark runs without.
namespace posy {

class BoardView {
public:
    virtual ~BoardView() = default;
    // The picture num of (fr, fc) now shows at (tr, tc), which is shown. (fr, fc) is emptied next.
    virtual void pictureMoved(int fr, int fc, int tr, int tc, int num) = 0;
    // (r, c) is empty now: its tile is hidden.
    virtual void cellEmptied(int r, int c) = 0;
    // A whole-board turn took the picture of (r, c) off the board as its k-th saved cell...
    virtual void pictureSaved(int k, int r, int c) = 0;
    // ...and brings it back at (r, c), which is shown.
    virtual void pictureRestored(int k, int r, int c, int num) = 0;
    // A re-order dealt picture num, which stood at (fr, fc), to the occupied cell (r, c); nothing is
    // shown or hidden.
    virtual void pictureDealt(int fr, int fc, int r, int c, int num) = 0;
};

}  // namespace posy
