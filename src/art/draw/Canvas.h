#pragma once
// Small helpers over Cairo shared by every drawing of the game's art: owned surfaces, colours
// and their shades, gradients, common shapes, and soft shadows made by blurring an alpha mask.
#include <cairo.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "platform/Math.h"

namespace posy::art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A cleared ARGB32 (or other format) image surface.
Surface newImage(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32);
Context newContext(cairo_surface_t* s);
int widthOf(cairo_surface_t* s);
int heightOf(cairo_surface_t* s);

// Colours. lighter/darker move towards white or a deeper shade of the same hue by t in [0, 1].
Color lighter(Color c, float t);
Color darker(Color c, float t);
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float a);
// Luma of a colour, 0..1.
float luma(Color c);

void setSource(cairo_t* cr, Color c);
struct Stop {
    double at;
    Color color;
};
Pattern linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1, std::initializer_list<Stop> stops);
// Sets the pattern as source (the pattern is referenced by Cairo, so it may go out of scope).
void setSource(cairo_t* cr, const Pattern& p);

// Paths.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed polygon through the points.
void polygon(cairo_t* cr, std::initializer_list<std::array<double, 2>> points);
// A star with `points` tips; `turn` in radians, 0 puts a tip straight up. Corners are rounded
// by `round` (0..1) of the way to the neighbouring point.
void starPath(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn, double turn, double round = 0.0);

// Blurs an A8 or ARGB32 surface in place with three box passes of the given radius in pixels.
void blur(cairo_surface_t* s, int radius);
// The alpha channel of an image as an A8 surface of the same size.
Surface alphaMask(cairo_surface_t* img);
// Grows the mask outwards by about `radius` pixels with a soft edge.
void dilate(cairo_surface_t* mask, int radius);
// Paints `mask` (A8) at (x, y) in colour c.
void paintMask(cairo_t* cr, cairo_surface_t* mask, double x, double y, Color c);
// Paints the image at (x, y) over a soft shadow of its own shape, moved by (dx, dy).
void paintWithShadow(cairo_t* cr, cairo_surface_t* img, double x, double y, double dx, double dy, int radius, Color shadow);

}  // namespace posy::art
