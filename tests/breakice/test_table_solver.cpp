// Every built-in table is proven clearable on the fixed board, the proof is replayed through the board
// core, the difficulty falls along the list, and the solver agrees with a plain search where one is
// possible. The generator makes the built-in tables again from the seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "breakice/tables/TableText.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "platform/Random.h"
#include "tools/tables/TableGenerator.h"
#include "tools/tables/TableSolver.h"
#include "tools/tables/TablesTool.h"

using namespace posy;

namespace {

std::vector<mTable> builtInTables() {
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    convertDataToTable(data, tables);
    return tables;
}

// Plays an order on a fresh board as the game does: before each pair the whole-board analysis, then
// the pair must show one picture and have a stored path. Returns an empty text when the order clears
// the board, otherwise what went wrong.
std::string replay(const std::vector<mItemMatch>& pairs, const std::vector<mItemMatch>& order, int rows = 10,
                   int cols = 17) {
    BoardState board;
    loadTable(board, pairs, rows, cols);
    for (size_t k = 0; k < order.size(); ++k) {
        const mItemMatch& m = order[k];
        board.analyse();
        if (board.items(m.m_r1, m.m_c1) < 0 || board.items(m.m_r1, m.m_c1) != board.items(m.m_r2, m.m_c2))
            return "step " + std::to_string(k) + ": not a pair of one picture";
        if (board.check_path_exists(m.m_r1, m.m_c1, m.m_r2, m.m_c2)->empty())
            return "step " + std::to_string(k) + ": no line joins the pair";
        board.removePair(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
    }
    return board.pictureCount() == 0 ? "" : "tiles are left";
}

// Tries every joinable pair at every step, with no shortcut: the answer the solver must agree with.
bool plainSearch(BoardState& board, const std::vector<mItemMatch>& pairs, std::vector<mItemMatch>& taken, int rows,
                 int cols) {
    if (board.pictureCount() == 0) return true;
    board.analyse();
    for (const mItemMatch& m : joinablePairs(board)) {
        taken.push_back(m);
        board.removePair(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
        if (plainSearch(board, pairs, taken, rows, cols)) return true;
        taken.pop_back();
        loadTable(board, pairs, rows, cols);
        for (const mItemMatch& t : taken) board.removePair(t.m_r1, t.m_c1, t.m_r2, t.m_c2);
    }
    return false;
}

}  // namespace

TEST(TableSolver, EveryBuiltInTableIsClearedWithoutAReshuffle) {
    const std::vector<mTable> tables = builtInTables();
    ASSERT_EQ(tables.size(), 103u);
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE("table " + std::to_string(i));
        const SolveResult r = solveTable(tables[i].m_cells);
        ASSERT_TRUE(r.cleared);
        EXPECT_FALSE(r.gaveUp);
        ASSERT_EQ(r.order.size(), 60u);
        EXPECT_EQ(replay(tables[i].m_cells, r.order), "");
        EXPECT_GE(r.startJoinable, 1);
    }
}

TEST(TableSolver, TheFirstTablesOfferManyMovesAndTheLastOnesFew) {
    const std::vector<mTable> tables = builtInTables();
    // Mean pairs joinable on the full board, by groups of about twenty tables.
    std::vector<double> means;
    for (size_t from = 0; from < tables.size(); from += 21) {
        const size_t to = std::min(tables.size(), from + 21);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += solveTable(tables[i].m_cells).startJoinable;
        means.push_back(sum / static_cast<double>(to - from));
    }
    for (size_t g = 1; g < means.size(); ++g) EXPECT_LT(means[g], means[g - 1]) << "group " << g;
    EXPECT_GT(means.front(), 3 * means.back());
    for (size_t i = 0; i < 7; ++i) EXPECT_GE(solveTable(tables[i].m_cells).startJoinable, 18) << "table " << i;
}

TEST(TableSolver, AgreesWithAPlainSearchOnSmallBoards) {
    // Boards of 2 x 2 to 2 x 5 tiles inside their ring, two or three pictures: small enough to search
    // exhaustively, and often shut in (a b / b a cannot be cleared: each line would need three turns).
    Pcg32 rng(7);
    int cleared = 0, stuck = 0, backtracked = 0;
    for (int board = 0; board < 1500; ++board) {
        const int width = 2 + static_cast<int>(rng.bounded(4));
        const int rows = 4, cols = width + 2;
        std::vector<mCell> cells;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= width; ++c) cells.emplace_back(r, c);
        for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[rng.bounded(static_cast<uint32_t>(i))]);
        const int kinds = 2 + static_cast<int>(rng.bounded(2));
        std::vector<mItemMatch> pairs;
        for (size_t k = 0; k < cells.size(); k += 2) {
            pairs.push_back(mItemMatch{cells[k].r, cells[k].c, cells[k + 1].r, cells[k + 1].c,
                                       static_cast<int>(rng.bounded(static_cast<uint32_t>(kinds)))});
        }
        SCOPED_TRACE(pairsText(pairs));
        BoardState plain;
        loadTable(plain, pairs, rows, cols);
        std::vector<mItemMatch> taken;
        const bool expected = plainSearch(plain, pairs, taken, rows, cols);
        const SolveResult r = solveTable(pairs, 100000, rows, cols);
        ASSERT_FALSE(r.gaveUp);
        ASSERT_EQ(r.cleared, expected);
        if (r.cleared) {
            EXPECT_EQ(replay(pairs, r.order, rows, cols), "");
        }
        (expected ? cleared : stuck)++;
        backtracked += r.cleared && r.deadEnds > 0;
    }
    // Both answers, and boards cleared only after a wrong first try, must have come up for the
    // comparison to mean something.
    EXPECT_GT(cleared, 100) << stuck << " " << backtracked;
    EXPECT_GT(stuck, 50);
    EXPECT_GT(backtracked, 10);
}

