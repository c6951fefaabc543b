/*
 * Turns a FlowerDesign into a finished picture in two stages. renderFlower first draws the bare
 * flower on its own surface, in units where the flower radius is 1 and y points down, and then
 * composites that surface over a shadow or a sticker rim derived from its alpha. drawFlowerBody
 * picks the routine for the form, and nearly all petals pass through drawPetal, which fits a unit
 * outline from petalPath to a PetalPlace. The painting order is the depth order, so leaves and
 * stems come before petals and centres come last. A Pen travels with the context so that line
 * widths stay constant in pixels; code that scales the context must rescale the pen too.
 */
#include "art/draw/FlowerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace posy::art {
namespace {

// The flower radius as a share of the picture size; leaves and rims reach a little beyond it.
constexpr double kRadiusShare = 0.40;

struct Pt {
    double x, y;
};

// Evaluates one cubic at t in 0..1. Wavy needs actual points because it displaces them, which a
// single cairo_curve_to would not allow.
Pt bezier(Pt a, Pt b, Pt c, Pt d, double t) {
    double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Starts at the context's current point, so a move or an earlier segment has to come first.
void curve(cairo_t* cr, Pt b, Pt c, Pt d) { cairo_curve_to(cr, b.x, b.y, c.x, c.y, d.x, d.y); }
Pt mirror(Pt p) { return {-p.x, p.y}; }

// A symmetric petal made of one cubic on each side, base at the origin, tip at (0, -1).
void twoSided(cairo_t* cr, Pt b, Pt c) {
    cairo_move_to(cr, 0, 0);
    curve(cr, b, c, {0, -1});
    // This side runs back from tip to base, so the control points are mirrored and also taken in
    // reverse order; otherwise the halves would not match.
    curve(cr, mirror(c), mirror(b), {0, 0});
    cairo_close_path(cr);
}

// The outline of a petal family in petal space: half-width about 1, length 1 towards -y.
void petalPath(cairo_t* cr, Petal p) {
    // Only appends a closed outline and neither clears the path nor paints. Callers start a new
    // path first, then choose between fill, clip and stroke.
    switch (p) {
        case Petal::Round: twoSided(cr, {0.95, -0.08}, {1.3, -0.92}); break;
        case Petal::Pointed: twoSided(cr, {1.2, -0.25}, {0.8, -0.72}); break;
        case Petal::Star: twoSided(cr, {1.45, -0.12}, {0.45, -0.5}); break;
        case Petal::Lance: twoSided(cr, {0.95, -0.22}, {1.05, -0.62}); break;
        case Petal::Heart:
            cairo_move_to(cr, 0, 0);
            curve(cr, {0.85, -0.08}, {1.45, -0.78}, {0.55, -1.0});
            // The lobes peak near y = -1.0 and the two inner curves meet at y = -0.84 on the axis,
            // which makes the notch.
            curve(cr, {0.32, -1.07}, {0.1, -0.98}, {0, -0.84});
            curve(cr, {-0.1, -0.98}, {-0.32, -1.07}, {-0.55, -1.0});
            curve(cr, {-1.45, -0.78}, {-0.85, -0.08}, {0, 0});
            cairo_close_path(cr);
            break;
        case Petal::Ray:
            cairo_move_to(cr, 0, 0);
            curve(cr, {0.75, -0.04}, {0.95, -0.5}, {0.85, -0.8});
            curve(cr, {0.78, -1.04}, {-0.78, -1.04}, {-0.85, -0.8});
            curve(cr, {-0.95, -0.5}, {-0.75, -0.04}, {0, 0});
            cairo_close_path(cr);
            break;
        case Petal::Spoon:
            cairo_move_to(cr, 0, 0);
            curve(cr, {0.3, -0.15}, {0.25, -0.42}, {0.55, -0.58});
            curve(cr, {1.15, -0.78}, {0.75, -1.04}, {0, -1.0});
            curve(cr, {-0.75, -1.04}, {-1.15, -0.78}, {-0.55, -0.58});
            curve(cr, {-0.25, -0.42}, {-0.3, -0.15}, {0, 0});
            cairo_close_path(cr);
            break;
        case Petal::Toothed: {
            cairo_move_to(cr, 0, 0);
            curve(cr, {0.8, -0.1}, {1.08, -0.55}, {0.92, -0.84});
            // The right flank ends at (0.92, -0.84) and the last tooth point is its mirror image,
            // so the closing curve starts where a symmetric flank must.
            const Pt teeth[] = {{0.62, -0.97}, {0.34, -0.88}, {0.0, -1.02}, {-0.34, -0.88}, {-0.62, -0.97}, {-0.92, -0.84}};
            for (Pt t : teeth) cairo_line_to(cr, t.x, t.y);
            curve(cr, {-1.08, -0.55}, {-0.8, -0.1}, {0, 0});
            cairo_close_path(cr);
            break;
        }
        case Petal::Fringed: {
            cairo_move_to(cr, 0, 0);
            curve(cr, {0.55, -0.12}, {0.98, -0.35}, {0.95, -0.52});
            // Teeth round the upper half of an ellipse.
            const int teeth = 7;
            // Odd j gives a tooth tip and even j a valley pulled in to 0.86 of the width and 0.8
            // of the height. For j = 7 the angle is a quarter turn and the factor 1, so the middle
            // tooth reaches (0, -1). The loop ends on a valley at j = 14, where the left flank
            // takes over.
            for (int j = 1; j <= 2 * teeth; ++j) {
                double a = M_PI * j / (2 * teeth);
                double f = (j % 2 == 1) ? 1.0 : 0.8;
                cairo_line_to(cr, 0.95 * std::cos(a) * (j % 2 == 1 ? 1.0 : 0.86), -0.52 - 0.48 * std::sin(a) * f);
            }
            curve(cr, {-0.98, -0.35}, {-0.55, -0.12}, {0, 0});
            cairo_close_path(cr);
            break;
        }
        case Petal::Wavy: {
            // The round outline, rippled along its upper part.
            const Pt a{0, 0}, b{0.95, -0.08}, c{1.3, -0.92}, d{0, -1};
            const int steps = 36;
            cairo_move_to(cr, 0, 0);
            for (int side = 0; side < 2; ++side)
                for (int i = 1; i <= steps; ++i) {
                    // Side 0 walks from base to tip; side 1 walks the same curve backwards with x
                    // negated, so the outline is one continuous loop.
                    double t = side == 0 ? static_cast<double>(i) / steps : 1.0 - static_cast<double>(i) / steps;
                    Pt q = bezier(a, b, c, d, t);
                    // The sine makes five half waves and is zero at t = 0 and t = 1, so both sides
                    // still meet at base and tip. The min factor fades the ripple in up to t of
                    // about 0.45, keeping the base smooth. At t = 0.5 the point moves outward by
                    // the full 0.09.
                    double ripple = 0.09 * std::sin(t * M_PI * 5.0) * std::min(1.0, t * 2.2);
                    // The ripple pushes along the direction from (0, -0.45), a point inside the
                    // petal, so a positive value widens the outline. The tiny term added to the
                    // length prevents a division by zero.
                    double nx = q.x, ny = q.y + 0.45;
                    double len = std::sqrt(nx * nx + ny * ny) + 1e-9;
                    q.x += ripple * nx / len;
                    q.y += ripple * ny / len;
                    cairo_line_to(cr, side == 0 ? q.x : -q.x, q.y);
                }
            cairo_close_path(cr);
            break;
        }
    }
}

// Drawing state: the context in flower units, the size of one pixel in those units, and how
// bold the outlines are.
struct Pen {
    cairo_t* cr;
    // Line widths are given as a pixel count times this value. When a caller scales the context by
    // s, it must pass px / s, or the lines shrink with the drawing.
    double px;
    bool bold = false;
};

// Strokes the current path with a soft outline a shade darker than the fill; pale fills get a
// firmer one so that they still stand out on the light tile card.
void outline(Pen p, Color fill) {
    // Rises from 0 at luma 0.7 to 1 at luma 1. A fill of luma 0.85 gives 0.5, so in the non-bold
    // case the line is darkened by 0.625, mixed a quarter of the way to the violet grey and drawn
    // at alpha 0.8.
    const float pale = std::clamp((luma(fill) - 0.7f) / 0.3f, 0.f, 1.f);
    Color line = p.bold ? darker(fill, 0.75f) : darker(fill, 0.55f + 0.15f * pale);
    if (pale > 0) line = mix(line, Color::hex(0x8A7FA8), 0.5f * pale);
    cairo_set_line_width(p.cr, (p.bold ? 2.1 : 1.3) * p.px);
    setSource(p.cr, withAlpha(line, p.bold ? 0.95f : 0.7f + 0.2f * pale));
    // The stroke consumes the path, so a caller that needs the shape again has to rebuild it.
    cairo_stroke(p.cr);
}

struct PetalPlace {
    double angle;   // radians, clockwise from straight up
    double offset;  // distance of the base from the flower centre
    double len;
    // Used as the x scale of petal space, so the real extent depends on the family's outline:
    // Round, for instance, reaches about 0.85 of it.
    double halfWidth;
};

// Adds the petal outline at its place in flower units. Cairo applies the transforms to the points
// in reverse order: scale, then shift out from the centre, then rotate. The restore drops the
// transform but not the path, which is not part of the saved state, so a later stroke has an even
// width instead of one stretched by the petal's scale.
void placedPath(cairo_t* cr, Petal shape, const PetalPlace& pl) {
    cairo_save(cr);
    cairo_rotate(cr, pl.angle);
    cairo_translate(cr, 0, -pl.offset);
    cairo_scale(cr, pl.halfWidth, pl.len);
    petalPath(cr, shape);
    cairo_restore(cr);
}

// The point at share d of the petal's axis, 0 at the base and 1 at the tip, in flower units. It
// matches where placedPath puts (0, -d), so gradients and marks can be laid out without the
// petal's own transform.
Pt along(const PetalPlace& pl, double d) {
    return {std::sin(pl.angle) * (pl.offset + d * pl.len), -std::cos(pl.angle) * (pl.offset + d * pl.len)};
}

// Draws a petal with its gradient, mark and soft outline.
void drawPetal(Pen p, const FlowerDesign& d, Petal shape, const PetalPlace& pl, Color c) {
    // The path is rebuilt for halo, fill and outline because stroking and clipping both consume
    // it. The mark is painted between fill and outline, so the outline stays crisp on top.
    cairo_t* cr = p.cr;
    auto path = [&] {
        cairo_new_path(cr);
        placedPath(cr, shape, pl);
    };
    // A faint dark halo first, so that overlapping petals read as layered.
    path();
    // Round joins keep the wide halo from shooting spikes out of sharp tips and teeth.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.0 * p.px);
    setSource(cr, withAlpha(darker(c, 0.8f), 0.10f));
    cairo_stroke(cr);

    // The gradient runs along the petal's axis in flower space, since the transform of placedPath
    // is already undone here.
    Pt base = along(pl, 0.0), tip = along(pl, 1.0);
    Color tipColor = d.mark == Mark::Tip ? d.markColor : lighter(c, 0.3f);
    // With a tip mark the plain colour is reached a little earlier, at 0.42, which leaves a longer
    // stretch for the fade into the mark colour.
    double mid = d.mark == Mark::Tip ? 0.42 : 0.5;
    path();
    setSource(cr, linear(base.x, base.y, tip.x, tip.y, {{0.0, darker(c, 0.28f)}, {mid, c}, {1.0, tipColor}}));
    cairo_fill_preserve(cr);

    // The clip confines the mark to the petal. It can only be lifted by the matching restore;
    // without that, later petals would be cut to this shape.
    cairo_save(cr);
    cairo_clip(cr);
    switch (d.mark) {
        case Mark::Vein: {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 1.1 * p.px);
            setSource(cr, withAlpha(lighter(d.markColor, 0.2f), 0.55f));
            for (int k = -1; k <= 1; ++k) {
                PetalPlace v = pl;
                // Turning the axis by a small angle about the base fans the veins out. The shift
                // at distance s is about 0.5 * s * halfWidth / len, so the side veins, which end
                // at 0.62 of the length, finish about 0.31 half-widths off the middle.
                v.angle += k * 0.5 * pl.halfWidth / pl.len;
                Pt a = along(v, 0.15), b = along(v, k == 0 ? 0.82 : 0.62);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
            cairo_stroke(cr);
            break;
        }
        case Mark::Eye: {
            // The gradient is centred on the current origin, not on the petal. Petals sharing an
            // origin therefore show parts of one round eye, while petalFrom moves the origin and
            // gives the petal an eye at its own base.
            double r = pl.offset + pl.len * 0.42;
            setSource(cr, radial(0, 0, 0, 0, 0, r, {{0.0, darker(d.markColor, 0.15f)}, {0.72, d.markColor}, {1.0, withAlpha(d.markColor, 0.f)}}));
            cairo_paint(cr);
            break;
        }
        case Mark::Spots: {
            setSource(cr, d.markColor);
            for (int k = 0; k < 4; ++k) {
                PetalPlace v = pl;
                // Spots alternate left and right of the axis. They sit at 0.22, 0.34, 0.46 and
                // 0.58 of the length and shrink from 2.2 to 1.3 pixels in radius.
                v.angle += ((k % 2) ? 0.35 : -0.35) * pl.halfWidth / pl.len;
                Pt q = along(v, 0.22 + 0.12 * k);
                circle(cr, q.x, q.y, (2.2 - 0.3 * k) * p.px);
            }
            cairo_fill(cr);
            break;
        }
        case Mark::Stripe: {
            PetalPlace band = pl;
            band.halfWidth = pl.halfWidth * 0.32;
            band.len = pl.len * 0.96;
            cairo_new_path(cr);
            // A narrowed copy of the petal serves as the band. A heart would give it a notched
            // end, so Pointed stands in there.
            placedPath(cr, shape == Petal::Heart ? Petal::Pointed : shape, band);
            setSource(cr, linear(base.x, base.y, tip.x, tip.y,
                                 {{0.0, d.markColor}, {0.7, d.markColor}, {1.0, withAlpha(d.markColor, 0.2f)}}));
            cairo_fill(cr);
            break;
        }
        case Mark::None:
        case Mark::Tip: break;
    }
    cairo_restore(cr);

    // The clip used up the path, and the outline has to be stroked after the restore, or the clip
    // would cut off its outer half.
    path();
    outline(p, c);
}

// Half-width that lets n petals of this length just touch at their widest.
double touchingHalfWidth(int n, double len, double width) {
    // For five petals of length 1 and width 1 this is 0.66 * sin(36 degrees), about 0.39. Taking
    // at least 2 for n avoids a zero sine for a single petal. The cap on the next line matters
    // only for one or two petals: with n = 2 the 0.66 becomes 0.62.
    double hw = width * 0.66 * len * std::sin(M_PI / std::max(n, 2));
    return std::min(hw, len * 0.62 * std::max(1.0, width));
}

// Paints from the outer layer inwards so that the shorter layers lie on top. Two layers have
// lengths 1 and 0.68 of the design's length, three have 1, 0.73 and 0.46. Odd layers are turned by
// half a step, so their petals show in the gaps of the layer below.
void drawLayers(Pen p, const FlowerDesign& d) {
    const double step = 2 * M_PI / d.petals;
    const double turn = d.turn * M_PI / 180.0;
    for (int k = 0; k < d.layers; ++k) {
        double scale = 1.0 - k * (d.layers == 3 ? 0.27 : 0.32);
        double len = d.length * scale;
        // Runs from 0 for the outer colour to 1 for the inner one. A single layer stays at 0,
        // which also avoids dividing by zero.
        double t = d.layers > 1 ? static_cast<double>(k) / (d.layers - 1) : 0.0;
        Color c = mix(d.outer, d.inner, static_cast<float>(t));
        double hw = touchingHalfWidth(d.petals, len, d.width);
        for (int i = 0; i < d.petals; ++i)
            drawPetal(p, d, d.petal, PetalPlace{turn + i * step + (k % 2) * step * 0.5, 0.0, len, hw}, c);
    }
}

// A shaded ball at the current origin. The gradient's focus sits up and to the left, so the
// highlight falls there and the rim darkens.
void drawDisc(Pen p, double r, Color c) {
    cairo_t* cr = p.cr;
    circle(cr, 0, 0, r);
    setSource(cr, radial(-0.35 * r, -0.4 * r, 0.0, 0, 0, r, {{0.0, lighter(c, 0.45f)}, {0.55, c}, {1.0, darker(c, 0.3f)}}));
    cairo_fill_preserve(cr);
    outline(p, c);
}

// Adds the whole ring as one path and fills it once. Angles run clockwise from straight up, as in
// PetalPlace.
void dotRing(cairo_t* cr, int n, double ringR, double dotR, double turn, Color c) {
    setSource(cr, c);
    for (int i = 0; i < n; ++i) {
        double a = turn + 2 * M_PI * i / n;
        circle(cr, ringR * std::sin(a), -ringR * std::cos(a), dotR);
    }
    cairo_fill(cr);
}

// Sizes scale with the centre radius, and dot and seed counts grow with it inside fixed limits.
// Marks that belong on the disc are drawn after it, since the disc is opaque wherever its colour
// is.
void drawCentre(Pen p, const FlowerDesign& d) {
    cairo_t* cr = p.cr;
    const double r = d.centreSize;
    switch (d.centre) {
        case Centre::None: break;
        case Centre::Disc:
            drawDisc(p, r, d.centreColor);
            break;
        case Centre::Dots: {
            // A radius of 0.24 gives 11 dots on the disc and 22 finer ones around it. The outer
            // ring sits at 1.14 radii, just clear of the disc's edge.
            int n = std::clamp(static_cast<int>(r * 48), 7, 14);
            dotRing(cr, n * 2, r * 1.14, r * 0.075, 0.1, d.centreColor);
            drawDisc(p, r, d.centreColor);
            dotRing(cr, n, r * 0.6, r * 0.15, 0.0, d.centreColor2);
            break;
        }
        case Centre::Seeds: {
            drawDisc(p, r, d.centreColor);
            const int n = std::clamp(static_cast<int>(r * r * 420), 24, 110);
            setSource(cr, d.centreColor2);
            for (int i = 0; i < n; ++i) {
                // The square root spreads the seeds evenly by area; a linear radius would crowd
                // them in the middle. The constant turn of about 137.5 degrees between neighbours
                // keeps them from lining up in spokes.
                double rr = r * 0.9 * std::sqrt((i + 0.5) / n);
                double a = i * 2.399963;
                circle(cr, rr * std::sin(a), -rr * std::cos(a), r * (0.045 + 0.04 * rr / r));
            }
            cairo_fill(cr);
            break;
        }
        case Centre::Stamens: {
            const int n = 7;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 1.4 * p.px);
            setSource(cr, d.centreColor);
            for (int i = 0; i < n; ++i) {
                double a = 0.3 + 2 * M_PI * i / n;
                // The remainder goes 0, 3, 2, 1, 0, 3, 2, so the lengths vary between 1.5 and 1.85
                // radii without any randomness and a design renders the same each time.
                double len = r * (1.5 + 0.35 * ((i * 3) % 4) / 3.0);
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, len * std::sin(a), -len * std::cos(a));
            }
            cairo_stroke(cr);
            // Filaments are stroked before the heads are filled, hence a second loop. Its angle
            // and length formulas must stay identical to those above, or the heads leave their
            // filaments. The small disc afterwards covers the point where the filaments meet.
            for (int i = 0; i < n; ++i) {
                double a = 0.3 + 2 * M_PI * i / n;
                double len = r * (1.5 + 0.35 * ((i * 3) % 4) / 3.0);
                circle(cr, len * std::sin(a), -len * std::cos(a), r * 0.2);
            }
            setSource(cr, d.centreColor2);
            cairo_fill(cr);
            drawDisc(p, r * 0.5, d.centreColor);
            break;
        }
        case Centre::Ring:
            drawDisc(p, r, d.centreColor2);
            drawDisc(p, r * 0.58, d.centreColor);
            break;
        case Centre::Star:
            drawDisc(p, r, d.centreColor);
            starPath(cr, 0, 0, 5, r * 0.82, r * 0.38, d.turn * M_PI / 180.0, 0.3);
            setSource(cr, d.centreColor2);
            cairo_fill(cr);
            break;
    }
}

