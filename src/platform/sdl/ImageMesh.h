#pragma once
// The triangles of an image on its node's rectangle, in the node's own space with sheet texture
// coordinates: a plain picture, a nine-slice picture stretched by its borders, or a picture filled
// only in part (from one side, or around its centre like a clock hand). Pure arithmetic, no SDL.
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace posy::sdl {

struct MeshVertex {
    Vec2 pos;  // node space
    Vec2 uv;   // texture coordinates in [0, 1], v down the sheet
};

struct Mesh {
    std::vector<MeshVertex> verts;
    std::vector<int> indices;  // triangles
    // True when every four vertices form one quad (lower-left, lower-right, upper-right, upper-left),
    // with indices 0 1 2 0 2 3 from its first vertex; false for a fan around the centre.
    bool quads = true;
    // Sum of the triangles' areas in node space (a test of coverage).
    float area() const;
};

struct ImageShape {
    Rect rect;                       // the node's rectangle in its own space
    Vec2 pivot{0.5f, 0.5f};          // kept in place when preserveAspect shrinks the rectangle
    const Sprite* sprite = nullptr;  // null: a plain rectangle of colour
    int sheetW = 0, sheetH = 0;      // size of the sprite's sheet in pixels
    FillMethod fill = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool preserveAspect = false;

    static ImageShape of(const Image& image, const Rect& rect, Vec2 pivot, const Sprite* sprite, int sheetW, int sheetH);
};

// Filled images are never sliced; nine-slice applies to unfilled sprites with borders.
Mesh imageMesh(const ImageShape& shape);

}  // namespace posy::sdl
