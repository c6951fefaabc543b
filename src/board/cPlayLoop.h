#pragma once
// The play loop every board mode shares: the board and its tiles, the deal's building blocks, the
// selection of a pair and its removal with the line, then the mode's shift, the analysis, the re-order
// of a dead board and the end of the board. A mode's controller derives from it, keeps its own names
// and public operations, and overrides only the hooks below where it plays differently: its sounds and
// burst, a tap it takes for itself (the hammer), the hint it clears, what follows a matched pair, the
// line's time and what shows with it, what follows the line, the shift after a line, a blocked board,
// a re-dealt picture, and the end of the board. Every write of the number grid and the picture index
// goes through the board (BoardState); the tiles only show it.
#include <functional>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Grid.h"
#include "board/mPath.h"
#include "board/vBoard.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/ScriptableBoard.h"

namespace posy {

class LayoutGroup;
class Node;
struct Sprite;
class vItem;

// What the loop asks a mode to play.
enum class eLOOP_SOUND { CLICK_ITEM, EAT, WRONG };

class cPlayLoop : public Behaviour, public ScriptableBoard {
public:
    // --- the board (sizes include the empty ring)
    int _row = 10;
    int _col = 17;
    BoardState _board;
    Grid<int>& _items = _board.items;
    CellIndex& _dicCell = _board.dicCell;
    Grid<vItem*> _vItems;
    Grid<Vec2> _lstPos;
    Vec2 _cellSize;
    std::vector<Node*> m_parentRows;          // m_parentRows[r - 1] holds the tiles of row r
    std::vector<const Sprite*> _spriteOrigins;  // a tile's picture number indexes this list
    Node* _tfCanvas = nullptr;                // positions in _lstPos are in its space
    LayoutGroup* _pnlGamePlay = nullptr;
    Node* _goTable = nullptr;

    // --- the selection and the line
    vItem* _item1 = nullptr;
    vItem* _item2 = nullptr;
    int _totalItem = 0;
    std::vector<Node*> _lines;           // the segments of the line; three make two turns
    std::vector<vItem*> m_lst_hinting;   // the tiles blinking as a hint
    std::vector<Color> m_lst_color_select;  // the two colours a hinted tile blinks between
    std::vector<int> _lst_number;        // the pictures dealt on the board, in order of first placement
    float _lineSeconds = 0.2f;           // how long the line stays on the board
    // How long the taps wait after a line that left the board blocked (while its re-order plays).
    float _blockedSeconds = 0.f;
    bool _isDrawingPath = false;         // a line is on the board, or its end is still being settled

    cPlayLoop();
    ~cPlayLoop() override;

    // --- building the board
    // The board routine: one frame for the layout to place the tiles, then the layout frozen, the
    // grids made and the table routine started with the free cells.
    Routine newGame();
    // The table routine: one more frame, then the deal, the positions and the first analysis.
    Routine taoMaTran(std::vector<int> lst_rc);
    // The deal: 60 random pairs on the 10 x 17 board, the pictures in rounds.
    virtual void taoMtRandom(std::vector<int>& lst_rc);
    // Switches off every layout of the play panel and the table once they have placed the tiles.
    void freezeLayout();
    // The linear index r * _col + c of every inner cell, in increasing order.
    std::vector<int> innerCells() const;
    // The grids at _row x _col, every cell empty, no tile, position zero; an empty index. Each inner
    // tile keeps the paths of its cell.
    void allocateBoard();
    // Picture num at (r, c), placed on the board (number grid and index), its tile initialised with
    // its picture (neither shown nor hidden) and its position read in the canvas root's space.
    vItem* createItem(int r, int c, int num);
    vItem* createItem(int idx, int num);
    // Picture num on the cells a then b (linear indices r * _col + c), noted in _lst_number.
    virtual void placePair(int a, int b, int num);
    // One random pair: cells a then b taken from lst_rc, an entry k from pool (refilled by
    // createSpriteIdx once it runs empty), and the pair of picture pictureOf(k) placed. Returns the
    // picture, or -1 when the entry names none (nothing is placed).
    int placeRandomPair(std::vector<int>& lst_rc, std::vector<int>& pool);
    // The pool of a deal: every picture number once, 0 .. pictures - 1.
    virtual std::vector<int> createSpriteIdx() const;
    // The picture an entry of the pool stands for; -1 for none.
    virtual int pictureOf(int entry) const { return entry; }
    // The cell size from the tile at row 1, column 1, and the border positions from the inner ones.
    void setupMtPos();
    // Ends a deal: cell size, border positions, the first analysis; the board then takes taps.
    void boardDealt();

