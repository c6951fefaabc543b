// The break-ice table text: a pairs text on the first line, a freezing-order text on the second, read
// as a table is; a table that is taken is then loaded on the board lab's plain board and analysed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "breakice/tables/TableText.h"
#include "tools/board/LabBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    posy::mTableData text;
    text.m_tbl = input.substr(0, eol);
    text.m_move = eol == std::string::npos ? std::string() : input.substr(eol + 1);
    posy::mTable table;
    std::string error;
    if (!posy::parseTable(text, table, error)) return 0;
    // What was taken writes back as the same entries.
    std::vector<posy::mItemMatch> again;
    if (!posy::parsePairs("again", posy::pairsText(table.m_cells), again, error) || again != table.m_cells) __builtin_trap();
    std::vector<posy::PairEntry> pairs;
    for (const posy::mItemMatch& m : table.m_cells) pairs.push_back({m.m_r1, m.m_c1, m.m_r2, m.m_c2, m.m_n});
    posy::LabBoard board(posy::kTableRows, posy::kTableCols);
    board.load(pairs);
    board.analyze();
    return 0;
}
