/*
 * Fills a board from parsed pairs after emptying whatever it held before.
 */
#include "tools/board/LabBoard.h"

namespace posy {

void LabBoard::load(const std::vector<PairEntry>& pairs) {
    clear();
    for (const PairEntry& e : pairs) {
        place(e.r1, e.c1, e.n);
        place(e.r2, e.c2, e.n);
    }
}

}  // namespace posy