void drawLeaves(Pen p, int count, double from, double len, double w) {
    // Degrees clockwise from straight up, one row per leaf count. The zeros are padding that the
    // loop does not reach: a single leaf uses 215, pointing down and to the left.
    static const double kAngles[3][3] = {{215, 0, 0}, {140, 222, 0}, {135, 225, 40}};
    if (count <= 0) return;
    count = std::min(count, 3);
    for (int i = 0; i < count; ++i) {
        cairo_save(p.cr);
        cairo_rotate(p.cr, kAngles[count - 1][i] * M_PI / 180.0);
        cairo_translate(p.cr, 0, -from);
        drawLeaf(p.cr, len, w, leafLight(), leafDark(), p.px);
        cairo_restore(p.cr);
    }
}

// Four rings of overlapping petals, each ring shorter, closer to the inner colour and turned a
// further 0.62 radians. The design's layer count and centre kind have no effect here, as the bud
// takes the centre's place.
void drawRose(Pen p, const FlowerDesign& d) {
    const double scales[] = {1.0, 0.8, 0.6, 0.42};
    const int rings = 4;
    // Other families fall back to Round.
    const Petal shape = d.petal == Petal::Wavy || d.petal == Petal::Pointed || d.petal == Petal::Heart ? d.petal : Petal::Round;
    for (int k = 0; k < rings; ++k) {
        // The integer division takes 0, 1, 1 and 2 petals off ring by ring, so a design with five
        // petals gets 5, 4, 4 and 3. No ring drops below three.
        int n = std::max(3, d.petals - (k + 1) / 2);
        double len = d.length * scales[k];
        double hw = touchingHalfWidth(n, len, 1.45 * d.width);
        Color c = mix(d.outer, d.inner, static_cast<float>(k) / (rings - 1));
        double turn = d.turn * M_PI / 180.0 + k * 0.62;
        for (int i = 0; i < n; ++i) drawPetal(p, d, shape, PetalPlace{turn + 2 * M_PI * i / n, 0.0, len, hw}, c);
    }
    // The tight bud: a dark heart with two swirling edges.
    cairo_t* cr = p.cr;
    Color bud = darker(d.inner, 0.25f);
    drawDisc(p, 0.2 * d.length, bud);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6 * p.px);
    setSource(cr, withAlpha(darker(d.inner, 0.6f), 0.85f));
    cairo_new_path(cr);
    cairo_arc(cr, 0.02, 0.0, 0.14 * d.length, 0.4, 3.9);
    // Stroking after each arc also clears the current point. Without that, Cairo would join the
    // next arc to this one with a straight line.
    cairo_stroke(cr);
    cairo_arc(cr, -0.02, 0.01, 0.07 * d.length, 3.3, 6.6);
    cairo_stroke(cr);
    setSource(cr, withAlpha(lighter(d.inner, 0.5f), 0.7f));
    cairo_arc(cr, 0.0, 0.0, 0.17 * d.length, 4.2, 5.4);
    cairo_stroke(cr);
}