TEST(TableSolver, ATableThatCannotBeClearedIsReportedSo) {
    // Every tile of rows 1-4 shows the same picture as a tile four rows up, one column to the right:
    // on the full board no two of them are neighbours or on one side of the ring.
    std::vector<mItemMatch> pairs;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 15; ++c) pairs.push_back(mItemMatch{r, c, r + 4, c % 15 + 1, (r - 1) * 15 + c - 1});
    const SolveResult r = solveTable(pairs);
    EXPECT_FALSE(r.cleared);
    EXPECT_FALSE(r.gaveUp);
    EXPECT_EQ(r.startJoinable, 0);
    EXPECT_EQ(r.deadEnds, 1);

    std::istringstream in(pairsText(pairs) + ";\n");
    std::ostringstream out, err;
    EXPECT_EQ(runTablesTool({"solve"}, in, out, err), 1);
    EXPECT_NE(out.str().find("NOT CLEARABLE"), std::string::npos) << out.str();
}

TEST(TableSolver, TheToolReadsTheDevelopersTextsAndRefusesBadOnes) {
    const std::vector<mTable> tables = builtInTables();
    {
        // A text from the developer tools, with ";" after every entry.
        std::istringstream in(pairsText(tables[3].m_cells) + "; " + movesText(tables[3].m_moves) + ";\n");
        std::ostringstream out, err;
        EXPECT_EQ(runTablesTool({"solve"}, in, out, err), 0) << err.str();
        EXPECT_NE(out.str().find("cleared"), std::string::npos);
        EXPECT_EQ(err.str(), "");
    }
    {
        std::istringstream in("1-1-1-2-3;2-2-2-2-4\n");
        std::ostringstream out, err;
        EXPECT_EQ(runTablesTool({"solve"}, in, out, err), 2);
        EXPECT_EQ(err.str(), "table input-0, pairs entry 2 \"2-2-2-2-4\": names cell 2,2 twice\n");
    }
}

TEST(TableGenerator, RemakesTheBuiltInTablesFromTheSeed) {
    // Each table is made from the seed and its own index, so a few of them can be made again here; the
    // whole file is compared by the tables_reproduce test in optimised builds.
    const cBreakIceQuestData data;
    for (int index : {0, 1, 102}) {
        SCOPED_TRACE(index);
        const GeneratedTable t = generateTable(tablePlans()[static_cast<size_t>(index)], kTableSeed);
        ASSERT_TRUE(t.proof.cleared);
        const mTableData& built = data._lstTblData[static_cast<size_t>(index)];
        EXPECT_EQ(t.data.m_title, built.m_title);
        EXPECT_EQ(t.data.m_tbl, built.m_tbl);
        EXPECT_EQ(t.data.m_move, built.m_move);
    }
}
