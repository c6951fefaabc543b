#pragma once
// The plan of the 103 break-ice tables: their names, the pictures each may draw on, how many of them it
// uses and how hard it is meant to be. The generator makes each table from its plan entry.
#include <string>
#include <vector>

namespace posy {

struct TablePlan {
    int index = 0;
    std::string name;          // the title is name + "-" + index
    std::vector<int> pool;     // pictures the table may use
    int pictures = 0;          // how many different pictures it uses
    int hardness = 0;          // 0 (the first table) .. 1000 (the hardest)
    int joinableTarget = 0;    // pairs joinable on the full board the generator aims at
    int iceBias = 0;           // -3 .. 3: > 0 freezes the tiles that open up early first, < 0 the deep ones
};

// Every table, in order.
const std::vector<TablePlan>& tablePlans();

// The range of pictures a table's name promises (tables 44 to 93), or the whole list.
std::vector<int> picturePoolOf(const std::string& name);

}  // namespace posy
