#pragma once
// The direction by which a path entered a cell. Rows grow upwards on the screen, so UP is r + 1.
namespace posy {

enum class eDIRECTION : int {
    NONE = 0,   // the start cell of a path
    LEFT = 1,   // c - 1
    RIGHT = 2,  // c + 1
    UP = 3,     // r + 1
    DOWN = 4,   // r - 1
};

}  // namespace posy