// Strokes one curve twice: first dark and two pixels wider, then green on top. What remains
// visible of the first is an edge of one pixel on either side.
void stem(Pen p, Pt a, Pt b, Pt c, Pt e, double widthPx) {
    cairo_t* cr = p.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a.x, a.y);
    curve(cr, b, c, e);
    cairo_set_line_width(cr, (widthPx + 2.0) * p.px);
    setSource(cr, withAlpha(darker(leafDark(), 0.4f), 0.8f));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, widthPx * p.px);
    setSource(cr, leafDark());
    cairo_stroke(cr);
}

// Places a leaf with its base at the given point; 0 degrees points up and positive angles lean to
// the right.
void leafAt(Pen p, Pt at, double angleDeg, double len, double w) {
    cairo_save(p.cr);
    cairo_translate(p.cr, at.x, at.y);
    cairo_rotate(p.cr, angleDeg * M_PI / 180.0);
    drawLeaf(p.cr, len, w, leafLight(), leafDark(), p.px);
    cairo_restore(p.cr);
}

// Turns a base and tip into the angle and length that PetalPlace expects. From (0.06, 0.38) to
// (-0.55, -0.74) the length is about 1.28 and the angle about -29 degrees, leaning left. The base
// itself is not in the result, so the caller has to move the origin there, as petalFrom does.
PetalPlace between(Pt base, Pt tip, double halfWidth) {
    double dx = tip.x - base.x, dy = tip.y - base.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // PetalPlace measures from the flower centre; rebase by moving the context instead.
    return PetalPlace{std::atan2(dx, -dy), 0.0, len, halfWidth};
}

