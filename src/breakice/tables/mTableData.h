#pragma once
// One break-ice table as text: its title, its pairs and its freezing order (formats in TableText.h).
#include <string>

namespace posy {

struct mTableData {
    std::string m_title = "data";  // a name, "-" and the table's position in the list
    std::string m_tbl;             // pairs: "r1-c1-r2-c2-n" entries joined by ";"
    std::string m_move;            // freezing order: "r-c" entries joined by ";", first to freeze first
};

}  // namespace posy
