#pragma once
// The text form of the break-ice tables and its parser.
//
// Pairs text: entries "r1-c1-r2-c2-n" joined by ";": two cells that show picture n. Freezing-order
// text: entries "r-c" joined by ";", the first entry freezes first. Cells are grid cells of the
// 10 x 17 break-ice board, tiles in rows 1-8 and columns 1-15; n is a position in the picture list.
//
// The parser reads the first five fields of a pairs entry and the first two of a freezing entry and
// ignores any further field; a cell named again in the freezing order keeps its first place. The
// developer tools end every entry with ";", so one empty last entry is accepted. Anything else that is
// not well formed (an empty entry or field, a field that is not a decimal number, a cell off the tiles,
// a picture off the list, a cell named by two pairs or twice by one) refuses the whole table with one
// line that names the table and the entry.
#include <string>
#include <vector>

#include "breakice/tables/mTable.h"
#include "breakice/tables/mTableData.h"

namespace posy {

constexpr int kTableRows = 10;      // grid rows, the empty ring included
constexpr int kTableCols = 17;      // grid columns, the empty ring included
constexpr int kTablePictures = 77;  // pictures a table may name: 0 .. 76

// Both texts of one table. On failure returns false, leaves out unchanged and sets error.
bool parseTable(const mTableData& data, mTable& out, std::string& error);
// One text each; title names the table in the error line.
bool parsePairs(const std::string& title, const std::string& text, std::vector<mItemMatch>& out, std::string& error);
bool parseMoves(const std::string& title, const std::string& text, std::vector<mItemMove>& out, std::string& error);

// Parses every table of data into out, in order. A table that is refused stays in its place as an
// empty table, so that every index still names the table it names in the list; its error line is
// returned, in the tables' order, for the caller to log.
std::vector<std::string> parseTables(const std::vector<mTableData>& data, std::vector<mTable>& out);
// A fresh copy of the built-in texts goes into lstTblData and their parsed tables into lstTbl; the
// error lines of the refused ones are returned.
std::vector<std::string> convertDataToTable(std::vector<mTableData>& lstTblData, std::vector<mTable>& lstTbl);

// The pieces of text between the separators, empty pieces included ("a;;b" gives "a", "", "b").
std::vector<std::string> splitText(const std::string& text, char sep);

// The texts of parsed structures, without a separator after the last entry.
std::string pairsText(const std::vector<mItemMatch>& cells);
std::string movesText(const std::vector<mItemMove>& moves);

}  // namespace posy