void petalFrom(Pen p, const FlowerDesign& d, Petal shape, Pt base, Pt tip, double hw, Color c) {
    cairo_save(p.cr);
    cairo_translate(p.cr, base.x, base.y);
    drawPetal(p, d, shape, between(base, tip, hw), c);
    cairo_restore(p.cr);
}

// Paints the cup from back to front: the darkest petal behind, two half-darkened side petals, then
// the front one mixed towards the inner colour. Four petals are fixed here; only the family,
// width, colours and mark come from the design.
void tulipHead(Pen p, const FlowerDesign& d, Color outer, Color inner) {
    const Petal shape = d.petal;
    const double w = d.width;
    Color back = darker(outer, 0.22f);
    petalFrom(p, d, shape, {0.0, 0.34}, {0.0, -0.92}, 0.36 * w, back);
    petalFrom(p, d, shape, {0.06, 0.38}, {-0.55, -0.74}, 0.34 * w, mix(back, outer, 0.5f));
    petalFrom(p, d, shape, {-0.06, 0.38}, {0.55, -0.74}, 0.34 * w, mix(back, outer, 0.5f));
    petalFrom(p, d, shape, {0.0, 0.42}, {0.0, -0.76}, 0.42 * w, mix(outer, inner, 0.35f));
}

// One head has its own layout; two or more share a bunch, and counts above three are drawn as
// three. At most two leaves appear.
void drawTulip(Pen p, const FlowerDesign& d) {
    struct Head {
        Pt at;
        double size;
        float light;
    };
    if (d.heads >= 2) {
        // A bunch: stems gather at the bottom, the heads fan out, the outer ones lighter.
        const bool three = d.heads >= 3;
        const Head two[] = {{{-0.36, -0.3}, 0.62, 0.f}, {{0.43, -0.02}, 0.56, 0.35f}};
        // The middle head comes last so that it overlaps its paler neighbours.
        const Head trio[] = {{{-0.5, -0.12}, 0.5, 0.3f}, {{0.5, -0.12}, 0.5, 0.3f}, {{0.0, -0.42}, 0.58, 0.f}};
        const Head* heads = three ? trio : two;
        const int n = three ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            // The stem ends a quarter of the head's size below the head's origin, inside the cup.
            // Heads are therefore painted in a second loop, after the stems and leaves, to hide
            // the stem ends.
            Pt top{heads[i].at.x * 0.95, heads[i].at.y + 0.25 * heads[i].size};
            stem(p, top, {top.x, top.y + 0.4}, {top.x * 0.2, 0.75}, {-top.x * 0.15, 1.08}, 3.6);
        }
        if (d.leaves > 0) leafAt(p, {0.05, 1.06}, 40, 0.6, 0.16);
        if (d.leaves > 1) leafAt(p, {0.0, 1.06}, -42, 0.55, 0.15);
        for (int i = 0; i < n; ++i) {
            const Head& h = heads[i];
            cairo_save(p.cr);
            cairo_translate(p.cr, h.at.x, h.at.y);
            cairo_scale(p.cr, h.size, h.size);
            // Dividing px by the head size cancels the scale. At size 0.62 a pixel measures about
            // 1.6 times as many local units, and outlines stay as thick as on a single tulip.
            tulipHead(Pen{p.cr, p.px / h.size, p.bold}, d, lighter(d.outer, h.light), lighter(d.inner, h.light));
            cairo_restore(p.cr);
        }
        return;
    }
    stem(p, {0.0, 0.3}, {0.0, 0.6}, {0.08, 0.85}, {0.04, 1.08}, 4.5);
    if (d.leaves > 0) leafAt(p, {0.04, 1.06}, 32, 0.85, 0.2);
    if (d.leaves > 1) leafAt(p, {0.02, 1.06}, -38, 0.7, 0.17);
    tulipHead(p, d, d.outer, d.inner);
}