    // --- the loop
    void OnClickItem(vItem& item);
    // Takes the selected pair off the board (hidden, index, stored paths, number grid).
    void clickItemHasPath();
    // Shows the line of a path, waits the line's time, hides it, then afterLine and cb.
    Routine drawPath(PathList path, int r1, int c1, int r2, int c2, std::function<void()> cb);
    void showLine(const PathList& path);
    void hideLines();
    // The corners of a path: every cell whose direction differs from the next cell's, then the last.
    static std::vector<mCell> corners(const std::vector<mCell>& path);
    // Lays a line segment from a to b: width |a - b|, height 5, pivot at the middle of its right
    // edge, anchored at a, turned by the angle of a - b. It is neither shown nor hidden.
    static void placeSegment(Node* seg, Vec2 a, Vec2 b);
    // The whole-board analysis; a blocked board goes to onBoardBlocked. Returns whether a pair joins.
    bool analyse();
    // Deals the pictures of the occupied cells out again (no analysis); the cells keep names stay.
    void reOrder(const BoardState::Keep& keep = {});
    // Re-orders a dead board until some pair can be joined; gives up after a bound with a log line.
    void reOrderUntilJoinable();

    // The first shown tile, scanning row by row from row 0, with a stored path to a tile, and that
    // path's end; both must pass usable when it is given.
    bool firstJoinablePair(vItem*& tile, vItem*& dest, const std::function<bool(const vItem&)>& usable = {}) const;
    // Blinks the first joinable pair (of usable tiles) as the hint, in m_lst_hinting; false when none.
    bool showHint(const std::function<bool(const vItem&)>& usable = {});
    // Taps the first joinable pair through its tiles' own click, as a player would (developer aids).
    void tapFirstJoinablePair();
    // Turns the buttons of every shown tile on or off.
    void allowClick(bool on);
    // Shows picture num on the two tiles of row 1, columns 3 and 4 (a developer aid), and analyses.
    void setNumber4Item(int num);

    // --- hooks
    virtual void playLoopSound(eLOOP_SOUND) {}
    virtual void playMatchBurst(Vec2, Vec2, Vec2) {}
    // A tap the mode takes for itself before the selection sees it; true when taken.
    virtual bool takeTap(vItem&) { return false; }
    // A tile just selected: it takes the select colour.
    virtual void showSelected(vItem& item);
    // Two tiles of one picture are about to be looked up for a path.
    virtual void pairCompared(vItem&, vItem&) {}
    // Stops the hint blink of every tile in m_lst_hinting and empties it.
    virtual void clearHinting();
    // A joinable pair was just removed: starts the line, which clears the selection at its end.
    virtual void pairMatched(PathList path, int r1, int c1, int r2, int c2);
    // The line is shown (what plays along with it).
    virtual void lineShown(const PathList&) {}
    // After the line: the shift and the analysis while tiles are left, or the end of the board.
    // Returns how long the taps still wait (_blockedSeconds after a blocked board, else 0).
    virtual float afterLine(int r1, int c1, int r2, int c2);
    // The line is over and settled; the selection is cleared next.
    virtual void lineEnded() {}
    // No tile is left after a line.
    virtual void boardEmptied() { winGame(); }
    // A re-order dealt picture num, which stood at (fr, fc), to (r, c), before its tile shows it.
    virtual void pictureDealt(int, int, int, int, int) {}
    // The mode's shift of the remaining tiles after the pair at (r1, c1), (r2, c2) went.
    virtual void moveItem(int, int, int, int) {}
    virtual void onBoardBlocked() { reOrderUntilJoinable(); }
    // The free cells are listed (the board routine); the board is dealt and analysed (the table routine).
    virtual void onFreeCells(const std::vector<int>&) {}
    virtual void onBoardReady() {}
    virtual void winGame() {}

    // Takes a random element out of a list: the index is drawn in [0, count - 1), so the last
    // element is taken only when it is alone.
    static int takeFrom(std::vector<int>& list);

    bool boardReady() const { return _boardReady; }
    bool lineShowing() const { return _isDrawingPath; }

    // ScriptableBoard
    int boardRows() const override { return _row; }
    int boardCols() const override { return _col; }
    int boardNumber(int r, int c) const override;
    Node* boardTile(int r, int c) const override;
    bool boardFirstPath(int r, int c, int& rd, int& cd) const override;
    bool boardPath(int r, int c, int k, int& rd, int& cd) const override;
    bool boardBusy() const override { return !_boardReady || _isDrawingPath; }
    Node* boardSelected() const override;
    // An emptied board is over.
    bool boardOver() const override { return _boardReady && _dicCell.empty(); }

protected:
    // Subscribes OnClickItem to the tiles' click event; unsubscribed when the controller goes.
    void listenToTiles();
    void onDestroy() override;
    bool _boardReady = false;

private:
    vBoard _view;
};

}  // namespace posy
