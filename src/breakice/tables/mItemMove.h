#pragma once
// One cell of a break-ice freezing order.
#include <cstdint>

namespace posy {

struct mItemMove {
    int32_t m_r = 0;
    int32_t m_c = 0;

    bool operator==(const mItemMove&) const = default;
};

}  // namespace posy
