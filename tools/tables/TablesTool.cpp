/*
 * Runs one posy-tables command, chosen by its first argument, and turns the outcome into an exit
 * code. write and verify both generate tables from a seed and render them as source text, one
 * storing it and the other comparing it with a file. check and show parse the built-in tables,
 * while solve parses tables from the input stream. write, check and solve report through
 * figuresLine, which joins the solver's result with the count of random plays that cleared the
 * table.
 */
#include "tools/tables/TablesTool.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "breakice/tables/BuiltInTables.h"
#include "breakice/tables/TableText.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "tools/tables/TableGenerator.h"

namespace posy {

namespace {

void pad(std::string& s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
}

// Right-aligns v; a value wider than width is printed whole. The buffer holds any 64-bit long, at
// most 20 characters, and the small widths used here.
std::string number(long v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", width, v);
    return buf;
}

int usage(std::ostream& err) {
    err << "usage: posy-tables write FILE [--seed N] | verify FILE [--seed N] | text FILE | check [--order] | solve | "
           "show N\n";
    return 2;
}

// Leaves seed alone when the option is absent, so the caller sets the default first. When it is
// repeated, the last value wins.
bool readSeed(const std::vector<std::string>& args, size_t from, uint64_t& seed, std::ostream& err) {
    for (size_t i = from; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            // Digits only, since stoull would accept a minus sign and wrap the value. Nineteen
            // digits are at most 9999999999999999999, below the 64-bit limit of
            // 18446744073709551615, so stoull cannot overflow.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 19) {
                err << "posy-tables: --seed wants a decimal number, not \"" << v << "\"\n";
                return false;
            }
            seed = std::stoull(v);
        } else {
            err << "posy-tables: unknown argument \"" << args[i] << "\"\n";
            return false;
        }
    }
    return true;
}

// The exit code of writing text to path: 0, or 2 with a line on err.
int writeFile(const std::string& path, const std::string& text, std::ostream& err) {
    // Binary mode keeps line ends as they are in text, which verify's byte comparison depends on.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // A failed open also shows here, because the stream stays in its failed state through the
    // write.
    if (!f.flush()) {
        err << "posy-tables: cannot write " << path << "\n";
        return 2;
    }
    return 0;
}

// Generates the tables, prints their figures when out is given, and fails when one has no proof.
bool generate(uint64_t seed, std::vector<GeneratedTable>& tables, std::ostream* out, std::ostream& err) {
    tables = generateTables(seed);
    bool ok = true;
    for (const GeneratedTable& t : tables) {
        // verify passes null, which skips the random plays as well as the printing.
        if (out != nullptr)
            *out << figuresLine(t.index, t.data.m_title, t.pictures, t.proof,
                                randomPlayClears(t.table.m_cells, kRandomPlays, static_cast<uint64_t>(t.index)))
                 << "\n";
        if (!t.proof.cleared) {
            err << "posy-tables: no clearable table made for " << t.data.m_title << "\n";
            ok = false;
        }
    }
    return ok;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    // An empty file puts s in a failed state, yet s.str() still gives the empty string wanted.
    s << f.rdbuf();
    text = s.str();
    return true;
}

int write(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    uint64_t seed = kTableSeed;
    if (args.size() < 2 || !readSeed(args, 2, seed, err)) return usage(err);
    std::vector<GeneratedTable> tables;
    // Returns before the file is opened, so a failed generation leaves the old contents in place.
    if (!generate(seed, tables, &out, err)) return 1;
    return writeFile(args[1], builtInTablesSource(tables, seed), err);
}

// The compiled-in tables as the page's file of them.
int text(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() != 2) return usage(err);
    return writeFile(args[1], tablesFileText(builtInTables()), err);
}

int verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    uint64_t seed = kTableSeed;
    if (args.size() < 2 || !readSeed(args, 2, seed, err)) return usage(err);
    std::string committed;
    if (!readFile(args[1], committed)) {
        err << "posy-tables: cannot read " << args[1] << "\n";
        return 2;
    }
    std::vector<GeneratedTable> tables;
    if (!generate(seed, tables, nullptr, err)) return 1;
    if (builtInTablesSource(tables, seed) != committed) {
        err << "posy-tables: " << args[1] << " differs from the tables made from seed " << seed << "\n";
        return 1;
    }
    out << args[1] << " is the output of seed " << seed << "\n";
    return 0;
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool order = args.size() == 2 && args[1] == "--order";
    if (args.size() > 2 || (args.size() == 2 && !order)) return usage(err);
    const cBreakIceQuestData data;
    bool ok = true;
    for (size_t i = 0; i < data._lstTblData.size(); ++i) {
        const mTableData& d = data._lstTblData[i];
        mTable t;
        std::string error;
        // Text that does not parse ends the run with 2, whereas an unclearable table below is
        // noted and the rest are still checked.
        if (!parseTable(d, t, error)) {
            err << error << "\n";
            return 2;
        }
        const SolveResult proof = solveTable(t.m_cells);
        out << figuresLine(static_cast<int>(i), d.m_title, picturesUsed(t.m_cells), proof,
                           randomPlayClears(t.m_cells, kRandomPlays, i)) << "\n";
        if (order && proof.cleared) out << "    " << orderText(proof.order) << "\n";
        if (!proof.cleared) {
            err << "posy-tables: table " << d.m_title << " cannot be cleared\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

// The table as two grids, top row first: the picture of every tile, and the place of every cell in the
// freezing order (1 freezes first).
int show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Three digits at most keep stoi in range, and digits only rule out a negative index.
    if (args.size() != 2 || args[1].empty() || args[1].size() > 3 ||
        args[1].find_first_not_of("0123456789") != std::string::npos)
        return usage(err);
    const int index = std::stoi(args[1]);
    const cBreakIceQuestData data;
    if (index >= static_cast<int>(data._lstTblData.size())) {
        err << "posy-tables: there is no table " << index << "\n";
        return 2;
    }
    const mTableData& d = data._lstTblData[static_cast<size_t>(index)];
    mTable t;
    std::string error;
    if (!parseTable(d, t, error)) {
        err << error << "\n";
        return 2;
    }
    // -1 shows where no tile lies, and 0 a cell outside the freezing order, whose places count
    // from 1.
    Grid<int> picture(kTableRows, kTableCols, -1), place(kTableRows, kTableCols, 0);
    for (const mItemMatch& m : t.m_cells) picture(m.m_r1, m.m_c1) = picture(m.m_r2, m.m_c2) = m.m_n;
    for (size_t k = 0; k < t.m_moves.size(); ++k) place(t.m_moves[k].m_r, t.m_moves[k].m_c) = static_cast<int>(k) + 1;
    out << d.m_title << ": pictures, then the freezing order\n";
    for (const Grid<int>* g : {&picture, &place}) {
        // Rows are numbered from the bottom up, so the highest comes first; the outer ring is left
        // out.
        for (int r = kTableRows - 2; r >= 1; --r) {
            for (int c = 1; c < kTableCols - 1; ++c) out << number((*g)(r, c), 4);
            out << "\n";
        }
        out << "\n";
    }
    return 0;
}

int solve(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return usage(err);
    std::string line;
    int index = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        // Blank lines use up no index, so titles number the tables and not the input lines.
        if (line.empty()) continue;
        const std::string title = "input-" + std::to_string(index);
        const auto space = line.find(' ');
        std::vector<mItemMatch> cells;
        std::vector<mItemMove> moves;
        std::string error;
        // Without a space, substr(0, npos) takes the whole line and no moves are parsed. With one,
        // the moves are checked for form but play no part in the solving.
        if (!parsePairs(title, line.substr(0, space), cells, error) ||
            (space != std::string::npos && !parseMoves(title, line.substr(space + 1), moves, error))) {
            err << error << "\n";
            return 2;
        }
        const SolveResult proof = solveTable(cells);
        out << figuresLine(index, title, picturesUsed(cells), proof,
                           randomPlayClears(cells, kRandomPlays, static_cast<uint64_t>(index))) << "\n";
        out << "    " << (proof.cleared ? orderText(proof.order) : std::string("no order clears it")) << "\n";
        ok = ok && proof.cleared;
        ++index;
    }
    return ok ? 0 : 1;
}

}  // namespace

std::string figuresLine(int index, const std::string& title, int pictures, const SolveResult& proof, int randomClears) {
    std::string s = number(index, 3) + " " + title;
    // Index and space take four characters, so titles of up to 32 keep the columns aligned.
    pad(s, 36);
    s += " pictures " + number(pictures, 2);
    s += "  joinable " + number(proof.startJoinable, 2);
    s += "  effort " + number(proof.analyses, 5);
    s += "  dead ends " + number(proof.deadEnds, 3);
    // The mean in tenths, by integer division: 37 joinable over 8 steps gives 370 / 8 = 46,
    // printed as 4.6. An empty order gives 0 and avoids dividing by zero.
    const long along = proof.cleared && !proof.order.empty() ? proof.joinableAlong * 10 / static_cast<long>(proof.order.size()) : 0;
    s += "  choice " + number(along / 10, 2) + "." + std::to_string(along % 10);
    s += "  random " + number(randomClears, 2) + "/" + std::to_string(kRandomPlays);
    // Not clearable is claimed only when the search ended without reaching its limit.
    s += proof.cleared ? "  cleared" : proof.gaveUp ? "  gave up" : "  NOT CLEARABLE";
    return s;
}

std::string orderText(const std::vector<mItemMatch>& order) {
    std::string s;
    for (const mItemMatch& m : order) {
        if (!s.empty()) s += ' ';
        s += std::to_string(m.m_r1) + "," + std::to_string(m.m_c1) + "-" + std::to_string(m.m_r2) + "," +
             std::to_string(m.m_c2);
    }
    return s;
}

// The whole of args is passed on, command name included, which is why a command taking one operand
// tests for size 2.
int runTablesTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err);
    if (args[0] == "write") return write(args, out, err);
    if (args[0] == "verify") return verify(args, out, err);
    if (args[0] == "text") return text(args, err);
    if (args[0] == "check") return check(args, out, err);
    if (args[0] == "solve") return solve(args, in, out, err);
    if (args[0] == "show") return show(args, out, err);
    return usage(err);
}

}  // namespace posy