// Outline with the neck near the origin and the mouth at y = 0.9. The rim runs from right to left
// in equal scallops, so five lobes are 0.2 wide each. The last one ends at x = -0.5, where the
// left flank begins.
void bellPath(cairo_t* cr, int lobes) {
    cairo_move_to(cr, -0.22, 0.08);
    curve(cr, {-0.22, -0.1}, {0.22, -0.1}, {0.22, 0.08});
    curve(cr, {0.26, 0.45}, {0.3, 0.72}, {0.5, 0.9});
    for (int j = 0; j < lobes; ++j) {
        double x0 = 0.5 - 1.0 * j / lobes, x1 = 0.5 - 1.0 * (j + 1) / lobes;
        curve(cr, {x0, 1.06}, {x1, 1.06}, {x1, 0.9});
    }
    curve(cr, {-0.3, 0.72}, {-0.26, 0.45}, {-0.22, 0.08});
    cairo_close_path(cr);
}

// Draws one bell hanging from the given neck point. The clapper goes first so that the body hides
// its upper part and only the end shows below the rim; the cap goes last to cover the neck.
void drawOneBell(Pen p, const FlowerDesign& d, Pt top, double size, Color c) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, top.x, top.y);
    cairo_scale(cr, size, size);
    Pen local{cr, p.px / size, p.bold};
    // Clapper under the rim.
    cairo_set_line_width(cr, 1.2 * local.px);
    setSource(cr, d.centreColor);
    cairo_move_to(cr, 0, 0.8);
    cairo_line_to(cr, 0, 1.02);
    cairo_stroke(cr);
    circle(cr, 0, 1.04, 0.065);
    cairo_fill(cr);
    // Body: lit from the left.
    cairo_set_line_width(cr, 4.0 * local.px);
    // One path serves halo, fill and outline, so the first two use the preserving calls and
    // outline finally consumes it. The lobe count is kept within 3 to 7.
    bellPath(cr, std::clamp(d.petals, 3, 7));
    setSource(cr, withAlpha(darker(c, 0.8f), 0.1f));
    cairo_stroke_preserve(cr);
    setSource(cr, linear(-0.5, 0, 0.5, 0, {{0.0, lighter(c, 0.4f)}, {0.4, c}, {1.0, darker(c, 0.35f)}}));
    cairo_fill_preserve(cr);
    outline(local, c);
    // Shine down the flank and the dark mouth.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2 * local.px);
    setSource(cr, withAlpha(lighter(c, 0.8f), 0.6f));
    cairo_move_to(cr, -0.12, 0.1);
    curve(cr, {-0.15, 0.35}, {-0.2, 0.6}, {-0.3, 0.78});
    cairo_stroke(cr);
    ellipse(cr, 0, 0.91, 0.36, 0.05);
    setSource(cr, withAlpha(darker(c, 0.6f), 0.55f));
    cairo_fill(cr);
    // Green cap.
    ellipse(cr, 0, 0.0, 0.16, 0.08);
    setSource(cr, leafDark());
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawBells(Pen p, const FlowerDesign& d) {
    const int n = std::clamp(d.heads, 1, 3);
    if (d.leaves > 0) leafAt(p, {-0.45, 1.02}, 18, 0.95, 0.3);
    if (d.leaves > 1) leafAt(p, {-0.5, 1.02}, -28, 0.7, 0.22);
    struct Head {
        Pt top;
        double size;
    };
    // Rows are chosen by bell count, in step with the stem table below. The empty entries are
    // never read. Moving a bell here means adjusting the matching stem curve, or it will hang in
    // the air.
    static const Head kHeads[3][3] = {
        {{{0.12, -0.6}, 1.3}, {}, {}},
        {{{-0.22, -0.62}, 0.95}, {{0.52, -0.18}, 0.85}, {}},
        {{{-0.42, -0.42}, 0.72}, {{0.16, -0.36}, 0.74}, {{0.68, -0.02}, 0.64}},
    };
    static const Pt kStem[3][4] = {
        {{-0.5, 1.05}, {-0.65, 0.0}, {-0.55, -0.95}, {0.12, -0.62}},
        {{-0.55, 1.05}, {-0.75, -0.1}, {-0.4, -0.95}, {0.62, -0.3}},
        {{-0.6, 1.05}, {-0.85, -0.2}, {-0.2, -0.95}, {0.78, -0.15}},
    };
    const Pt* s = kStem[n - 1];
    stem(p, s[0], s[1], s[2], s[3], 3.5);
    for (int i = 0; i < n; ++i) {
        const Head& h = kHeads[n - 1][i];
        // Colours run from outer to inner along the stem: three bells get shares 0, 0.5 and 1. A
        // single bell takes the outer colour, which also avoids a division by zero.
        Color c = mix(d.outer, d.inner, n > 1 ? static_cast<float>(i) / (n - 1) : 0.f);
        drawOneBell(p, d, h.top, h.size, c);
    }
}

