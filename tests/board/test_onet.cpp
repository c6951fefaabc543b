// The board analysis on drawn boards with known answers: which line it keeps, where it stores it, and
// what it reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardData.h"
#include "board/cOnet.h"
#include "tools/board/LabBoard.h"

namespace posy {
namespace {

// Loads drawn boards, runs the analysis and compares the lines it keeps, written as text, with
// known answers. One group checks which line is chosen, one what is reported, and the rest mainly
// how the stored lists are filed, shared, kept and filled again. The order is load, analyze, then
// read paths or check_path_exists. In the text a cell is row,column,direction, with 0 for the
// start and 1 to 4 for left, right, up and down; a pair without a line gives empty text.
std::string pathText(const PathList& path) {
    std::string s;
    for (const mCell& m : *path) s += (s.empty() ? "" : " ") + std::to_string(m.r) + "," + std::to_string(m.c) + "," + std::to_string(static_cast<int>(m.dir));
    return s;
}

// A 10 x 17 board drawn top row (row 8) first.
using Drawing = std::vector<std::string>;

const Drawing kFull = {"BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB",
                       "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB"};

// kFull with the given cells (row, col, character) written over it.
Drawing over(Drawing d, const std::vector<std::tuple<int, int, char>>& cells) {
    // Row 8 is the first string and column 1 the first character, so cell 5,7 is d[3][6]. d is the
    // function's own copy, so kFull stays as it is.
    for (const auto& [r, c, ch] : cells) d[static_cast<size_t>(8 - r)][static_cast<size_t>(c - 1)] = ch;
    return d;
}

Drawing emptyWith(const std::vector<std::tuple<int, int, char>>& cells) {
    return over(Drawing(8, std::string(15, '.')), cells);
}

struct LineCase {
    const char* name;
    Drawing drawing;
    int r1, c1, r2, c2;
    const char* expected;  // the kept line from the first tile of the pair to the second, "" for none
};

class OnetLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(OnetLines, KeepsTheShortestLineFirstInTheOrderLeftRightUpDown) {
    const LineCase& tc = GetParam();
    LabBoard lab;
    loadInto(lab, drawBoard(tc.drawing));
    lab.analyze();
    EXPECT_EQ(pathText(lab.check_path_exists(tc.r1, tc.c1, tc.r2, tc.c2)), tc.expected);
    // Asked the other way round the answer is the same text, not reversed, because both tiles
    // share the line that starts at the first tile.
    EXPECT_EQ(pathText(lab.check_path_exists(tc.r2, tc.c2, tc.r1, tc.c1)), tc.expected);
}

// Length decides before direction: in WallOfTilesBetweenGoesRoundTheNearerEnd the way under the
// wall takes 4 + 10 + 4 = 18 steps and the way over it 5 + 10 + 5 = 20, so down wins although up
// is tried earlier. The ring of empty cells round the tiles may be used, but from 1,1 to 8,15 it
// needs three turns, so that pair gets no line.
const LineCase kLineCases[] = {
    {"SideBySide", over(kFull, {{5, 7, 'A'}, {5, 8, 'A'}}), 5, 7, 5, 8, "5,7,0 5,8,2"},
    {"OneAboveTheOther", over(kFull, {{5, 7, 'A'}, {6, 7, 'A'}}), 5, 7, 6, 7, "5,7,0 6,7,3"},
    {"SameColumnNoTurn", emptyWith({{2, 5, 'A'}, {6, 5, 'A'}}), 2, 5, 6, 5, "2,5,0 3,5,3 4,5,3 5,5,3 6,5,3"},
    {"SameRowBlockedTiesUpBeforeDown", emptyWith({{4, 5, 'A'}, {4, 6, 'B'}, {4, 7, 'A'}}), 4, 5, 4, 7,
     "4,5,0 5,5,3 5,6,2 5,7,2 4,7,4"},
    {"SameColumnBlockedTiesLeftBeforeRight", emptyWith({{3, 5, 'A'}, {4, 5, 'B'}, {5, 5, 'A'}}), 3, 5, 5, 5,
     "3,5,0 3,4,1 4,4,3 5,4,3 5,5,2"},
    {"CornerTiesRightBeforeUp", emptyWith({{3, 5, 'A'}, {4, 6, 'A'}}), 3, 5, 4, 6, "3,5,0 3,6,2 4,6,3"},
    {"LaterTieGoesOnRightBeforeTurningUp", emptyWith({{3, 5, 'A'}, {5, 7, 'A'}}), 3, 5, 5, 7, "3,5,0 3,6,2 3,7,2 4,7,3 5,7,3"},
    {"LaterTieTurnsRightBeforeGoingOnUp", emptyWith({{3, 5, 'A'}, {3, 6, 'B'}, {5, 7, 'A'}}), 3, 5, 5, 7,
     "3,5,0 4,5,3 4,6,2 4,7,2 5,7,3"},
    {"LaterTieTurnsUpBeforeDownOnTheWayBack", emptyWith({{3, 5, 'A'}, {3, 6, 'B'}, {3, 7, 'A'}, {3, 4, 'B'}}), 3, 5, 3, 7,
     "3,5,0 4,5,3 4,6,2 4,7,2 3,7,4"},
    {"EdgeRowEndsJoinThroughTheRing", over(kFull, {{1, 1, 'A'}, {1, 15, 'A'}}), 1, 1, 1, 15,
     "1,1,0 0,1,4 0,2,2 0,3,2 0,4,2 0,5,2 0,6,2 0,7,2 0,8,2 0,9,2 0,10,2 0,11,2 0,12,2 0,13,2 0,14,2 0,15,2 1,15,3"},
    {"EdgeColumnEndsJoinThroughTheRing", over(kFull, {{1, 1, 'A'}, {8, 1, 'A'}}), 1, 1, 8, 1,
     "1,1,0 1,0,1 2,0,3 3,0,3 4,0,3 5,0,3 6,0,3 7,0,3 8,0,3 8,1,2"},
    {"OppositeCornersThroughTheRing", over(kFull, {{1, 1, 'A'}, {8, 15, 'A'}}), 1, 1, 8, 15, ""},
    {"ShorterWithTwoTurnsBeatsLongerWithOne",
     over(kFull, {{4, 4, 'A'}, {4, 5, '.'}, {5, 5, '.'}, {6, 5, '.'}, {6, 6, '.'}, {6, 7, 'A'}}), 4, 4, 6, 7,
     "4,4,0 4,5,2 5,5,3 6,5,3 6,6,2 6,7,2"},
    {"ThreeTurnsOnlyGivesNoLine",
     over(kFull, {{3, 4, 'A'}, {4, 4, '.'}, {5, 4, '.'}, {5, 5, '.'}, {5, 6, '.'}, {6, 6, '.'}, {6, 7, 'A'}}), 3, 4, 6, 7, ""},
    {"LongWayRoundTheBlockWhenTheNearWayNeedsThreeTurns",
     over(kFull, {{8, 2, 'A'}, {7, 2, '.'}, {7, 3, '.'}, {8, 4, 'A'}}), 8, 2, 8, 4, "8,2,0 9,2,3 9,3,2 9,4,2 8,4,4"},
    {"WallOfTilesBetweenGoesRoundTheNearerEnd", emptyWith({{4, 2, 'A'}, {1, 8, 'B'}, {2, 8, 'B'}, {3, 8, 'B'}, {4, 8, 'B'}, {5, 8, 'B'},
                                      {6, 8, 'B'}, {7, 8, 'B'}, {8, 8, 'B'}, {4, 12, 'A'}}),
     4, 2, 4, 12, "4,2,0 3,2,4 2,2,4 1,2,4 0,2,4 0,3,2 0,4,2 0,5,2 0,6,2 0,7,2 0,8,2 0,9,2 0,10,2 0,11,2 0,12,2 1,12,3 2,12,3 3,12,3 4,12,3"},
};

INSTANTIATE_TEST_SUITE_P(Boards, OnetLines, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct ReportCase {
    const char* name;
    Drawing drawing;
    bool expected;
};

class OnetReport : public ::testing::TestWithParam<ReportCase> {};

// An analysis of the test's own calls back once and returns the same; the board's own analysis
// returns it too.
TEST_P(OnetReport, CallbackRunsOnceWithWhetherAnyPairJoins) {
    LabBoard lab;
    loadInto(lab, drawBoard(GetParam().drawing));
    cOnet analysis;
    int calls = 0;
    // Starts as the wrong answer, so a callback that never runs cannot pass.
    bool value = !GetParam().expected;
    const bool returned = analysis.duyet_ma_tran(lab, [&](bool h) {
        ++calls;
        value = h;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(returned, GetParam().expected);
    EXPECT_EQ(lab.analyse(), GetParam().expected);
}

// The 52 letters repeat over the 120 cells of the full boards, so pairs exist there but are walled
// in, such as the A at 8,1 and the A at 5,8. The last board has an A in place of the B at 5,9,
// beside the one at 5,8, and that pair joins.
const ReportCase kReportCases[] = {
    {"EmptyBoard", emptyWith({}), false},
    {"SingleTile", emptyWith({{4, 4, 'A'}}), false},
    {"OnlySingleCellKeys", emptyWith({{4, 4, 'A'}, {4, 5, 'B'}, {1, 1, 'C'}}), false},
    {"FullBoardOfDistinctPictures",
     {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZabcd", "efghijklmnopqrs", "tuvwxyzABCDEFGH", "IJKLMNOPQRSTUVW", "XYZabcdefghijkl",
      "mnopqrstuvwxyzA", "BCDEFGHIJKLMNOP"},
     false},
    {"OneJoinablePairAmongStuckOnes",
     {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZabcd", "efghijklmnopqrs", "tuvwxyzAACDEFGH", "IJKLMNOPQRSTUVW", "XYZabcdefghijkl",
      "mnopqrstuvwxyzA", "BCDEFGHIJKLMNOP"},
     true},
};

INSTANTIATE_TEST_SUITE_P(Boards, OnetReport, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(Onet, BothTilesOfAPairHoldOneListObject) {
    LabBoard lab;
    loadInto(lab, drawBoard(emptyWith({{2, 2, 'A'}, {6, 9, 'A'}})));
    lab.analyze();
    ASSERT_EQ(lab.paths(2, 2).size(), 1u);
    ASSERT_EQ(lab.paths(6, 9).size(), 1u);
    // Compares the pointers, not the cells: two equal copies would fail here.
    EXPECT_EQ(lab.paths(2, 2)[0].m_lst_cell.get(), lab.paths(6, 9)[0].m_lst_cell.get());
    EXPECT_TRUE(lab.paths(2, 2)[0].m_dest.at(6, 9));
    EXPECT_TRUE(lab.paths(6, 9)[0].m_dest.at(2, 2));
}

// Entries come in the order the pairs are met: the key's list order, (a, b) with a < b.
TEST(Onet, EntriesFollowTheOrderOfTheKeysList) {
    LabBoard lab;
    // The empty board gives the size; the tiles are then placed by hand so that the key's list
    // runs 5,5 2,9 7,1, which is not the order of rows.
    loadInto(lab, drawBoard(emptyWith({})));
    for (const auto& [r, c] : {std::pair{5, 5}, std::pair{2, 9}, std::pair{7, 1}}) {
        lab.place(r, c, 3);
    }
    lab.analyze();
    auto dests = [&](int r, int c) {
        std::string s;
        for (const mPath& p : lab.paths(r, c)) s += std::to_string(p.m_dest.r) + "," + std::to_string(p.m_dest.c) + " ";
        return s;
    };
    // Pairs are met as 5,5 with 2,9, then 5,5 with 7,1, then 2,9 with 7,1, and each adds an entry
    // to both of its tiles.
    EXPECT_EQ(dests(5, 5), "2,9 7,1 ");
    EXPECT_EQ(dests(2, 9), "5,5 7,1 ");
    EXPECT_EQ(dests(7, 1), "5,5 2,9 ");
}

// The analysis only adds and replaces: a pair with no line keeps what an earlier analysis stored.
TEST(Onet, PairWithoutLineKeepsEarlierEntries) {
    LabBoard lab;
    loadInto(lab, drawBoard(over(kFull, {{3, 3, 'A'}, {6, 9, 'A'}})));
    PathList earlier = std::make_shared<std::vector<mCell>>(std::vector<mCell>{mCell(3, 3), mCell(6, 9)});
    // Stored at 3,3 alone, so 6,9 must still be empty afterwards: a pair without a line adds
    // nothing to either tile.
    storePath(lab.paths(3, 3), 6, 9, earlier);
    lab.analyze();
    ASSERT_EQ(lab.paths(3, 3).size(), 1u);
    EXPECT_EQ(lab.paths(3, 3)[0].m_lst_cell, earlier);
    EXPECT_TRUE(lab.paths(6, 9).empty());
}

TEST(Onet, JoinablePairReplacesAnEarlierEntry) {
    LabBoard lab;
    loadInto(lab, drawBoard(over(kFull, {{3, 3, 'A'}, {3, 4, 'A'}})));
    PathList earlier = std::make_shared<std::vector<mCell>>(std::vector<mCell>{mCell(9, 9)});
    // Filed under the destination 3,4, so the new line takes this entry's place and the size stays
    // 1.
    storePath(lab.paths(3, 3), 3, 4, earlier);
    lab.analyze();
    ASSERT_EQ(lab.paths(3, 3).size(), 1u);
    EXPECT_EQ(pathText(lab.paths(3, 3)[0].m_lst_cell), "3,3,0 3,4,2");
}

// A caller may keep a line after the paths were cleared (the line is drawn while the board moves on);
// later analyses must leave it as it was.
TEST(Onet, LineHeldByACallerOutlivesLaterAnalyses) {
    LabBoard lab;
    loadInto(lab, drawBoard(emptyWith({{2, 2, 'A'}, {6, 9, 'A'}, {4, 4, 'B'}, {4, 5, 'B'}})));
    lab.analyze();
    const PathList held = lab.check_path_exists(2, 2, 6, 9);
    const std::string before = pathText(held);
    ASSERT_NE(before, "");
    for (int i = 0; i < 3; ++i) {
        // Drops the tiles' shares of the lists, which leaves them free to be filled again, except
        // the one the caller still holds.
        lab.clearPaths();
        // Other tiles than before, so a held list that was filled again would show other cells in
        // the last check.
        loadInto(lab, drawBoard(emptyWith({{1, 1, 'A'}, {1, 3, 'A'}, {8, 15, 'C'}, {3, 15, 'C'}, {7, 7, 'D'}, {7, 8, 'D'}})));
        lab.analyze();
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c)
                for (const mPath& p : lab.paths(r, c)) EXPECT_NE(p.m_lst_cell, held);
    }
    EXPECT_EQ(pathText(held), before);
}

TEST(Onet, BoardWiderThanTheLimitGetsNoPaths) {
    const int cols = cOnet::kMaxSide + 1;
    BoardState board(4, cols);
    // Side by side, these two would join on a narrower board, so the result comes from the width
    // limit alone.
    board.place(1, 1, 0);
    board.place(1, 2, 0);
    cOnet analysis;
    int calls = 0;
    // Starts as true, so the false below has to come from the callback.
    bool value = true;
    EXPECT_FALSE(analysis.duyet_ma_tran(board, [&](bool h) {
        ++calls;
        value = h;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(value);
    EXPECT_FALSE(board.analyse());
    EXPECT_TRUE(board.paths(1, 1).empty());
}

// Every board keeps the lists its own analysis handed out: once its tiles drop a list, its next
// analysis fills that list again, whatever other boards were analysed in between.
TEST(Onet, EachBoardFillsTheListsOfItsOwnAnalysisAgain) {
    const Drawing drawing = emptyWith({{2, 2, 'A'}, {6, 9, 'A'}});
    LabBoard first, second;
    loadInto(first, drawBoard(drawing));
    loadInto(second, drawBoard(drawing));
    ASSERT_TRUE(first.analyse());
    // A weak pointer watches the list without holding it; a shared one would count as a caller's
    // hold and keep the list from being filled again.
    const std::weak_ptr<std::vector<mCell>> list = first.check_path_exists(2, 2, 6, 9);
    ASSERT_FALSE(list.expired());
    ASSERT_TRUE(second.analyse());
    first.clearPaths();
    ASSERT_TRUE(first.analyse());
    // A list freed by clearPaths would have expired the weak pointer for good, even if a new list
    // had come to the same address.
    ASSERT_FALSE(list.expired());
    EXPECT_EQ(first.check_path_exists(2, 2, 6, 9), list.lock());
    EXPECT_EQ(pathText(first.check_path_exists(2, 2, 6, 9)), pathText(second.check_path_exists(2, 2, 6, 9)));
}

}  // namespace
}  // namespace posy
