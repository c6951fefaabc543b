/*
 * Gives each drawing a fresh surface and context, and finishes it with shadows and highlights.
 */
#include "art/draw/UiKit.h"

namespace posy::art {

Surface render(int w, int h, const std::function<void(cairo_t*)>& fn) {
    Surface s = newImage(w, h);
    Context cr = newContext(s.get());
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    fn(cr.get());
    // Flushing completes pending drawing before the surface is handed on to be read.
    cairo_surface_flush(s.get());
    return s;
}

// The result keeps the size of img, so the picture must bring enough empty margin for the blur and
// the offset.
Surface shadowed(Surface img, double dy, int blurRadius, Color shadow) {
    const int w = widthOf(img.get()), h = heightOf(img.get());
    Surface out = newImage(w, h);
    Context cr = newContext(out.get());
    paintWithShadow(cr.get(), img.get(), 0, 0, 0, dy, blurRadius, shadow);
    cairo_surface_flush(out.get());
    return out;
}

void ink(cairo_t* cr, double width, float alpha) {
    cairo_set_line_width(cr, width);
    setSource(cr, withAlpha(ui::kInk, alpha));
    cairo_stroke_preserve(cr);
}

// The fill consumes the path, so callers finish their own outline first.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, float alpha) {
    roundedRect(cr, x, y, w, h, r);
    setSource(cr, linear(0, y, 0, y + h, {{0.0, withAlpha(Color::white(), alpha)}, {1.0, withAlpha(Color::white(), 0.f)}}));
    cairo_fill(cr);
}

}  // namespace posy::art
