/*
 * Wraps Cairo surfaces, contexts and gradients in owning pointers and adds the shapes, shades and
 * shadows the art is drawn with. The shape functions append a closed outline to the current path,
 * so the caller sets a source and fills or strokes it afterwards. Shadows take another route: an
 * image becomes an alpha mask, the mask is blurred in memory, and a colour is painted through it.
 * Code that changes pixels directly flushes the surface before and marks it dirty after, or Cairo
 * could work from stale contents.
 */
#include "art/draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace posy::art {

// A bad size gives a surface in an error state, not a null pointer, so the failure shows only
// later, for instance when the image is written to PNG.
Surface newImage(int w, int h, cairo_format_t format) {
    Surface s(cairo_image_surface_create(format, w, h));
    // New image surfaces are zeroed by Cairo: transparent black.
    return s;
}

// Cairo takes its own reference to the surface, so the context stays valid even if the caller's
// Surface is released first.
Context newContext(cairo_surface_t* s) {
    Context c(cairo_create(s));
    cairo_set_antialias(c.get(), CAIRO_ANTIALIAS_GOOD);
    return c;
}

int widthOf(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int heightOf(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// Moves each channel by t of its distance to 1: 0.4 with t = 0.5 becomes 0.7. Alpha is kept.
Color lighter(Color c, float t) { return Color{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }

Color darker(Color c, float t) {
    // Towards the colour multiplied by itself: deeper and a little richer rather than greyer.
    Color deep{c.r * c.r * 0.55f, c.g * c.g * 0.55f, c.b * c.b * 0.6f, c.a};
    // A red of 0.5 aims for 0.5 * 0.5 * 0.55 = 0.1375. Both ends carry the same alpha, so opacity
    // does not change.
    return mix(c, deep, t);
}

Color withAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

void setSource(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {
void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}
}  // namespace

Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
    addStops(p.get(), stops);
    return p;
}

Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1, std::initializer_list<Stop> stops) {
    Pattern p(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
    addStops(p.get(), stops);
    return p;
}

void setSource(cairo_t* cr, const Pattern& p) { cairo_set_source(cr, p.get()); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the arcs overlap: for 100 x 40, a radius of
    // 30 is cut to 20.
    r = std::min(r, std::min(w, h) * 0.5);
    // Without a new sub-path Cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// The path is stored already transformed, so restoring the matrix keeps the ellipse and leaves a
// later stroke evenly wide. Both radii must be nonzero, since a zero scale puts the context in an
// error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> points) {
    cairo_new_sub_path(cr);
    for (const auto& p : points) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn, double turn, double round) {
    const int n = points * 2;
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        // Tips and notches alternate: five points give ten corners 36 degrees apart. Sine for x
        // and minus cosine for y put angle 0 straight up, as y grows downwards.
        double a = turn + i * M_PI / points;
        double r = (i % 2 == 0) ? rOut : rIn;
        xs[i] = cx + r * std::sin(a);
        ys[i] = cy - r * std::cos(a);
    }
    cairo_new_sub_path(cr);
    if (round <= 0.0) {
        for (int i = 0; i < n; ++i) cairo_line_to(cr, xs[i], ys[i]);
    } else {
        // Cut each corner and bend through it with a curve.
        auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
        // Each corner gives up at most half of an edge, so at round = 1 neighbouring cuts meet in
        // the middle without crossing.
        const double h = round * 0.5;
        for (int i = 0; i < n; ++i) {
            int p = (i + n - 1) % n, q = (i + 1) % n;
            double ax = lerp(xs[i], xs[p], h), ay = lerp(ys[i], ys[p], h);
            double bx = lerp(xs[i], xs[q], h), by = lerp(ys[i], ys[q], h);
            if (i == 0) cairo_move_to(cr, ax, ay); else cairo_line_to(cr, ax, ay);
            cairo_curve_to(cr, xs[i], ys[i], xs[i], ys[i], bx, by);
        }
    }
    cairo_close_path(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = stride) of one channel.
void boxPass(uint8_t* data, int count, int lines, int step, int lineStep, int channels, int radius) {
    // Results overwrite the pixels, so the sums read from this copy of the original line.
    std::vector<uint32_t> line(static_cast<std::size_t>(count));
    const uint32_t window = static_cast<uint32_t>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        for (int ch = 0; ch < channels; ++ch) {
            uint8_t* base = data + static_cast<std::ptrdiff_t>(l) * lineStep + ch;
            for (int i = 0; i < count; ++i) line[i] = base[static_cast<std::ptrdiff_t>(i) * step];
            uint32_t sum = 0;
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < count) sum += line[i];
            for (int i = 0; i < count; ++i) {
                // Dividing by the full window even near the ends counts the outside as zero, so
                // content fades towards the borders. Adding half the window rounds to nearest.
                base[static_cast<std::ptrdiff_t>(i) * step] = static_cast<uint8_t>((sum + window / 2) / window);
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= line[out];
                if (in < count) sum += line[in];
            }
        }
    }
}

}  // namespace

void blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int w = widthOf(s), h = heightOf(s), stride = cairo_image_surface_get_stride(s);
    // Other formats are handled as four bytes a pixel, each channel blurred alone; this suits
    // premultiplied colour, where transparent pixels add no colour of their own.
    const int channels = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
    // Three box passes of a third of the radius come close to a Gaussian.
    const int r = std::max(1, radius / 2);
    // A radius of 8 gives r = 4, a window of 9 pixels, and the three passes together spread
    // content by up to 12 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, channels, stride, channels, r);
        boxPass(data, h, w, stride, channels, channels, r);
    }
    cairo_surface_mark_dirty(s);
}

// An A8 target keeps just the alpha of what is painted on it, so the colours drop out.
Surface alphaMask(cairo_surface_t* img) {
    Surface mask = newImage(widthOf(img), heightOf(img), CAIRO_FORMAT_A8);
    Context cr = newContext(mask.get());
    cairo_set_source_surface(cr.get(), img, 0, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(mask.get());
    return mask;
}

// Needs an A8 mask, as the loop below steps one byte per pixel.
void dilate(cairo_surface_t* mask, int radius) {
    blur(mask, radius);
    cairo_surface_flush(mask);
    uint8_t* data = cairo_image_surface_get_data(mask);
    const int w = widthOf(mask), h = heightOf(mask), stride = cairo_image_surface_get_stride(mask);
    // Any pixel the blur reached more than a little becomes solid; a narrow ramp keeps it smooth.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t& a = data[y * stride + x];
            // Values up to 12 become 0, 40 becomes 140, and 63 or more becomes 255.
            int v = (static_cast<int>(a) - 12) * 5;
            a = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    cairo_surface_mark_dirty(mask);
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, double x, double y, Color c) {
    setSource(cr, c);
    cairo_mask_surface(cr, mask, x, y);
}

// The mask is as large as the image, so the blur stops at the image's edges and a full shadow
// needs a transparent margin there. The shadow goes down first so that the image covers it.
void paintWithShadow(cairo_t* cr, cairo_surface_t* img, double x, double y, double dx, double dy, int radius, Color shadow) {
    Surface mask = alphaMask(img);
    blur(mask.get(), radius);
    paintMask(cr, mask.get(), x + dx, y + dy, shadow);
    cairo_set_source_surface(cr, img, x, y);
    cairo_paint(cr);
}

}  // namespace posy::art