// The head count only selects one of three packings, so 8 gives the same twelve florets as 12.
// Ring radius plus floret size stays near 1 (0.56 + 0.44, 0.68 + 0.34, 0.76 + 0.27), which keeps
// the ball within the flower radius at length 1. Outer rings are listed first so that inner
// florets overlap them.
void drawCluster(Pen p, const FlowerDesign& d) {
    struct Spot {
        double r, a;
    };
    std::vector<Spot> spots;
    double floret;
    if (d.heads <= 7) {
        floret = 0.44;
        for (int i = 0; i < 6; ++i) spots.push_back({0.56, i * M_PI / 3});
        spots.push_back({0, 0});
    } else if (d.heads <= 12) {
        floret = 0.34;
        for (int i = 0; i < 9; ++i) spots.push_back({0.68, i * 2 * M_PI / 9});
        for (int i = 0; i < 3; ++i) spots.push_back({0.27, M_PI / 6 + i * 2 * M_PI / 3});
    } else {
        floret = 0.27;
        for (int i = 0; i < 12; ++i) spots.push_back({0.76, i * M_PI / 6});
        for (int i = 0; i < 6; ++i) spots.push_back({0.4, M_PI / 6 + i * M_PI / 3});
        spots.push_back({0, 0});
    }
    const double turn = d.turn * M_PI / 180.0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        cairo_save(p.cr);
        cairo_translate(p.cr, s.r * std::sin(s.a + turn), -s.r * std::cos(s.a + turn));
        // A fixed shuffle of five shades: successive florets get shares 0, 0.5, 1, 0.25 and 0.75,
        // so neighbours in the list differ and the result is repeatable.
        Color c = mix(d.outer, d.inner, static_cast<float>((i * 37) % 5) / 4.f);
        double hw = touchingHalfWidth(d.petals, floret, d.width);
        for (int k = 0; k < d.petals; ++k)
            drawPetal(p, d, d.petal, PetalPlace{turn + i * 0.7 + k * 2 * M_PI / d.petals, 0.0, floret * d.length, hw}, c);
        drawDisc(p, floret * d.centreSize, d.centreColor);
        cairo_restore(p.cr);
    }
}

