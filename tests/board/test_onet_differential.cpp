// The fast board analysis against the plain depth-first search, on many boards: they must leave exactly
// the same stored paths, in the same order, with the same list objects shared, and report the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardData.h"
#include "PathSnapshot.h"
#include "ReferenceOnet.h"
#include "board/cMoveItem.h"
#include "board/cOnet.h"
#include "platform/Random.h"
#include "tools/board/LabBoard.h"

namespace posy {
namespace {

using Analysis = std::function<void(BoardState&, const std::function<void(bool)>&)>;

// The fast analysis under test: one object for every board of every size here, so that each analysis
// starts from the scratch and the lists the one before left.
cOnet& fastAnalysis() {
    static cOnet analysis;
    return analysis;
}

const Analysis kFast = [](BoardState& board, const std::function<void(bool)>& cb) { fastAnalysis().duyet_ma_tran(board, cb); };
const Analysis kReference = [](BoardState& board, const std::function<void(bool)>& cb) { ReferenceOnet::duyet_ma_tran(board, cb); };

std::string boardText(const LabBoard& b) {
    std::string s;
    for (int r = b.t_row - 2; r >= 1; --r) {
        for (int c = 1; c <= b.t_col - 2; ++c) s += b.items(r, c) < 0 ? std::string(" .") : " " + std::to_string(b.items(r, c));
        s += "\n";
    }
    for (const auto& e : b.dicCell) {
        s += std::to_string(e.first) + ":";
        for (const mCell& m : e.second) s += " " + std::to_string(m.r) + "," + std::to_string(m.c);
        s += "\n";
    }
    return s;
}

// Runs the analysis on the lab board as it stands (no clearing); counts the callback's calls.
void run(LabBoard& lab, const Analysis& analysis, bool withCallback, int& calls, bool& value) {
    calls = 0;
    value = false;
    std::function<void(bool)> cb;
    if (withCallback) cb = [&](bool h) {
        ++calls;
        value = h;
    };
    analysis(lab, cb);
}

PathSnapshot run(LabBoard& lab, const Analysis& analysis) {
    int calls = 0;
    bool value = false;
    run(lab, analysis, true, calls, value);
    return takeSnapshot(lab, calls, value);
}

// Both analyses from cleared paths; "" when they agree.
std::string compareOnLab(LabBoard& lab, bool withCallback = true) {
    int calls[2];
    bool values[2];
    lab.clearPaths();
    run(lab, kReference, withCallback, calls[0], values[0]);
    StoredPaths reference = takeStoredPaths(lab);
    run(lab, kFast, withCallback, calls[1], values[1]);
    StoredPaths fast = takeStoredPaths(lab);
    if (calls[0] == calls[1] && values[0] == values[1] && sameStoredPaths(lab.t_col, reference, fast)) return "";
    putStoredPaths(lab, std::move(reference));
    const PathSnapshot a = takeSnapshot(lab, calls[0], values[0]);
    putStoredPaths(lab, std::move(fast));
    const PathSnapshot b = takeSnapshot(lab, calls[1], values[1]);
    return firstDifference(a, b) + "\non the board\n" + boardText(lab);
}

std::string compare(LabBoard& lab, const BoardData& board) {
    lab.items = board.items;
    lab.dicCell = board.dic;
    return compareOnLab(lab);
}

// One lab board of 10 x 17 for a whole suite.
class OnetDifferential : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lab_ = new LabBoard(10, 17); }
    static void TearDownTestSuite() {
        delete lab_;
        lab_ = nullptr;
    }
    static LabBoard* lab_;
};

LabBoard* OnetDifferential::lab_ = nullptr;

class OnetDifferentialBoards : public OnetDifferential, public ::testing::WithParamInterface<int> {};

// 20,000 boards in 20 slices of 1,000 (so that they run side by side): fresh deals of 60 pairs and
// boards with 10 % to 90 % of the pairs (or any number of them) taken off, with 2 to 40 pictures; every
// fifth of the thinned boards is then shifted by a rule.
constexpr int kSlices = 20;
constexpr int kBoardsPerSlice = 1000;

