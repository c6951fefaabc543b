#pragma once
// Small drawing steps shared by the interface sprites and the icons.
#include <functional>

#include "art/draw/Canvas.h"
#include "art/draw/Palette.h"

namespace posy::art {

// A w x h picture drawn by fn, with round line joins and caps.
Surface render(int w, int h, const std::function<void(cairo_t*)>& fn);
// The picture over a soft shadow of its own shape, moved down by dy.
Surface shadowed(Surface img, double dy, int blurRadius, Color shadow = ui::kShadow);
// Strokes the current path in the ink colour, keeping the path.
void ink(cairo_t* cr, double width, float alpha = 0.85f);
// A glossy highlight fading downwards over a rounded rectangle.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, float alpha);

}  // namespace posy::art