// Leaves in the forms seen from above start at 0.42 or 0.45 and end near 1.16, so the petals
// painted afterwards cover their bases. Only the radial form calls drawCentre; the others draw
// their own middle.
void drawFlowerBody(Pen p, const FlowerDesign& d) {
    switch (d.form) {
        case Form::Radial:
            drawLeaves(p, d.leaves, 0.42, 0.74, 0.3);
            drawLayers(p, d);
            drawCentre(p, d);
            break;
        case Form::Rose:
            drawLeaves(p, d.leaves, 0.42, 0.74, 0.3);
            drawRose(p, d);
            break;
        case Form::Cluster:
            drawLeaves(p, d.leaves, 0.45, 0.72, 0.3);
            drawCluster(p, d);
            break;
        case Form::Tulip: drawTulip(p, d); break;
        case Form::Bell: drawBells(p, d); break;
    }
}

}  // namespace

Color leafLight() { return Color::hex(0x9ED66A); }
Color leafDark() { return Color::hex(0x4C9A3C); }

// The parameter w scales the control points, so the blade reaches about 0.79 * w to either side of
// its axis. Strokes need px to match the current scale, just as with a Pen.
void drawLeaf(cairo_t* cr, double len, double w, Color light, Color dark, double px) {
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, w * 1.15, -len * 0.22, w * 0.95, -len * 0.72, 0, -len);
        cairo_curve_to(cr, -w * 0.95, -len * 0.72, -w * 1.15, -len * 0.22, 0, 0);
        cairo_close_path(cr);
    };
    path();
    cairo_set_line_width(cr, 4.0 * px);
    setSource(cr, withAlpha(darker(dark, 0.8f), 0.1f));
    cairo_stroke(cr);
    path();
    setSource(cr, linear(-w, -len * 0.3, w, -len * 0.7, {{0.0, light}, {1.0, dark}}));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.3 * px);
    setSource(cr, withAlpha(darker(dark, 0.55f), 0.75f));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.2 * px);
    setSource(cr, withAlpha(lighter(light, 0.5f), 0.7f));
    cairo_move_to(cr, 0, -len * 0.08);
    cairo_curve_to(cr, w * 0.1, -len * 0.4, w * 0.05, -len * 0.7, 0, -len * 0.88);
    cairo_stroke(cr);
}

