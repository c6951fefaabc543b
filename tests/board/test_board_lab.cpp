// posy-board, the board lab: its output on small boards, and its answer to bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/board/BoardLab.h"

namespace posy {
namespace {

// Gives the board lab its arguments and pairs text through string streams and compares exit code,
// output and error text with what is expected. Most tests call the lab inside the test process;
// the last one starts the built executable through the shell, which covers real standard input and
// the process's exit code. A board is one line of entries row-col-row-col-picture joined by
// semicolons. Bad input comes as a table whose rows each expect exit code 2 and a single error
// line.
struct LabRun {
    int code;
    std::string out;
    std::string err;
};

LabRun lab(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = runBoardLab(args, in, out, err);
    return {code, out.str(), err.str()};
}

const char* const kPairsOnRowThree = "3-3-3-5-2;3-7-8-15-2";
// The trailing semicolon is accepted, while an empty entry between two others is an error
// (EmptyEntryInside).
const char* const kRoundTheBlock = "1-1-1-3-0;1-2-2-2-1;";

// Each step is row,column,direction: 0 for the start, then 1 left, 2 right, 3 up, 4 down. Rows
// count upwards, so 1,1 reaches 1,3 by going down to row 0, outside the tiles; the way over row 2
// is blocked by the tile at 2,2. The line from 1,3 to 1,1 has the same text, not the reverse.
const std::string kAnalysisOfRoundTheBlock =
    "has=1\n"
    "1,1: 1,3=1,1,0 0,1,4 0,2,2 0,3,2 1,3,3\n"
    "1,2: 2,2=1,2,0 2,2,3\n"
    "1,3: 1,1=1,1,0 0,1,4 0,2,2 0,3,2 1,3,3\n"
    "2,2: 1,2=1,2,0 2,2,3\n"
    ".\n";

TEST(BoardLab, AnalyzePrintsEveryTilesPathsInRowAndColumnOrder) {
    // The tile at 3,5 blocks the straight way, so b goes over row 4; up wins the tie with down.
    // Each of the six strings is used twice below, since both ends of a pair print the same line.
    const std::string b = "3,3,0 4,3,3 4,4,2 4,5,2 4,6,2 4,7,2 3,7,4";
    const std::string c = "3,3,0 3,4,2 4,4,3 5,4,3 6,4,3 7,4,3 8,4,3 8,5,2 8,6,2 8,7,2 8,8,2 8,9,2 8,10,2 8,11,2 8,12,2 8,13,2 8,14,2 8,15,2";
    const std::string e = "3,5,0 3,6,2 4,6,3 5,6,3 6,6,3 7,6,3 8,6,3 8,7,2 8,8,2 8,9,2 8,10,2 8,11,2 8,12,2 8,13,2 8,14,2 8,15,2";
    const std::string f = "3,7,0 3,8,2 3,9,2 3,10,2 3,11,2 3,12,2 3,13,2 3,14,2 3,15,2 4,15,3 5,15,3 6,15,3 7,15,3 8,15,3";
    const std::string a = "3,3,0 3,4,2 3,5,2";
    const std::string d = "3,5,0 3,6,2 3,7,2";
    const std::string expected = kAnalysisOfRoundTheBlock + "has=1\n" +                          //
                                 "3,3: 3,5=" + a + " | 3,7=" + b + " | 8,15=" + c + "\n" +        //
                                 "3,5: 3,3=" + a + " | 3,7=" + d + " | 8,15=" + e + "\n" +        //
                                 "3,7: 3,3=" + b + " | 3,5=" + d + " | 8,15=" + f + "\n" +        //
                                 "8,15: 3,3=" + c + " | 3,5=" + e + " | 3,7=" + f + "\n" + ".\n" +  //
                                 "has=0\n.\n";
    // The last line of the input is empty and still counts as a board: it has no pairs and gives
    // has=0.
    const LabRun run = lab({"analyze"}, std::string(kRoundTheBlock) + "\n" + kPairsOnRowThree + "\n\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

// The number grid, row 9 first, from the values of the listed cells (all others -1).
std::string grid(const std::map<std::pair<int, int>, int>& cells) {
    std::string s;
    for (int r = 9; r >= 0; --r) {
        for (int c = 0; c < 17; ++c) {
            const auto it = cells.find({r, c});
            s += (c ? " " : "") + std::to_string(it == cells.end() ? -1 : it->second);
        }
        s += "\n";
    }
    return s;
}

TEST(BoardLab, ShiftTakesThePairOffAndAppliesTheLevelsRule) {
    const std::string column = "1-5-2-5-0;3-5-4-5-1;5-5-6-5-2;7-5-8-5-3";
    // Taking picture 1 off rows 3 and 4 lets the four tiles above fall two rows: picture 2 from 5
    // and 6 to 3 and 4, picture 3 from 7 and 8 to 5 and 6. Key 1 then has no cells and no index
    // line.
    const LabRun down = lab({"shift", "--level", "2", "--removed", "3,5,4,5"}, column + "\n");
    EXPECT_EQ(down.code, 0) << down.err;
    EXPECT_EQ(down.out, grid({{{1, 5}, 0}, {{2, 5}, 0}, {{3, 5}, 2}, {{4, 5}, 2}, {{5, 5}, 3}, {{6, 5}, 3}}) +
                            "0: 1,5 2,5\n2: 3,5 4,5\n3: 5,5 6,5\n.\n");

    // Level 1 has no shifting rule, so the gap at rows 3 and 4 stays. The options and the two
    // cells come in the other order here, with the same meaning.
    const LabRun none = lab({"shift", "--removed", "4,5,3,5", "--level", "1"}, column + "\n");
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(none.out, grid({{{1, 5}, 0}, {{2, 5}, 0}, {{5, 5}, 2}, {{6, 5}, 2}, {{7, 5}, 3}, {{8, 5}, 3}}) +
                            "0: 1,5 2,5\n2: 5,5 6,5\n3: 7,5 8,5\n.\n");
}

TEST(BoardLab, BenchPrintsOneDecimalNumberOfSeconds) {
    const LabRun run = lab({"bench"}, std::string(kRoundTheBlock) + "\n" + kPairsOnRowThree + "\n");
    EXPECT_EQ(run.code, 0);
    // Needed before the next check: for empty output find gives npos, which equals size() - 1
    // after wrapping, so that check would pass, and stod would then throw.
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    size_t used = 0;
    const double seconds = std::stod(run.out, &used);
    EXPECT_EQ(used, run.out.size() - 1);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 10.0);
}

struct BadInput {
    const char* name;
    std::vector<std::string> args;
    const char* input;
    const char* mentions;  // the error line names this
};

class BoardLabBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BoardLabBadInput, GivesOneErrorLineAndExitCodeTwo) {
    const BadInput& tc = GetParam();
    const LabRun run = lab(tc.args, tc.input);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(tc.mentions), std::string::npos) << run.err;
    // An empty err would pass this line by the same wrap to npos, but the check above has failed
    // by then.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

const std::vector<std::string> kAnalyze = {"analyze"};
const std::vector<std::string> kShift = {"shift", "--level", "2", "--removed", "1,1,1,3"};

// Rows 1 to 8 and columns 1 to 15 are the valid cells, so row 9 and column 16, the grid's border,
// are refused like row 0. Entries and lines are counted from 1.
const BadInput kBadInputs[] = {
    {"FourNumbers", kAnalyze, "1-1-1-3-0;1-2-2-2", "entry 2 \"1-2-2-2\""},
    {"NotANumber", kAnalyze, "1-1-1-x-0", "entry 1 \"1-1-1-x-0\""},
    {"SignedNumber", kAnalyze, "-1-1-1-3-0", "entry 1"},
    {"EmptyEntryInside", kAnalyze, "1-1-1-3-0;;1-2-2-2-1", "entry 2 \"\""},
    {"RowAboveTheBoard", kAnalyze, "9-1-1-3-0", "cell 9,1 is outside"},
    {"RowZero", kAnalyze, "1-1-0-3-0", "cell 0,3 is outside"},
    {"ColumnPastTheBoard", kAnalyze, "1-16-1-3-0", "cell 1,16 is outside"},
    {"CellNamedTwice", kAnalyze, "1-1-1-3-0;1-3-2-2-1", "entry 2 \"1-3-2-2-1\": cell 1,3 is named twice"},
    {"CellTwiceInOneEntry", kAnalyze, "4-4-4-4-0", "cell 4,4 is named twice"},
    {"BadSecondBoard", kAnalyze, "1-1-1-3-0\n1-1-1-3", "line 2"},
    {"BadBenchBoard", {"bench"}, "1-1-1-3-0\n1-1-1-3", "line 2"},
    {"ShiftOfDifferentPictures", kShift, "1-1-2-2-0;1-3-3-3-1", "different pictures"},
    {"ShiftOfAnEmptyCell", kShift, "1-1-2-2-0", "1,3 holds no picture"},
    {"ShiftOfABorderCell", {"shift", "--level", "2", "--removed", "0,1,1,3"}, "1-1-1-3-0", "0,1 is not an inner cell"},
    {"ShiftWithoutLevel", {"shift", "--removed", "1,1,1,3"}, "1-1-1-3-0", "--level"},
    {"ShiftOfLevelZero", {"shift", "--level", "0", "--removed", "1,1,1,3"}, "1-1-1-3-0", "--level"},
    {"ShiftWithThreeNumbers", {"shift", "--level", "3", "--removed", "1,1,1"}, "1-1-1-3-0", "--removed"},
    {"ShiftOfTwoBoards", kShift, "1-1-1-3-0\n1-1-1-3-0", "one pairs text"},
    {"ShiftOfABadBoard", kShift, "1-1-1-3-0;1-1-2-2-1", "entry 2"},
    {"UnknownCommand", {"solve"}, "", "unknown command solve"},
    {"AnalyzeWithAnArgument", {"analyze", "--fast"}, "", "unexpected argument --fast"},
};

INSTANTIATE_TEST_SUITE_P(Lab, BoardLabBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The built program reads standard input and answers with its exit code.
int runProgram(const std::string& args, const std::string& input, std::string& out) {
    const std::string inputFile = ::testing::TempDir() + "posy_board_lab_input.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the shell opens it.
    std::ofstream(inputFile) << input;
    FILE* p = popen(("\"" POSY_BOARD_LAB_EXE "\" " + args + " < \"" + inputFile + "\" 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    out.clear();
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    // pclose gives a wait status, not the exit code; a program ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BoardLabProgram, AnalyzesStandardInputAndExitsWithTwoOnBadInput) {
    std::string out;
    EXPECT_EQ(runProgram("analyze", std::string(kRoundTheBlock) + "\n", out), 0);
    EXPECT_EQ(out, kAnalysisOfRoundTheBlock);
    EXPECT_EQ(runProgram("analyze", "1-1-1-3\n", out), 2);
    EXPECT_EQ(runProgram("", "", out), 2);
}

}  // namespace
}  // namespace posy
