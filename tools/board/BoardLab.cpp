/*
 * Runs the board commands over text streams and returns an exit code, so it can be driven without
 * a real console. runBoardLab picks the command. analyze and bench share forEachBoard, which
 * parses each line, loads it into one reused LabBoard and calls back. shift reads a single board,
 * checks the two removed cells, takes them off and applies the level's rule. Results go to out
 * through the two format functions, and bad input goes through fail, which gives the exit code.
 */
#include "tools/board/BoardLab.h"

#include <chrono>
#include <cstdio>
#include <istream>
#include <ostream>

#include "tools/board/LabBoard.h"
#include "tools/board/PairsText.h"

namespace posy {

namespace {

// The outermost ring is border, so pictures can stand only in rows 1 to 8 and columns 1 to 15.
constexpr int kRows = 10;
constexpr int kCols = 17;
constexpr int kBadInput = 2;

const char* const kUsage =
    "usage: posy-board analyze\n"
    "       posy-board shift --level L --removed r1,c1,r2,c2\n"
    "       posy-board bench\n"
    "Boards are pairs texts \"r1-c1-r2-c2-n;...\" on standard input, one a line.\n";

// A string of nothing but blanks comes back empty. Stripping '\r' lets lines with Windows endings
// parse.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// At most nine characters, sign included, so the value cannot overflow a 32-bit int: 999999999
// still fits. A lone "-" is refused. On failure v may hold the digits read so far.
bool parseInt(const std::string& s, int& v) {
    if (s.empty() || s.size() > 9) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    return true;
}

// Returns the exit code, so a caller can report and leave in one statement.
int fail(std::ostream& err, const std::string& message) {
    err << "posy-board: " << message << '\n';
    return kBadInput;
}

// Reads every line of in as a board and hands each loaded board to fn; stops at the first bad line.
template <class Fn>
int forEachBoard(std::istream& in, std::ostream& err, LabBoard& board, Fn fn) {
    std::string line;
    std::vector<PairEntry> pairs;
    std::string error;
    // Lines count from 1 for the error message. An empty line is a board with no pairs and is
    // still handed to fn. Boards ahead of a bad line have already been handled, so their output
    // stands.
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (!parsePairsText(trimmed(line), kRows, kCols, pairs, error))
            return fail(err, "line " + std::to_string(lineNo) + ": " + error);
        board.load(pairs);
        fn();
    }
    return 0;
}

int analyze(std::istream& in, std::ostream& out, std::ostream& err) {
    LabBoard board(kRows, kCols);
    return forEachBoard(in, err, board, [&] {
        // The analysis has to run first, because formatAnalysis prints the paths it leaves stored
        // in the board.
        const bool has = board.analyze();
        out << formatAnalysis(has, board);
    });
}

int bench(std::istream& in, std::ostream& out, std::ostream& err) {
    LabBoard board(kRows, kCols);
    std::chrono::steady_clock::duration total{};
    const int rc = forEachBoard(in, err, board, [&] {
        // The clock covers the analysis alone. Reading, parsing and loading happen outside it.
        const auto t0 = std::chrono::steady_clock::now();
        board.analyse();
        total += std::chrono::steady_clock::now() - t0;
    });
    // After a bad line no total is printed, since it would cover only some of the boards.
    if (rc != 0) return rc;
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", std::chrono::duration<double>(total).count());
    out << text << '\n';
    return 0;
}

bool parseCells(const std::string& s, int (&v)[4]) {
    std::string::size_type start = 0;
    for (int k = 0; k < 4; ++k) {
        const auto at = s.find(',', start);
        // A comma must follow each of the first three numbers and none the fourth. "1,2,3" fails
        // at the third number and "1,2,3,4,5" at the fourth.
        if ((k < 3) != (at != std::string::npos)) return false;
        if (!parseInt(s.substr(start, at == std::string::npos ? std::string::npos : at - start), v[k])) return false;
        start = at + 1;
    }
    return true;
}

int shift(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    int level = 0;
    int cells[4] = {0, 0, 0, 0};
    bool haveLevel = false, haveCells = false;
    for (size_t i = 1; i < args.size(); ++i) {
        // Every option takes a value, so this is checked before the option's name. The extra ++i
        // below steps over the value, and a repeated option replaces the earlier one.
        if (i + 1 >= args.size()) return fail(err, "shift: " + args[i] + " needs a value");
        const std::string& value = args[i + 1];
        if (args[i] == "--level") {
            if (!parseInt(value, level) || level < 1) return fail(err, "shift: --level wants a level 1 or above, not \"" + value + "\"");
            haveLevel = true;
        } else if (args[i] == "--removed") {
            if (!parseCells(value, cells)) return fail(err, "shift: --removed wants r1,c1,r2,c2, not \"" + value + "\"");
            haveCells = true;
        } else {
            return fail(err, "shift: unknown option " + args[i]);
        }
        ++i;
    }
    if (!haveLevel || !haveCells) return fail(err, "shift: --level and --removed are both needed");

    std::string text, line;
    int boards = 0;
    // Blank lines are neither kept nor counted. The first other line becomes the text, and further
    // ones only raise the count, which is refused below.
    while (std::getline(in, line))
        if (!trimmed(line).empty() && boards++ == 0) text = trimmed(line);
    if (boards > 1) return fail(err, "shift: expected one pairs text on standard input");
    std::vector<PairEntry> pairs;
    std::string error;
    if (!parsePairsText(text, kRows, kCols, pairs, error)) return fail(err, error);

    LabBoard board(kRows, kCols);
    board.load(pairs);
    const int r1 = cells[0], c1 = cells[1], r2 = cells[2], c2 = cells[3];
    for (int k = 0; k < 4; k += 2) {
        const int r = cells[k], c = cells[k + 1];
        const std::string name = std::to_string(r) + "," + std::to_string(c);
        // The range is checked before items is read, so a cell outside the grid is never looked
        // up.
        if (r < 1 || r > kRows - 2 || c < 1 || c > kCols - 2) return fail(err, "shift: removed cell " + name + " is not an inner cell");
        if (board.items(r, c) < 0) return fail(err, "shift: removed cell " + name + " holds no picture");
    }
    // Needs its own check: one cell named twice would pass the comparison of pictures below.
    if (r1 == r2 && c1 == c2) return fail(err, "shift: the removed cells are the same cell");
    if (board.items(r1, c1) != board.items(r2, c2))
        return fail(err, "shift: removed cells " + std::to_string(r1) + "," + std::to_string(c1) + " and " + std::to_string(r2) +
                             "," + std::to_string(c2) + " hold different pictures");

    // The pair comes off first, so the shift works on the board as it stands after the tap.
    board.removePair(r1, c1, r2, c2);
    board.shift(level, r1, c1, r2, c2);
    out << formatBoard(board.items, board.dicCell);
    return 0;
}

}  // namespace