// Line widths follow from unit: at size 128 a soft flower has a radius of 51.2 pixels, so one
// pixel is 1 / 51.2 units. The sticker is drawn at 0.93 of that, leaving room for a rim and edge
// that add ten pixels all round at this size.
Surface renderFlower(const FlowerDesign& d, int size) {
    const double unit = size * (d.look == Look::Sticker ? kRadiusShare * 0.93 : kRadiusShare);
    Surface body = newImage(size, size);
    {
        Context cr = newContext(body.get());
        cairo_translate(cr.get(), size * 0.5, size * 0.5 - size * 0.01);
        cairo_scale(cr.get(), unit, unit);
        drawFlowerBody(Pen{cr.get(), 1.0 / unit, d.look == Look::Sticker}, d);
    }
    // Rim, edge, blur and shadow offset are given for a 128 pixel picture and scaled from there.
    // After rounding, small sizes can lose a part: at 16 pixels the rim is 1 pixel wide and the
    // edge 0.
    const double k = size / 128.0;
    Surface out = newImage(size, size);
    Context cr = newContext(out.get());
    if (d.look == Look::Sticker) {
        // A die-cut sticker: white rim, a thin ink edge round it, and its shadow.
        Surface rim = alphaMask(body.get());
        dilate(rim.get(), static_cast<int>(std::lround(7 * k)));
        Surface edge = alphaMask(rim.get());
        dilate(edge.get(), static_cast<int>(std::lround(3 * k)));
        Surface shade = alphaMask(edge.get());
        blur(shade.get(), static_cast<int>(std::lround(4 * k)));
        paintMask(cr.get(), shade.get(), 0, 2.0 * k, Color(0.2f, 0.12f, 0.18f, 0.4f));
        paintMask(cr.get(), edge.get(), 0, 0, Color(0.42f, 0.29f, 0.23f, 0.85f));
        paintMask(cr.get(), rim.get(), 0, 0, Color(1.f, 1.f, 1.f, 1.f));
        cairo_set_source_surface(cr.get(), body.get(), 0, 0);
        cairo_paint(cr.get());
    } else {
        paintWithShadow(cr.get(), body.get(), 0, 0, 0, 2.0 * k, static_cast<int>(std::lround(4 * k)),
                        Color(0.22f, 0.12f, 0.2f, 0.38f));
    }
    return out;
}

}  // namespace posy::art
