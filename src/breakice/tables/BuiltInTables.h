#pragma once
// The texts of the built-in break-ice tables. BuiltInTables.cpp is written by the table generator
// (tools/tables, `posy-tables write`) and is not edited by hand.
namespace posy {

struct BuiltInTable {
    const char* title;
    const char* pairs;
    const char* moves;
};

constexpr int kBuiltInTableCount = 103;
extern const BuiltInTable kBuiltInTables[kBuiltInTableCount];

}  // namespace posy