// A cell with no stored paths gets no line. A path without a cell list still prints its
// destination and "=", with nothing after it.
std::string formatAnalysis(bool has, const BoardState& board) {
    std::string s = has ? "has=1\n" : "has=0\n";
    for (int r = 0; r < board.t_row; ++r)
        for (int c = 0; c < board.t_col; ++c) {
            const std::vector<mPath>& paths = board.paths(r, c);
            if (paths.empty()) continue;
            s += std::to_string(r) + "," + std::to_string(c) + ":";
            for (size_t i = 0; i < paths.size(); ++i) {
                const mPath& p = paths[i];
                if (i > 0) s += " |";
                s += " " + std::to_string(p.m_dest.r) + "," + std::to_string(p.m_dest.c) + "=";
                if (p.m_lst_cell)
                    for (size_t k = 0; k < p.m_lst_cell->size(); ++k) {
                        const mCell& m = (*p.m_lst_cell)[k];
                        if (k > 0) s += " ";
                        s += std::to_string(m.r) + "," + std::to_string(m.c) + "," + std::to_string(static_cast<int>(m.dir));
                    }
            }
            s += "\n";
        }
    return s + ".\n";
}

std::string formatBoard(const Grid<int>& items, const CellIndex& dicCell) {
    std::string s;
    // Row 0 is the bottom of the board, so counting down prints it the way it is seen.
    for (int r = items.rows() - 1; r >= 0; --r) {
        for (int c = 0; c < items.cols(); ++c) s += (c > 0 ? " " : "") + std::to_string(items(r, c));
        s += "\n";
    }
    for (const auto& entry : dicCell) {
        s += std::to_string(entry.first) + ":";
        for (const mCell& m : entry.second) s += " " + std::to_string(m.r) + "," + std::to_string(m.c);
        s += "\n";
    }
    return s + ".\n";
}

int runBoardLab(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) return fail(err, "no command; try posy-board --help");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command == "shift") return shift(args, in, out, err);
    // An unknown command is reported before any surplus arguments. shift has already left by here,
    // as it reads its own options.
    if (command != "analyze" && command != "bench") return fail(err, "unknown command " + command + "; try posy-board --help");
    if (args.size() > 1) return fail(err, command + ": unexpected argument " + args[1]);
    return command == "analyze" ? analyze(in, out, err) : bench(in, out, err);
}

}  // namespace posy
