// The shifting rules on drawn boards (before and after), and the board's invariants after every rule on
// random boards.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BoardData.h"
#include "board/BoardView.h"
#include "board/cMoveItem.h"
#include "platform/Random.h"
#include "tools/board/LabBoard.h"

namespace posy {
namespace {

using Drawing = std::vector<std::string>;

// The tiles of a board as the rules show them: which tiles are shown, what each was initialised with,
// and the picture each shows (a moved tile shows the picture its source showed, a wrapped one the
// picture saved with its line). A test can then see that every moved tile shows the right picture.
class TileModel : public BoardView {
public:
    // num, row and col are what the rule said for this cell, while picture travels from tile to
    // tile. A rule that names the right number but copies from the wrong source therefore leaves
    // num and picture different.
    struct Tile {
        bool shown = false;
        int num = -1, row = 0, col = 0;
        int picture = -1;
    };
    Grid<Tile> tiles;

    // num comes from the rule and the picture from the source tile, so the rule must report a move
    // before it reports anything that overwrites that source. In a column packed downwards, row 5
    // must reach row 4 before row 6 is reported into row 5.
    void pictureMoved(int fr, int fc, int tr, int tc, int num) override { show(tr, tc, num, tiles(fr, fc).picture); }
    void cellEmptied(int r, int c) override { tiles(r, c).shown = false; }
    // A whole-board turn moves other tiles over the line that wraps, so the pictures of that line
    // are put aside here first, one slot per k, and taken back by pictureRestored.
    void pictureSaved(int k, int r, int c) override {
        if (saved.size() <= static_cast<size_t>(k)) saved.resize(static_cast<size_t>(k) + 1);
        saved[static_cast<size_t>(k)] = tiles(r, c).picture;
    }
    // Slot k must have been filled by pictureSaved in the same turn; the slots are never cleared,
    // so a stale one would hand back a picture of an earlier turn.
    void pictureRestored(int k, int r, int c, int num) override { show(r, c, num, saved[static_cast<size_t>(k)]); }
    // Unlike a move this keeps the shown flag, so a hidden tile stays hidden, and it sets number
    // and picture alike. The first two arguments are not used.
    void pictureDealt(int, int, int r, int c, int num) override {
        Tile& t = tiles(r, c);
        t = {t.shown, num, r, c, num};
    }

private:
    void show(int r, int c, int num, int picture) { tiles(r, c) = {true, num, r, c, picture}; }
    std::vector<int> saved;
};

// A lab board whose rules are shown on a tile model.
struct ModelBoard : LabBoard {
    TileModel model;
    // view points at a member of this same object, so a copy of the board would still report to
    // the model of the original.
    explicit ModelBoard(int rows = 10, int cols = 17) : LabBoard(rows, cols) { view = &model; }
};

// Sets the tiles straight from the grid after loading, so nothing of an earlier board remains and
// one ModelBoard can serve many boards in turn. An empty cell gets a hidden tile with number -1.
void loadWithSprites(ModelBoard& lab, const BoardData& board) {
    loadInto(lab, board);
    lab.model.tiles.resize(lab.t_row, lab.t_col);
    for (int r = 0; r < lab.t_row; ++r)
        for (int c = 0; c < lab.t_col; ++c) {
            const int n = lab.items(r, c);
            lab.model.tiles(r, c) = {n >= 0, n, r, c, n};
        }
}

// Turns the board back into the form of the test drawings: top row first, border left out, -1 as a
// dot, 0 to 25 as A to Z and small letters from 26 on, so 27 gives b.
Drawing drawingOf(const LabBoard& lab) {
    Drawing d;
    for (int r = lab.t_row - 2; r >= 1; --r) {
        std::string line;
        for (int c = 1; c <= lab.t_col - 2; ++c) {
            const int n = lab.items(r, c);
            line += n < 0 ? '.' : n < 26 ? static_cast<char>('A' + n) : static_cast<char>('a' + (n - 26));
        }
        d.push_back(line);
    }
    return d;
}

// The first broken rule of a consistent board, or "".
std::string brokenInvariant(const ModelBoard& lab) {
    int pictures = 0;
    for (int r = 0; r < lab.t_row; ++r)
        for (int c = 0; c < lab.t_col; ++c) {
            const std::string at = " at " + std::to_string(r) + "," + std::to_string(c);
            const bool border = r == 0 || c == 0 || r == lab.t_row - 1 || c == lab.t_col - 1;
            const int n = lab.items(r, c);
            const TileModel::Tile& v = lab.model.tiles(r, c);
            // The border has to stay free for lines to run round the tiles, so a rule may put
            // neither a picture nor a shown tile there.
            if (border) {
                if (n != -1) return "border cell holds " + std::to_string(n) + at;
                if (v.shown) return "border cell shows a tile" + at;
                continue;
            }
            if (v.shown != (n >= 0)) return std::string(n >= 0 ? "picture hidden" : "empty cell shown") + at;
            if (n < 0) continue;
            ++pictures;
            if (v.num != n || v.row != r || v.col != c) return "tile not initialised for its cell" + at;
            if (v.picture != n) return "tile shows another picture" + at;
        }
    int cells = 0;
    std::set<std::pair<int, int>> seen;
    for (const auto& entry : lab.dicCell)
        for (const mCell& m : entry.second) {
            ++cells;
            const std::string at = " " + std::to_string(m.r) + "," + std::to_string(m.c) + " of key " + std::to_string(entry.first);
            // inside comes first, so that a wrong index cell is reported instead of being read
            // outside the grid.
            if (!lab.items.inside(m.r, m.c) || lab.items(m.r, m.c) != entry.first) return "index cell does not hold its key:" + at;
            if (!seen.insert({m.r, m.c}).second) return "index names a cell twice:" + at;
        }
    // By now each index cell is known to be distinct and to hold its key, so equal counts mean
    // that no picture is missing from the index.
    if (cells != pictures) return std::to_string(cells) + " index cells for " + std::to_string(pictures) + " pictures";
    return "";
}

struct ShiftCase {
    const char* name;
    int level;
    int r1, c1, r2, c2;  // the emptied cells, already empty in `before`
    // Eight strings for rows 8 down to 1; the character at position j stands for column j + 1.
    Drawing before;
    Drawing after;
};

class ShiftRules : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftRules, MovePicturesAsTheLevelsRuleSays) {
    const ShiftCase& tc = GetParam();
    ModelBoard lab;
    loadWithSprites(lab, drawBoard(tc.before));
    lab.shift(tc.level, tc.r1, tc.c1, tc.r2, tc.c2);
    EXPECT_EQ(drawingOf(lab), tc.after);
    EXPECT_EQ(brokenInvariant(lab), "");
}

// Must stay above the table, which copies it while the file's globals are initialised in order of
// definition.
const std::string E = "...............";  // an empty row

// In DownLeavesAnOldGapBelowAndClosesOneAbove the cell 4,5 was emptied: C, D and E from rows 5, 7
// and 8 land in 4, 5 and 6, and the gap at row 2, below the cell, stays. Level 8 moves the centre
// column with whichever half is packed: a gap at column 3 takes H from 8 to 7, one at column 12
// takes it from 8 to 9. The turns do not depend on matched cells, so their cases give zeros.
const ShiftCase kShiftCases[] = {
    // Edges (levels 2 to 5).
    {"DownWithTheEmptiedCellInTheTopRowMovesNothing", 2, 8, 5, 8, 9,
     {"....A...B......", "....B...C......", "....C...D......", E, E, E, E, E},
     {"....A...B......", "....B...C......", "....C...D......", E, E, E, E, E}},
    {"DownClosesTheGapOfAFullColumn", 2, 3, 5, 8, 10,
     {"....G..........", "....F..........", "....E..........", "....D..........", "....C..........", "...............",
      "....B..........", "....A.........."},
     {"...............", "....G..........", "....F..........", "....E..........", "....D..........", "....C..........",
      "....B..........", "....A.........."}},
    {"DownLeavesAnOldGapBelowAndClosesOneAbove", 2, 4, 5, 8, 10,
     {"....E..........", "....D..........", "...............", "....C..........", "...............", "....B..........",
      "...............", "....A.........."},
     {"...............", "...............", "....E..........", "....D..........", "....C..........", "....B..........",
      "...............", "....A.........."}},
    {"DownWithBothCellsInOneColumnPacksFromTheLowerOne", 2, 5, 5, 3, 5,
     {"....F..........", "....E..........", "....D..........", "...............", "....C..........", "...............",
      "....B..........", "....A.........."},
     {"...............", "...............", "....F..........", "....E..........", "....D..........", "....C..........",
      "....B..........", "....A.........."}},
    {"UpClosesTheGapFromBelow", 3, 6, 5, 1, 12,
     {"....G..........", "....F..........", "...............", "....E..........", "....D..........", "....C..........",
      "....B..........", "....A......H..."},
     {"....G..........", "....F..........", "....E..........", "....D..........", "....C..........", "....B..........",
      "....A..........", "...........H..."}},
    {"LeftMovesThePicturesLeftOfTheCellToTheRight", 4, 4, 5, 7, 1,
     {E, "...............", E, E, "ABCD.FGHIJKLMNO", E, E, E},
     {E, "...............", E, E, ".ABCDFGHIJKLMNO", E, E, E}},
    {"RightMovesThePicturesRightOfTheCellToTheLeft", 5, 4, 5, 7, 15,
     {E, E, E, E, "ABCD.FGHIJKLMNO", E, E, E},
     {E, E, E, E, "ABCDFGHIJKLMNO.", E, E, E}},
    // Halves (levels 6 to 13).
    {"LeftRightInFillsTheCentreColumnFromTheRight", 6, 4, 9, 8, 15,
     {E, E, E, E, "ABCDEFG..JKLMNO", E, E, E},
     {E, E, E, E, "ABCDEFGJKLMNO..", E, E, E}},
    {"LeftRightInPacksTheLeftHalfTowardsTheCentre", 6, 4, 3, 8, 15,
     {E, E, E, E, "AB.DEFGHIJKLMNO", E, E, E},
     {E, E, E, E, ".ABDEFGHIJKLMNO", E, E, E}},
    {"UpDownInCountsRowFiveAsTheLowerHalf", 7, 5, 5, 8, 15,
     {"....H..........", "....G..........", "....F..........", "...............", "....D..........", "....C..........",
      "....B..........", "....A.........."},
     {"....H..........", "....G..........", "....F..........", "....D..........", "....C..........", "....B..........",
      "....A..........", "..............."}},
    {"LeftRightOutPacksTheLeftHalfAgainstTheEdge", 8, 4, 3, 8, 15,
     {E, E, E, E, "AB.DEFGHIJKLMNO", E, E, E},
     {E, E, E, E, "ABDEFGH.IJKLMNO", E, E, E}},
    {"LeftRightOutPacksTheRightHalfAgainstTheEdge", 8, 4, 12, 8, 15,
     {E, E, E, E, "ABCDEFGHIJK.MNO", E, E, E},
     {E, E, E, E, "ABCDEFG.HIJKMNO", E, E, E}},
    {"UpDownOutPacksTheLowerHalfDownwards", 9, 3, 5, 8, 15,
     {"....H..........", "....G..........", "....F..........", "....E..........", "....D..........", "...............",
      "....B..........", "....A.........."},
     {"....H..........", "....G..........", "....F..........", "...............", "....E..........", "....D..........",
      "....B..........", "....A.........."}},
    {"UpDownOutPacksTheUpperHalfUpwardsAndEmptiesRowFive", 9, 7, 5, 8, 15,
     {"....H..........", "...............", "....F..........", "....E..........", "....D..........", "....C..........",
      "....B..........", "....A.........."},
     {"....H..........", "....F..........", "....E..........", "...............", "....D..........", "....C..........",
      "....B..........", "....A.........."}},
    {"UpInHalfMovesNothingForTheLowerRows", 10, 2, 5, 4, 9,
     {"....H...B......", "....G...C......", "....F...D......", "....E...E......", "........F......", "....C...G......",
      "...............", "....A.........."},
     {"....H...B......", "....G...C......", "....F...D......", "....E...E......", "........F......", "....C...G......",
      "...............", "....A.........."}},
    {"UpInHalfCountsRowFiveAsTheUpperHalf", 10, 5, 5, 1, 1,
     {"....H..........", "....G..........", "....F..........", "...............", "....D..........", "....C..........",
      "....B..........", "....A.........."},
     {"...............", "....H..........", "....G..........", "....F..........", "....D..........", "....C..........",
      "....B..........", "....A.........."}},
    {"DownInHalfPacksTheLowerRowsUpToRowFive", 11, 3, 5, 7, 9,
     {"....H...B......", "....G..........", "....F...D......", "....E...E......", "....D...F......", "...............",
      "....B..........", "....A.........."},
     {"....H...B......", "....G..........", "....F...D......", "....E...E......", "....D...F......", "....B..........",
      "....A..........", "..............."}},
    {"LeftInHalfPacksTheLeftHalfAndIgnoresTheRight", 12, 4, 2, 4, 12,
     {E, E, E, E, "A.CDEFGHIJK.MNO", E, E, E},
     {E, E, E, E, ".ACDEFGHIJK.MNO", E, E, E}},
    {"RightInHalfPacksFromTheCentreColumnAndIgnoresTheLeft", 13, 4, 10, 4, 2,
     {E, E, E, E, "A.CDEFGHI.KLMNO", E, E, E},
     {E, E, E, E, "A.CDEFGHIKLMNO.", E, E, E}},
    // Whole-board turns (levels 14 to 17).
    {"LeftToRightTurnsEveryRowOneToTheLeft", 14, 0, 0, 0, 0,
     {"ABCDEFGHIJKLMNO", "BCDEFGHIJKLMNOA", "CDEFGHIJKLMNOAB", ".DEFGHIJKLMNOAB", "EFGHIJKLMNOABCD", "FGHIJ.LMNOABCDE",
      "GHIJKLMNOABCDEF", "HIJKLMNOABCDEFG"},
     {"BCDEFGHIJKLMNOA", "CDEFGHIJKLMNOAB", "DEFGHIJKLMNOABC", "DEFGHIJKLMNOAB.", "FGHIJKLMNOABCDE", "GHIJ.LMNOABCDEF",
      "HIJKLMNOABCDEFG", "IJKLMNOABCDEFGH"}},
    {"RightToLeftTurnsEveryRowOneToTheRight", 15, 0, 0, 0, 0,
     {"ABCDEFGHIJKLMN.", E, E, E, E, E, E, "AB............C"},
     {".ABCDEFGHIJKLMN", E, E, E, E, E, E, "CAB............"}},
    {"UpToDownMovesTheTopRowToTheBottom", 16, 0, 0, 0, 0,
     {"AB.............", "C..............", E, E, E, E, E, "..D............"},
     {"C..............", E, E, E, E, E, "..D............", "AB............."}},
    {"DownToUpMovesTheBottomRowToTheTop", 17, 0, 0, 0, 0,
     {"AB.............", "C..............", E, E, E, E, E, "..D............"},
     {"..D............", "AB.............", "C..............", E, E, E, E, E}},
    {"LevelOneHasNoRule", 1, 4, 5, 4, 6, {E, E, E, E, "ABCD..GHIJKLMNO", E, E, E}, {E, E, E, E, "ABCD..GHIJKLMNO", E, E, E}},
    {"LevelEighteenHasNoRule", 18, 4, 5, 4, 6, {E, E, E, E, "ABCD..GHIJKLMNO", E, E, E}, {E, E, E, E, "ABCD..GHIJKLMNO", E, E, E}},
};

INSTANTIATE_TEST_SUITE_P(Levels, ShiftRules, ::testing::ValuesIn(kShiftCases),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

// Keys appear in the map's order and cells in the order of their lists, so comparing the text
// checks both orders, which a count of cells would miss.
std::string indexText(const CellIndex& dic) {
    std::string s;
    for (const auto& e : dic) {
        s += std::to_string(e.first) + ":";
        for (const mCell& m : e.second) s += " " + std::to_string(m.r) + "," + std::to_string(m.c);
        s += "\n";
    }
    return s;
}

// Moved cells keep their place in their lists; the wrapped line's cells go to the ends, in line order.
TEST(ShiftTurns, WrappedCellsMoveToTheEndsOfTheirLists) {
    ModelBoard lab;
    // Key 0 (A) first: (1,1) (1,3) (8,1); key 1 (B): (2,1) (2,2).
    loadWithSprites(lab, drawBoard({"A..............", E, E, E, E, E, "BB.............", "A.A............"}));
    ASSERT_EQ(indexText(lab.dicCell), "0: 1,1 1,3 8,1\n1: 2,1 2,2\n");
    cMoveItem::move_left_to_right(lab.t_row, lab.t_col, lab.items, lab.dicCell, lab.view);
    // The A at 1,3 only steps to 1,2 and keeps its place. Those at 1,1 and 8,1 leave the left edge
    // for column 15 and are listed after it, the lower row first; in the same way 2,2 becomes 2,1
    // and now stands before 2,15.
    EXPECT_EQ(indexText(lab.dicCell), "0: 1,2 1,15 8,15\n1: 2,1 2,15\n");
    EXPECT_EQ(brokenInvariant(lab), "");
}

TEST(ShiftTurns, AKeyWhoseCellsAllWrapKeepsItsPlace) {
    ModelBoard lab;
    loadWithSprites(lab, drawBoard({E, E, E, "..............A", E, "..B............", ".B.............", "..............A"}));
    ASSERT_EQ(indexText(lab.dicCell), "0: 1,15 5,15\n1: 2,2 3,3\n");
    cMoveItem::move_right_to_left(lab.t_row, lab.t_col, lab.items, lab.dicCell, lab.view);
    // Both cells of key 0 leave column 15 for column 1. Had the key been erased when its list ran
    // empty and then added again, it would now follow key 1.
    EXPECT_EQ(indexText(lab.dicCell), "0: 1,1 5,1\n1: 2,3 3,4\n");
    // Row 8 is empty, so nothing wraps and each tile goes up one row, 1,1 to 2,1. That leaves row
    // 1 empty, so the next turn brings the tiles back without wrapping either.
    cMoveItem::move_up_to_down(lab.t_row, lab.t_col, lab.items, lab.dicCell, lab.view);
    EXPECT_EQ(indexText(lab.dicCell), "0: 2,1 6,1\n1: 3,3 4,4\n");
    cMoveItem::move_down_to_up(lab.t_row, lab.t_col, lab.items, lab.dicCell, lab.view);
    EXPECT_EQ(indexText(lab.dicCell), "0: 1,1 5,1\n1: 2,3 3,4\n");
    EXPECT_EQ(brokenInvariant(lab), "");
}

// Every rule, after a random match on random boards: the invariants hold, the same pictures remain,
// and the keys keep their order.
class ShiftInvariants : public ::testing::TestWithParam<int> {};

// maxRemoved: pairs taken off before the match are drawn in [0, maxRemoved).
void checkInvariantsOnRandomBoards(int level, int rows, int cols, uint32_t maxRemoved) {
    ModelBoard lab(rows, cols);
    for (int i = 0; i < 60; ++i) {
        // The seed is built from level and board number, 14007 for board 7 at level 14, so a board
        // named in a failure message can be dealt again.
        Pcg32 rng(static_cast<uint64_t>(level * 1000 + i), 11);
        BoardData board = dealBoard(rng, 2 + static_cast<int>(rng.bounded(30)), rows, cols);
        // The limit must leave at least one pair to match. A full 10 x 17 board has 8 x 15 = 120
        // inner cells, so at most 54 of its 60 pairs go; a full 5 x 6 board has 12 inner cells, so
        // at most 4 of its 6 go.
        removeRandomPairs(board, rng, static_cast<int>(rng.bounded(maxRemoved)));
        loadWithSprites(lab, board);
        // Take a random pair off as a tap does.
        const auto& entry = *(lab.dicCell.begin() + static_cast<std::ptrdiff_t>(rng.bounded(static_cast<uint32_t>(lab.dicCell.size()))));
        // A reference into the index, which the removal changes; a and b are copies so that they
        // outlast it.
        const std::vector<mCell>& cells = entry.second;
        const mCell a = cells[rng.bounded(static_cast<uint32_t>(cells.size()))];
        // Starts equal to a and is drawn again until it names another cell, so the key must hold
        // at least two cells or the loop would not end.
        mCell b = a;
        while (b.at(a.r, a.c)) b = cells[rng.bounded(static_cast<uint32_t>(cells.size()))];
        lab.removePair(a.r, a.c, b.r, b.c);
        // brokenInvariant wants the tile of an empty cell hidden, so the model is brought in line
        // with the match by hand.
        lab.model.tiles(a.r, a.c).shown = lab.model.tiles(b.r, b.c).shown = false;
        ASSERT_EQ(brokenInvariant(lab), "") << "after the match on board " << i;

        // Taken after the match and before the rule: the vector keeps the order of the keys, which
        // the sorted map of counts would lose.
        std::vector<int> keys;
        std::map<int, size_t> counts;
        for (const auto& e : lab.dicCell) {
            keys.push_back(e.first);
            counts[e.first] = e.second.size();
        }
        ASSERT_TRUE(lab.shift(level, a.r, a.c, b.r, b.c));
        ASSERT_EQ(brokenInvariant(lab), "") << "level " << level << ", board " << i;
        std::vector<int> keysAfter;
        for (const auto& e : lab.dicCell) {
            keysAfter.push_back(e.first);
            EXPECT_EQ(e.second.size(), counts[e.first]) << "key " << e.first;
        }
        EXPECT_EQ(keysAfter, keys);
    }
}

TEST_P(ShiftInvariants, HoldAfterTheRuleOnRandomBoards) { checkInvariantsOnRandomBoards(GetParam(), 10, 17, 55); }

// The developer's 5 x 6 test board: the halves meet on its own centre lines (row 2, column 3).
TEST_P(ShiftInvariants, HoldOnTheSmallTestBoard) { checkInvariantsOnRandomBoards(GetParam(), 5, 6, 5); }

// The end of Range is excluded, so levels 2 to 17 run; 1 and 18 have no rule and are covered by
// the drawn cases.
INSTANTIATE_TEST_SUITE_P(Levels, ShiftInvariants, ::testing::Range(2, 18),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace posy
