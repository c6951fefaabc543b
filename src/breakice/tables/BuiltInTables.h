#pragma once
// The texts of the built-in break-ice tables. Where the game has them compiled in they are in
// BuiltInTables.cpp, written by the table generator (tools/tables, `posy-tables write`) and not
// edited by hand. The page streams them after its first frame instead, as a text file
// (`posy-tables text` writes it; PageTables.cpp reads it).
#include <array>
#include <span>
#include <string>
#include <vector>

namespace posy {

struct BuiltInTable {
    const char* title;
    const char* pairs;
    const char* moves;
};

constexpr int kBuiltInTableCount = 103;
extern const BuiltInTable kBuiltInTables[kBuiltInTableCount];

// The tables as this build has them: in the page, none until its file has arrived.
std::span<const BuiltInTable> builtInTables();
// The files they are read from when a scene that plays them is built (its load waits for them):
// none where they are compiled in.
std::vector<std::string> builtInTableFiles();

// The page's file of them: a table a line, its title, pairs and freezing order apart by tabs.
std::string tablesFileText(std::span<const BuiltInTable> tables);
// The title, pairs and freezing order of each table of such a text; false, with what is wrong, for
// a text that is not one.
bool readTablesFile(const std::string& text, std::vector<std::array<std::string, 3>>& tables, std::string& error);

}  // namespace posy
