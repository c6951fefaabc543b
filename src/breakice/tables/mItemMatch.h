#pragma once
// One pair of a break-ice table: two cells that show the same picture.
#include <cstdint>

namespace posy {

struct mItemMatch {
    int32_t m_r1 = 0;
    int32_t m_c1 = 0;
    int32_t m_r2 = 0;
    int32_t m_c2 = 0;
    int32_t m_n = 0;  // position in the scene's picture list

    bool operator==(const mItemMatch&) const = default;
};

}  // namespace posy
