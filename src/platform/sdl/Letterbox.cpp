/*
 * Derives one scale and a centring offset from the output and canvas sizes, then uses them to map
 * points both ways. Window and finger positions become output pixels first and go through
 * toCanvas.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace posy::sdl {

Letterbox Letterbox::fit(int outputW, int outputH, Vec2 canvas) {
    Letterbox b;
    b.canvasW = canvas.x;
    b.canvasH = canvas.y;
    // At least one pixel, so the scale that toCanvas divides by does not become zero.
    b.outputW = std::max(outputW, 1);
    b.outputH = std::max(outputH, 1);
    // The tighter axis decides: 1600 x 1200 for 1920 x 1080 gives min(0.833, 1.111), a picture 900
    // high with bars of 150.
    b.scale = std::min(b.outputW / b.canvasW, b.outputH / b.canvasH);
    b.offsetX = (b.outputW - b.canvasW * b.scale) * 0.5f;
    b.offsetY = (b.outputH - b.canvasH * b.scale) * 0.5f;
    return b;
}

Vec2 Letterbox::toCanvas(float px, float py) const {
    return {(px - offsetX) / scale, canvasH - (py - offsetY) / scale};
}

Vec2 Letterbox::toOutput(Vec2 canvas) const {
    return {offsetX + canvas.x * scale, offsetY + (canvasH - canvas.y) * scale};
}

Affine Letterbox::canvasToOutput() const {
    return {scale, 0.f, 0.f, -scale, offsetX, offsetY + canvasH * scale};
}

void Letterbox::viewport(int& x, int& y, int& w, int& h) const {
    // Edges are rounded, not the size: from 10.5 to 110.5 becomes 10 to 111, width 101.
    const int x0 = static_cast<int>(std::floor(offsetX));
    const int y0 = static_cast<int>(std::floor(offsetY));
    const int x1 = static_cast<int>(std::ceil(offsetX + canvasW * scale));
    const int y1 = static_cast<int>(std::ceil(offsetY + canvasH * scale));
    x = x0;
    y = y0;
    w = x1 - x0;
    h = y1 - y0;
}

Vec2 windowPointToCanvas(const Letterbox& box, int windowW, int windowH, float x, float y) {
    const float sx = windowW > 0 ? static_cast<float>(box.outputW) / windowW : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(box.outputH) / windowH : 1.f;
    return box.toCanvas(x * sx, y * sy);
}

Vec2 fingerToCanvas(const Letterbox& box, float fx, float fy) {
    return box.toCanvas(fx * box.outputW, fy * box.outputH);
}

bool onCanvas(Vec2 p, Vec2 canvas) {
    return p.x >= 0.f && p.x <= canvas.x && p.y >= 0.f && p.y <= canvas.y;
}

}  // namespace posy::sdl
