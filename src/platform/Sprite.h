#pragma once
// A picture: a rectangle of a baked sprite sheet with its native size in canvas pixels.
// Headless code only needs the name and native size; the window backend also uses the sheet rectangle.
#include <string>

#include "platform/Math.h"

namespace posy {

struct Sprite {
    std::string name;
    std::string sheet;        // file name of the sheet PNG inside the asset directory
    int x = 0, y = 0;         // top-left corner of the sprite in the sheet, in sheet pixels
    int w = 0, h = 0;         // size in the sheet, in sheet pixels
    Vec2 nativeSize;          // size on the 1920 x 1080 reference canvas
    // Nine-slice borders in sheet pixels (left, bottom, right, top); all 0 for a plain picture.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    bool sliced() const { return borderL > 0 || borderB > 0 || borderR > 0 || borderT > 0; }
};

}  // namespace posy
