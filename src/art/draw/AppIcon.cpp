#include "art/draw/AppIcon.h"

#include "art/draw/FlowerSets.h"
#include "art/draw/Palette.h"

namespace posy::art {

Surface drawAppIcon(int size) {
    Surface img = newImage(size, size);
    Context cr = newContext(img.get());
    const double s = size;
    // The ground: a square with round corners, sky above and meadow below, as the board's backdrop.
    roundedRect(cr.get(), 0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s, 0.2 * s);
    setSource(cr.get(), linear(0, 0, 0, s, {{0.0, Color::hex(0xBFE6F6)}, {1.0, Color::hex(0xBFE89A)}}));
    cairo_fill_preserve(cr.get());
    cairo_set_line_width(cr.get(), 0.02 * s);
    setSource(cr.get(), withAlpha(ui::kGreenDeep, 0.6f));
    cairo_stroke(cr.get());
    // A tile card with its lip, as on the board.
    const double x = 0.16 * s, y = 0.14 * s, w = 0.68 * s, h = 0.68 * s, r = 0.12 * s, lip = 0.04 * s;
    roundedRect(cr.get(), x, y + lip, w, h, r);
    setSource(cr.get(), Color::hex(0xEAD3BE));
    cairo_fill(cr.get());
    roundedRect(cr.get(), x, y, w, h, r);
    setSource(cr.get(), linear(0, y, 0, y + h, {{0.0, Color::hex(0xFFFFFF)}, {1.0, Color::hex(0xFFF4E6)}}));
    cairo_fill_preserve(cr.get());
    cairo_set_line_width(cr.get(), 0.012 * s);
    setSource(cr.get(), withAlpha(Color::hex(0xD9BFA6), 0.9f));
    cairo_stroke(cr.get());
    // The first flower of the classic set.
    const int flowerPx = static_cast<int>(0.62 * s);
    Surface flower = renderFlower(allFlowers().front().design, flowerPx);
    cairo_set_source_surface(cr.get(), flower.get(), x + (w - flowerPx) / 2, y + (h - flowerPx) / 2);
    cairo_paint(cr.get());
    cairo_surface_flush(img.get());
    return img;
}

bool writeAppIcon(const std::string& path, std::string& error) {
    Surface icon = drawAppIcon();
    if (cairo_surface_write_to_png(icon.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace posy::art
