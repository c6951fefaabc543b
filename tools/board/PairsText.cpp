/*
 * Turns a pairs text into entries and checks them against the board's size. The text is split at
 * ';' into entries and each entry at '-' into five numbers. Parsing stops at the first fault, with
 * a message naming the entry.
 */
#include "tools/board/PairsText.h"

#include <set>
#include <utility>

namespace posy {

namespace {

// Keeps empty parts: "a;" gives "a" and "", and an empty string gives one empty part.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Nine digits at most keep the value inside an int.
bool parseNumber(const std::string& s, int& value) {
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

}  // namespace

bool parsePairsText(const std::string& text, int t_row, int t_col, std::vector<PairEntry>& out, std::string& error) {
    // On failure out keeps the entries read before the bad one, so callers go by the return value.
    out.clear();
    const std::vector<std::string> entries = split(text, ';');
    std::set<std::pair<int, int>> named;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        // Allows a closing ';' and an empty text. An empty entry elsewhere fails the field count.
        if (entry.empty() && i + 1 == entries.size()) break;
        const std::string where = "entry " + std::to_string(i + 1) + " \"" + entry + "\": ";
        const std::vector<std::string> fields = split(entry, '-');
        int v[5] = {0, 0, 0, 0, 0};
        bool ok = fields.size() == 5;
        for (size_t k = 0; ok && k < 5; ++k) ok = parseNumber(fields[k], v[k]);
        if (!ok) {
            error = where + "expected r1-c1-r2-c2-n, five unsigned decimal numbers";
            return false;
        }
        const PairEntry e{v[0], v[1], v[2], v[3], v[4]};
        for (const auto& cell : {std::make_pair(e.r1, e.c1), std::make_pair(e.r2, e.c2)}) {
            const std::string name = std::to_string(cell.first) + "," + std::to_string(cell.second);
            if (cell.first < 1 || cell.first > t_row - 2 || cell.second < 1 || cell.second > t_col - 2) {
                error = where + "cell " + name + " is outside rows 1-" + std::to_string(t_row - 2) + ", columns 1-" +
                        std::to_string(t_col - 2);
                return false;
            }
            // insert reports a cell already present, within this entry or an earlier one.
            if (!named.insert(cell).second) {
                error = where + "cell " + name + " is named twice";
                return false;
            }
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace posy
