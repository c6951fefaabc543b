#pragma once
// The canvas (the 1920 x 1080 reference, or an upright one; origin bottom-left, y up) fitted into an output of any size:
// scaled uniformly as large as it fits and centred, with bars on the two sides that are left over.
// Pure arithmetic, no SDL: the window, the offscreen screenshots and the input mapping share it.
#include "platform/Math.h"

namespace posy::sdl {

struct Letterbox {
    int outputW = 1920;   // output size in pixels
    int outputH = 1080;
    float scale = 1.f;    // output pixels per canvas unit
    float offsetX = 0.f;  // top-left corner of the canvas in output pixels
    float offsetY = 0.f;
    float canvasW = 1920.f;  // the canvas in canvas units
    float canvasH = 1080.f;

    static Letterbox fit(int outputW, int outputH, Vec2 canvas = {1920.f, 1080.f});

    // Output pixel (origin top-left, y down) to canvas point. Points in the bars map outside the
    // canvas (negative or beyond its size); they are not clamped, so a release in a bar still ends
    // a press.
    Vec2 toCanvas(float px, float py) const;
    Vec2 toOutput(Vec2 canvas) const;
    // Canvas space to output pixels as one transform (it flips y).
    Affine canvasToOutput() const;
    // The canvas area in output pixels, rounded outwards to whole pixels.
    void viewport(int& x, int& y, int& w, int& h) const;
};

// A mouse position in window coordinates. The window's size in those coordinates can differ from
// the output's pixel size (high-density screens), so the point is scaled first.
Vec2 windowPointToCanvas(const Letterbox& box, int windowW, int windowH, float x, float y);
// A touch position given, as SDL gives it, as fractions [0, 1] of the window's width and height.
Vec2 fingerToCanvas(const Letterbox& box, float fx, float fy);
// True when the point lies on a canvas of that size (its edges included).
bool onCanvas(Vec2 p, Vec2 canvas = {1920.f, 1080.f});

}  // namespace posy::sdl
