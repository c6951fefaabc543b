#include "art/draw/AppIcon.h"

#include "art/draw/FlowerSets.h"
#include "art/draw/Palette.h"

namespace posy::art {

Surface drawAppIcon(int size, AppIconShape shape) {
    Surface img = newImage(size, size);
    Context cr = newContext(img.get());
    const double s = size;
    const bool maskable = shape == AppIconShape::Maskable;
    // The ground: sky above and meadow below, as the board's backdrop; a square with round corners
    // and a rim, or to every edge when the phone cuts its own shape out of it.
    const Pattern ground = linear(0, 0, 0, s, {{0.0, Color::hex(0xBFE6F6)}, {1.0, Color::hex(0xBFE89A)}});
    if (maskable) {
        setSource(cr.get(), ground);
        cairo_paint(cr.get());
    } else {
        roundedRect(cr.get(), 0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s, 0.2 * s);
        setSource(cr.get(), ground);
        cairo_fill_preserve(cr.get());
        cairo_set_line_width(cr.get(), 0.02 * s);
        setSource(cr.get(), withAlpha(ui::kGreenDeep, 0.6f));
        cairo_stroke(cr.get());
    }
    // A tile card with its lip, as on the board. The maskable icon draws it smaller about the centre:
    // the farthest point of the card's round corners (0.459 of the scale) stays inside the safe circle.
    const double k = maskable ? 0.84 : 1.0;
    const double w = 0.68 * k * s, h = w, r = 0.12 * k * s, lip = 0.04 * k * s;
    const double x = (s - w) / 2, y = (s - h - lip) / 2;
    roundedRect(cr.get(), x, y + lip, w, h, r);
    setSource(cr.get(), Color::hex(0xEAD3BE));
    cairo_fill(cr.get());
    roundedRect(cr.get(), x, y, w, h, r);
    setSource(cr.get(), linear(0, y, 0, y + h, {{0.0, Color::hex(0xFFFFFF)}, {1.0, Color::hex(0xFFF4E6)}}));
    cairo_fill_preserve(cr.get());
    cairo_set_line_width(cr.get(), 0.012 * k * s);
    setSource(cr.get(), withAlpha(Color::hex(0xD9BFA6), 0.9f));
    cairo_stroke(cr.get());
    // The first flower of the classic set.
    const int flowerPx = static_cast<int>(0.62 * k * s);
    Surface flower = renderFlower(allFlowers().front().design, flowerPx);
    cairo_set_source_surface(cr.get(), flower.get(), x + (w - flowerPx) / 2, y + (h - flowerPx) / 2);
    cairo_paint(cr.get());
    cairo_surface_flush(img.get());
    return img;
}

bool writeAppIcon(const std::string& path, std::string& error, int size, AppIconShape shape) {
    if (size < kAppIconMinPixels || size > kAppIconMaxPixels) {
        error = "an icon of " + std::to_string(size) + " pixels: the size must be " + std::to_string(kAppIconMinPixels) +
                " to " + std::to_string(kAppIconMaxPixels);
        return false;
    }
    Surface icon = drawAppIcon(size, shape);
    if (cairo_surface_write_to_png(icon.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace posy::art
