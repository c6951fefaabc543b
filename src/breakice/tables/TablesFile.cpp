/*
 * Writes the tables as lines of tab-separated text and reads such a text back. The reader checks
 * the shape and the number of tables only; the pairs and moves stay unparsed strings.
 */
#include <string>

#include "breakice/tables/BuiltInTables.h"
#include "breakice/tables/TableText.h"

namespace posy {

std::string tablesFileText(std::span<const BuiltInTable> tables) {
    std::string s;
    // Nothing is escaped, so a tab or line break inside a field would make the text unreadable.
    for (const BuiltInTable& t : tables) s += std::string(t.title) + "\t" + t.pairs + "\t" + t.moves + "\n";
    return s;
}

bool readTablesFile(const std::string& text, std::vector<std::array<std::string, 3>>& tables, std::string& error) {
    tables.clear();
    size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        ++line;
        const size_t end = text.find('\n', start);
        // Even the last line needs its line break, which exposes a text cut off midway.
        if (end == std::string::npos) {
            error = "line " + std::to_string(line) + " does not end";
            return false;
        }
        const std::vector<std::string> parts = splitText(text.substr(start, end - start), '\t');
        // A blank line has one part and is refused; empty pairs or moves pass here.
        if (parts.size() != 3 || parts[0].empty()) {
            error = "line " + std::to_string(line) + " is not a title, pairs and moves apart by tabs";
            return false;
        }
        tables.push_back({parts[0], parts[1], parts[2]});
        start = end + 1;
    }
    // On failure tables keeps the lines read so far, so callers must go by the result.
    if (static_cast<int>(tables.size()) != kBuiltInTableCount) {
        error = std::to_string(tables.size()) + " tables, not " + std::to_string(kBuiltInTableCount);
        return false;
    }
    return true;
}

}  // namespace posy