TEST_P(OnetDifferentialBoards, RandomBoardsLeaveTheSameStateAsTheDepthFirstSearch) {
    int failures = 0;
    const int first = GetParam() * kBoardsPerSlice;
    for (int i = first; i < first + kBoardsPerSlice && failures < 3; ++i) {
        Pcg32 rng(static_cast<uint64_t>(i) + 1, 7);
        const int pictures = 2 + static_cast<int>(rng.bounded(39));
        BoardData board = dealBoard(rng, pictures);
        const int kind = i % 11;  // 0 fresh, 1..9 that many tenths removed, 10 any number removed
        const int removed = kind == 0 ? 0 : kind < 10 ? kind * 6 : 1 + static_cast<int>(rng.bounded(59));
        removeRandomPairs(board, rng, removed);
        std::string diff;
        if (removed > 0 && i % 5 == 0) {
            loadInto(*lab_, board);
            const mCell a(1 + static_cast<int>(rng.bounded(8)), 1 + static_cast<int>(rng.bounded(15)));
            const mCell b(1 + static_cast<int>(rng.bounded(8)), 1 + static_cast<int>(rng.bounded(15)));
            const int level = 2 + static_cast<int>(rng.bounded(16));
            lab_->shift(level, a.r, a.c, b.r, b.c);
            diff = compareOnLab(*lab_);
        } else {
            diff = compare(*lab_, board);
        }
        if (!diff.empty()) {
            ++failures;
            ADD_FAILURE() << "board " << i << " (" << pictures << " pictures, " << removed << " pairs removed): " << diff;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, OnetDifferentialBoards, ::testing::Range(0, kSlices));

// Boards where the kinds of line meet: adjacent tiles, lines along one row or column, runs round the
// ring, pairs that only three turns would join, equally short lines, single-cell keys, empty boards.
TEST_F(OnetDifferential, DrawnCornerCasesLeaveTheSameState) {
    const std::vector<std::vector<std::string>> boards = {
        {"AA.............", "...............", "...............", "...............", "...............", "...............",
         "...............", "..............."},
        {"A.............A", "BBBBBBBBBBBBBBB", "...............", "...............", "...............", "...............",
         "...............", "A.............A"},
        {"A.BBBBBBBBBBB.A", "BB...........BB", "...............", "...............", "...............", "...............",
         "...............", "..............."},
        {"...............", ".CCCCC.........", ".C...C.........", ".C.A.C.........", ".C...C.........", ".CCCCC.........",
         "...............", ".........A....."},
        {"...............", "....B..........", "...BAB.........", "....B..........", "...............", "........A......",
         "...............", "..............."},
        {"...............", "...............", "...A...........", "...............", "...............", ".......A.......",
         "...............", "..............."},
        {"A..............", "...............", "...............", "...............", "...............", "...............",
         "...............", "..............A"},
        {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZabcd", "efghijklmnopqrs", "tuvwxyzABCDEFGH", "IJKLMNOPQRSTUVW", "XYZabcdefghijkl",
         "mnopqrstuvwxyzA", "BCDEFGHIJKLMNOP"},
        {"...............", "...............", "...............", "...............", "...............", "...............",
         "...............", "..............."},
        {"AAAAAAAAAAAAAAA", "A.............A", "A.AAAAAAAAAAA.A", "A.A.........A.A", "A.A.........A.A", "A.AAAAAAAAAAA.A",
         "A.............A", "AAAAAAAAAAAAAAA"},
        {"ABABABABABABABA", "B.............B", "A.............A", "B.............B", "A.............A", "B.............B",
         "A.............A", "BABABABABABABAB"},
        // only three turns would join the two A's
        {"BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB", "BBBBB.ABBBBBBBB", "BBB...BBBBBBBBB", "BBB.BBBBBBBBBBB", "BBBABBBBBBBBBBB",
         "BBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBB"},
        // single-cell keys next to a pair
        {"...............", ".C.............", "...............", "....AB.........", "....B..........", "...............",
         "..........D....", "..............E"},
    };
    for (size_t i = 0; i < boards.size(); ++i) EXPECT_EQ(compare(*lab_, drawBoard(boards[i])), "") << "drawn board " << i;
}

// Small boards of other sizes, where the ring is close on every side.
TEST(OnetDifferentialSmall, SmallBoardsLeaveTheSameState) {
    const std::vector<std::vector<std::string>> boards = {
        {"A"}, {"AA"}, {"A.A"}, {"ABA", "BAB"}, {"A..", "...", "..A"}, {"AB", "BA"}, {"ABCD", "DCBA", "ABCD"}, {"A.B.", "B.A.", "A.B."},
    };
    for (const auto& drawing : boards) {
        const BoardData board = drawBoard(drawing);
        LabBoard small(board.items.rows(), board.items.cols());
        EXPECT_EQ(compare(small, board), "") << "drawing " << drawing[0];
    }
}

// Without clearing in between, later analyses replace or keep earlier entries in the same way.
TEST_F(OnetDifferential, AnalysesOnUnclearedPathsLeaveTheSameState) {
    for (int i = 0; i < 50; ++i) {
        Pcg32 rng(static_cast<uint64_t>(i) + 100000, 3);
        std::vector<BoardData> sequence;
        BoardData board = dealBoard(rng, 3 + static_cast<int>(rng.bounded(20)));
        for (int step = 0; step < 4; ++step) {
            removeRandomPairs(board, rng, 6 + static_cast<int>(rng.bounded(10)));
            sequence.push_back(board);
        }
        PathSnapshot results[2];
        const Analysis analyses[2] = {kReference, kFast};
        for (int k = 0; k < 2; ++k) {
            lab_->clearPaths();
            for (const BoardData& b : sequence) {
                lab_->items = b.items;
                lab_->dicCell = b.dic;
                results[k] = run(*lab_, analyses[k]);
            }
        }
        ASSERT_EQ(firstDifference(results[0], results[1]), "") << "sequence " << i;
    }
}

// An index that does not match the number grid: cells listed twice, a listed cell that is empty.
TEST_F(OnetDifferential, InconsistentIndexesLeaveTheSameState) {
    BoardData board = drawBoard({"A..A...........", "...............", ".B.....B.......", "...............", "...............",
                                 "...............", "...............", "A.............A"});
    board.dic[0].push_back(mCell(8, 1));             // listed twice
    board.dic[1].push_back(mCell(4, 4));             // an empty cell
    board.dic[7].push_back(mCell(5, 5));             // a key of one empty cell
    board.dic[7].push_back(mCell(5, 9));
    EXPECT_EQ(compare(*lab_, board), "");
}

TEST_F(OnetDifferential, WithoutCallbackTheStoredPathsAreTheSame) {
    Pcg32 rng(99, 1);
    BoardData board = dealBoard(rng, 6);
    removeRandomPairs(board, rng, 30);
    lab_->items = board.items;
    lab_->dicCell = board.dic;
    EXPECT_EQ(compareOnLab(*lab_, false), "");
}

}  // namespace
}  // namespace posy
