/*
 * Turns the table texts into structures and back. A text is cut into entries, each entry into
 * number fields, and the numbers are then checked against the board before anything is stored.
 * Each parser fills a local list and moves it to the caller only when the whole text has passed,
 * so a refusal leaves the caller's data as it was. convertDataToTable() keeps one parsed set for
 * the whole program and hands out copies.
 */
#include "breakice/tables/TableText.h"

#include <string_view>
#include <type_traits>

#include "breakice/tables/cBreakIceQuestData.h"

namespace posy {

namespace {

// One error or table text from its pieces: texts as they are, whole numbers in decimal.
template <class... Args>
std::string str(const Args&... args) {
    std::string out;
    auto add = [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The decay strips the reference and turns a literal into a plain pointer, so the type
        // test sees the bare type. A char would count as a whole number here and print as its
        // code.
        if constexpr (std::is_integral_v<T>)
            out += std::to_string(v);
        else
            out += std::string_view(v);
    };
    (add(args), ...);
    return out;
}

// Leaves out the empty ring: 10 rows give tile rows 1 to 8, 17 columns give tile columns 1 to 15.
constexpr int kFirstRow = 1, kLastRow = kTableRows - 2;
constexpr int kFirstCol = 1, kLastCol = kTableCols - 2;

// The entries of a text; the empty entry after a final ";" is dropped.
std::vector<std::string> entriesOf(const std::string& text) {
    std::vector<std::string> entries = splitText(text, ';');
    // "1-1;2-2;" splits into three pieces and loses the last. One empty piece at most is dropped,
    // so ";" still leaves an empty entry, which readFields() refuses.
    if (entries.size() > 1 && entries.back().empty()) entries.pop_back();
    return entries;
}

// Reads the first `count` fields of an entry as unsigned decimal numbers; on failure sets why.
bool readFields(const std::string& entry, size_t count, int* values, std::string& why) {
    if (entry.empty()) {
        why = "empty entry";
        return false;
    }
    const std::vector<std::string> fields = splitText(entry, '-');
    // Only too few fields is an error; the loop below never looks past count, so further ones go
    // unread.
    if (fields.size() < count) {
        why = str(fields.size(), " field", fields.size() == 1 ? "" : "s", ", expected ", count);
        return false;
    }
    for (size_t k = 0; k < count; ++k) {
        const std::string& f = fields[k];
        if (f.empty()) {
            why = str("field ", k + 1, " is empty");
            return false;
        }
        // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot
        // overflow.
        if (f.size() > 9) {
            why = str("field ", k + 1, " \"", f, "\" is too long");
            return false;
        }
        int v = 0;
        for (char ch : f) {
            // Signs and spaces are refused too. A minus never gets this far: it is the field
            // separator, so "-1-2" fails on its empty first field.
            if (ch < '0' || ch > '9') {
                why = str("field ", k + 1, " \"", f, "\" is not a decimal number");
                return false;
            }
            v = v * 10 + (ch - '0');
        }
        values[k] = v;
    }
    return true;
}

bool onTiles(int r, int c) { return r >= kFirstRow && r <= kLastRow && c >= kFirstCol && c <= kLastCol; }

std::string offTiles(int r, int c) {
    return str("cell ", r, ",", c, " is outside rows ", kFirstRow, "-", kLastRow, ", columns ", kFirstCol, "-",
               kLastCol);
}

// index counts from 0, the message from 1.
std::string entryName(const std::string& title, const char* text, size_t index, const std::string& entry) {
    return str("table ", title, ", ", text, " entry ", index + 1, " \"", entry, "\": ");
}

}  // namespace

bool parsePairs(const std::string& title, const std::string& text, std::vector<mItemMatch>& out, std::string& error) {
    if (text.empty()) {
        error = str("table ", title, ": the pairs text is empty");
        return false;
    }
    const std::vector<std::string> entries = entriesOf(text);
    std::vector<mItemMatch> cells;
    cells.reserve(entries.size());
    // The entry (1-based) that names each cell, 0 for none.
    std::vector<int> namedBy(static_cast<size_t>(kTableRows * kTableCols), 0);
    // Each entry must pass every check; the first one that fails ends the parse, so error
    // describes one entry only.
    for (size_t i = 0; i < entries.size(); ++i) {
        int v[5] = {0, 0, 0, 0, 0};
        std::string why;
        if (readFields(entries[i], 5, v, why)) {
            const mItemMatch m{v[0], v[1], v[2], v[3], v[4]};
            if (!onTiles(m.m_r1, m.m_c1)) {
                why = offTiles(m.m_r1, m.m_c1);
            } else if (!onTiles(m.m_r2, m.m_c2)) {
                why = offTiles(m.m_r2, m.m_c2);
            } else if (m.m_n >= kTablePictures) {
                // No lower bound is needed, since readFields() yields no negative numbers.
                why = str("picture ", m.m_n, " is outside 0-", kTablePictures - 1);
            } else if (m.m_r1 == m.m_r2 && m.m_c1 == m.m_c2) {
                // Tested before the cells are marked, or the loop below would report the cell as
                // taken by this very entry.
                why = str("names cell ", m.m_r1, ",", m.m_c1, " twice");
            } else {
                for (const auto& [r, c] : {std::pair{m.m_r1, m.m_c1}, std::pair{m.m_r2, m.m_c2}}) {
                    // One slot per grid cell, row by row: cell 2,3 is slot 2 * 17 + 3 = 37. The
                    // range checks above keep the index inside the vector.
                    int& by = namedBy[static_cast<size_t>(r * kTableCols + c)];
                    if (by != 0) {
                        why = str("cell ", r, ",", c, " is already in entry ", by);
                        break;
                    }
                    by = static_cast<int>(i) + 1;
                }
            }
            // An empty why is the sign of success; the break in the cell loop also ends up here,
            // with why set.
            if (why.empty()) {
                cells.push_back(m);
                continue;
            }
        }
        // Reached from a failed read as well as from a failed check, with why filled in by either.
        error = entryName(title, "pairs", i, entries[i]) + why;
        return false;
    }
    out = std::move(cells);
    return true;
}

// Works like parsePairs(), but a repeated cell is no error. The cells are not compared with the
// pairs, so an order may name a tile that no pair covers.
bool parseMoves(const std::string& title, const std::string& text, std::vector<mItemMove>& out, std::string& error) {
    if (text.empty()) {
        error = str("table ", title, ": the freezing order is empty");
        return false;
    }
    const std::vector<std::string> entries = entriesOf(text);
    std::vector<mItemMove> moves;
    moves.reserve(entries.size());
    std::vector<bool> listed(static_cast<size_t>(kTableRows * kTableCols), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        int v[2] = {0, 0};
        std::string why;
        if (readFields(entries[i], 2, v, why)) {
            if (onTiles(v[0], v[1])) {
                const size_t at = static_cast<size_t>(v[0] * kTableCols + v[1]);
                // "2-3;4-5;2-3" gives 2-3 and 4-5: the later mention is skipped and the first
                // keeps its place.
                if (!listed[at]) moves.push_back(mItemMove{v[0], v[1]});
                listed[at] = true;
                continue;
            }
            why = offTiles(v[0], v[1]);
        }
        error = entryName(title, "freezing", i, entries[i]) + why;
        return false;
    }
    out = std::move(moves);
    return true;
}

// Both texts must pass; pairs that parsed well are thrown away when the freezing order is refused.
bool parseTable(const mTableData& data, mTable& out, std::string& error) {
    mTable t;
    if (!parsePairs(data.m_title, data.m_tbl, t.m_cells, error)) return false;
    if (!parseMoves(data.m_title, data.m_move, t.m_moves, error)) return false;
    out = std::move(t);
    return true;
}

std::vector<std::string> parseTables(const std::vector<mTableData>& data, std::vector<mTable>& out) {
    std::vector<std::string> errors;
    out.clear();
    out.reserve(data.size());
    for (const mTableData& d : data) {
        mTable t;
        std::string error;
        if (!parseTable(d, t, error)) errors.push_back(error);
        // Pushed even after an error: parseTable() has left t empty, and that empty table holds
        // the place in the list.
        out.push_back(std::move(t));
    }
    return errors;
}

std::vector<std::string> convertDataToTable(std::vector<mTableData>& lstTblData, std::vector<mTable>& lstTbl) {
    // The built-in texts never change: they are parsed once they are there (the page streams them),
    // and each call hands out fresh copies.
    struct Parsed {
        std::vector<mTableData> data;
        std::vector<mTable> tables;
        std::vector<std::string> errors;
    };
    static Parsed parsed;
    // Empty data means the texts had not arrived at the last call, so that result is not final and
    // they are asked for again. Once there, they are parsed a single time, but the error lines are
    // returned on every call.
    if (parsed.data.empty()) {
        parsed.data = cBreakIceQuestData()._lstTblData;
        parsed.errors = parseTables(parsed.data, parsed.tables);
    }
    lstTblData = parsed.data;
    lstTbl = parsed.tables;
    return parsed.errors;
}

// Gives at least one piece, an empty one for an empty text. A separator at the very end adds an
// empty last piece, which entriesOf() relies on.
std::vector<std::string> splitText(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// parsePairs() reads the result back to equal cells if they are valid. An empty list gives an
// empty text, which the parser refuses.
std::string pairsText(const std::vector<mItemMatch>& cells) {
    std::string s;
    for (const mItemMatch& m : cells) {
        if (!s.empty()) s += ';';
        s += str(m.m_r1, "-", m.m_c1, "-", m.m_r2, "-", m.m_c2, "-", m.m_n);
    }
    return s;
}

// Follows the order of the list, since position decides which cell freezes first.
std::string movesText(const std::vector<mItemMove>& moves) {
    std::string s;
    for (const mItemMove& m : moves) {
        if (!s.empty()) s += ';';
        s += str(m.m_r, "-", m.m_c);
    }
    return s;
}

}  // namespace posy
