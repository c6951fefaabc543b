/*
 * Paints the interface icons with Cairo and appends them to the caller's list as finished sprites.
 * icon sets up the canvas, runs a drawing lambda in unit coordinates and has the result shadowed
 * and named, so that the lambdas hold nothing but shapes. Within a lambda the path, line width and
 * source persist from call to call: bar only adds to the path and sets the width, while white and
 * strokeWhite use the path up. Shapes are painted back to front, so the order of the blocks
 * decides what covers what.
 */
#include "art/draw/IconArt.h"

#include <cmath>
#include <functional>
#include <utility>

#include "art/SpriteNames.h"
#include "art/draw/UiKit.h"

namespace posy::art {
namespace {

// Widths given as multiples of px keep their size in pixels if this changes, while plain widths
// such as 0.05 grow with the icon.
constexpr int kIconPx = 96;

// An icon drawn in a unit box; glyphs are white for coloured buttons, objects are in colour
// with an ink outline. Both get a small shadow.
BakedSprite icon(const char* name, const std::function<void(cairo_t*, double)>& fn) {
    Surface img = render(kIconPx, kIconPx, [&](cairo_t* cr) {
        // Scaling comes first, so that all coordinates and line widths in fn are fractions of the
        // icon's side.
        cairo_scale(cr, kIconPx, kIconPx);
        fn(cr, 1.0 / kIconPx);
    });
    return baked(name, shadowed(std::move(img), 2, 3, Color(0.2f, 0.12f, 0.1f, 0.45f)));
}

void white(cairo_t* cr) {
    setSource(cr, Color::white());
    cairo_fill(cr);
}

// Adds a line to the path without stroking it. Cairo reads the width when it strokes, so bars
// stroked together all get the width set last.
void bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

void strokeWhite(cairo_t* cr) {
    setSource(cr, Color::white());
    cairo_stroke(cr);
}

// The stroke runs along the edge of the shape and so widens it by 0.025 on each side, taking the
// right edge from 0.52 to 0.545. The final fill leaves the path empty for the caller.
void speaker(cairo_t* cr) {
    polygon(cr, {{0.16, 0.38}, {0.32, 0.38}, {0.52, 0.2}, {0.52, 0.8}, {0.32, 0.62}, {0.16, 0.62}});
    cairo_set_line_width(cr, 0.05);
    setSource(cr, Color::white());
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

}  // namespace

// Appends the icons in a fixed order and leaves earlier entries in out alone.
void drawIcons(std::vector<BakedSprite>& out) {
    out.push_back(icon(kIconMenu, [](cairo_t* cr, double) {
        // The bars lie at 0.3, 0.5 and 0.7 and share one width, so a single stroke paints all
        // three.
        for (int i = 0; i < 3; ++i) bar(cr, 0.24, 0.3 + 0.2 * i, 0.76, 0.3 + 0.2 * i, 0.11);
        strokeWhite(cr);
    }));
    out.push_back(icon(kIconSoundOn, [](cairo_t* cr, double) {
        speaker(cr);
        cairo_set_line_width(cr, 0.07);
        // cairo_arc draws a line from the current point, if there is one, to the start of the arc;
        // a new sub-path prevents that.
        cairo_new_sub_path(cr);
        // Angle 0 points right, so -0.9 to 0.9 radians opens the wave away from the speaker. Its
        // ends lie at x = 0.5 + 0.14 * cos(0.9), about 0.587, just clear of the speaker's edge.
        cairo_arc(cr, 0.5, 0.5, 0.14, -0.9, 0.9);
        strokeWhite(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.5, 0.5, 0.29, -0.9, 0.9);
        strokeWhite(cr);
    }));
    out.push_back(icon(kIconSoundOff, [](cairo_t* cr, double) {
        speaker(cr);
        bar(cr, 0.62, 0.38, 0.84, 0.62, 0.08);
        strokeWhite(cr);
        bar(cr, 0.84, 0.38, 0.62, 0.62, 0.08);
        strokeWhite(cr);
    }));
    out.push_back(icon(kIconHint, [](cairo_t* cr, double px) {
        // Rays.
        setSource(cr, ui::kGold);
        for (int i = 0; i < 5; ++i) {
            // Cairo's y axis points down, so -M_PI / 2 is straight up. The five rays fan out from
            // there in steps of 0.62 radians, up to 1.24 to each side.
            double a = -M_PI / 2 + (i - 2) * 0.62;
            // Rays start 0.36 from their centre, leaving a gap round the glass, whose radius is
            // 0.25.
            bar(cr, 0.5 + 0.36 * std::cos(a), 0.42 + 0.36 * std::sin(a), 0.5 + 0.45 * std::cos(a), 0.42 + 0.45 * std::sin(a), 0.05);
            cairo_stroke(cr);
        }
        // Screw base.
        roundedRect(cr, 0.37, 0.64, 0.26, 0.22, 0.05);
        setSource(cr, linear(0.37, 0, 0.63, 0, {{0.0, Color::hex(0xE4E8EE)}, {1.0, Color::hex(0x98A2B0)}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.2 * px);
        // Drops any outline still in the path after the preserved fill, so that the next stroke
        // paints the thread lines alone. The same call does this job after the other ink calls.
        cairo_new_path(cr);
        cairo_set_line_width(cr, 2 * px);
        setSource(cr, withAlpha(ui::kInk, 0.6f));
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, 0.38, 0.72 + 0.06 * i);
            cairo_line_to(cr, 0.62, 0.72 + 0.06 * i);
        }
        cairo_stroke(cr);
        // Glass.
        cairo_new_sub_path(cr);
        // Runs clockwise over the top and leaves the bottom open for the neck. The glass reaches
        // down to 0.66 and is painted after the base, so it covers the base's top edge at 0.64.
        cairo_arc(cr, 0.5, 0.4, 0.25, M_PI * 0.78, M_PI * 2.22);
        cairo_curve_to(cr, 0.66, 0.56, 0.62, 0.6, 0.62, 0.66);
        cairo_line_to(cr, 0.38, 0.66);
        // The end point is the start of the arc written out: cos(0.78 pi) = -cos(0.22 pi) and the
        // sines are equal, which gives about (0.307, 0.559). Changing the arc's angles means
        // changing this too.
        cairo_curve_to(cr, 0.38, 0.6, 0.34, 0.56, 0.5 - 0.25 * std::cos(M_PI * 0.22), 0.4 + 0.25 * std::sin(M_PI * 0.22));
        cairo_close_path(cr);
        // The inner circle sits up and to the left of the outer one, which puts the brightest spot
        // off centre, on the side of the highlight arc below.
        setSource(cr, radial(0.44, 0.32, 0.02, 0.5, 0.42, 0.3, {{0.0, Color::hex(0xFFFBD8)}, {0.5, ui::kGold}, {1.0, ui::kGoldDeep}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.2 * px);
        cairo_new_path(cr);
        cairo_set_line_width(cr, 3 * px);
        setSource(cr, Color::hex(0xF28A1A));
        cairo_move_to(cr, 0.44, 0.62);
        cairo_line_to(cr, 0.44, 0.48);
        cairo_line_to(cr, 0.5, 0.42);
        cairo_line_to(cr, 0.56, 0.48);
        cairo_line_to(cr, 0.56, 0.62);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        // From 198 to 261 degrees, which is the upper left with y pointing down.
        cairo_arc(cr, 0.5, 0.4, 0.17, M_PI * 1.1, M_PI * 1.45);
        cairo_set_line_width(cr, 0.045);
        setSource(cr, withAlpha(Color::white(), 0.85f));
        cairo_stroke(cr);
    }));
    out.push_back(icon(kIconCoin, [](cairo_t* cr, double px) {
        circle(cr, 0.5, 0.5, 0.42);
        setSource(cr, linear(0, 0.08, 0, 0.92, {{0.0, Color::hex(0xFFE27A)}, {1.0, Color::hex(0xD68A0C)}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.4 * px);
        cairo_new_path(cr);
        circle(cr, 0.5, 0.5, 0.32);
        // The gradient runs the other way from the rim's, dark at the top and light below, so the
        // face looks sunk into the coin.
        setSource(cr, linear(0, 0.18, 0, 0.82, {{0.0, Color::hex(0xF2A51C)}, {1.0, Color::hex(0xFFD94D)}}));
        cairo_fill(cr);
        // An embossed flower.
        for (int i = 0; i < 5; ++i) {
            // Using sin for x and -cos for y puts the first petal at the top. Neighbouring petals
            // overlap, being about 0.14 apart with a radius of 0.085, and one fill merges them.
            double a = i * 2 * M_PI / 5;
            circle(cr, 0.5 + 0.12 * std::sin(a), 0.5 - 0.12 * std::cos(a), 0.085);
        }
        setSource(cr, Color::hex(0xFFF0A8));
        cairo_fill(cr);
        circle(cr, 0.5, 0.5, 0.07);
        setSource(cr, Color::hex(0xE8920F));
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        // Radius 0.36 with width 0.04 covers 0.34 to 0.38, which keeps the highlight on the rim
        // between the face at 0.32 and the edge at 0.42.
        cairo_arc(cr, 0.5, 0.5, 0.36, M_PI * 1.1, M_PI * 1.45);
        cairo_set_line_width(cr, 0.04);
        setSource(cr, withAlpha(Color::white(), 0.8f));
        cairo_stroke(cr);
    }));
    out.push_back(icon(kIconSkip, [](cairo_t* cr, double) {
        for (int i = 0; i < 2; ++i) {
            // The second triangle starts at 0.43, before the first one's tip at 0.46, so the two
            // join.
            double x = 0.16 + 0.27 * i;
            polygon(cr, {{x, 0.26}, {x + 0.3, 0.5}, {x, 0.74}});
        }
        cairo_set_line_width(cr, 0.06);
        setSource(cr, Color::white());
        cairo_stroke_preserve(cr);
        white(cr);
        bar(cr, 0.8, 0.28, 0.8, 0.72, 0.09);
        strokeWhite(cr);
    }));
    out.push_back(icon(kIconHammer, [](cairo_t* cr, double px) {
        // The hammer is drawn upright round the origin, and the turn of 45 degrees anticlockwise
        // tips its head to the upper left. The transform is not undone, so everything after it is
        // in the hammer's own frame.
        cairo_translate(cr, 0.5, 0.5);
        cairo_rotate(cr, -M_PI / 4);
        roundedRect(cr, -0.065, -0.2, 0.13, 0.62, 0.06);
        setSource(cr, linear(-0.065, 0, 0.065, 0, {{0.0, Color::hex(0xE0A05C)}, {1.0, Color::hex(0x9A6430)}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.2 * px);
        cairo_new_path(cr);
        // The head spans y from -0.4 to -0.16 and hides the top of the handle, which begins at
        // -0.2.
        roundedRect(cr, -0.3, -0.4, 0.6, 0.24, 0.06);
        setSource(cr, linear(0, -0.4, 0, -0.16, {{0.0, Color::hex(0xEEF1F5)}, {0.6, Color::hex(0xB3BCC8)}, {1.0, Color::hex(0x7E8898)}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.2 * px);
        cairo_new_path(cr);
        // The band reaches 0.02 beyond the head above and below, so it seems to wrap round it.
        roundedRect(cr, -0.1, -0.42, 0.2, 0.28, 0.03);
        setSource(cr, linear(-0.1, 0, 0.1, 0, {{0.0, lighter(ui::kRed, 0.2f)}, {1.0, ui::kRedDeep}}));
        cairo_fill_preserve(cr);
        ink(cr, 2 * px);
        cairo_new_path(cr);
        gloss(cr, -0.27, -0.37, 0.54, 0.07, 0.03, 0.8f);
    }));
    out.push_back(icon(kIconSnowflake, [](cairo_t* cr, double) {
        // Paints the whole flake in one stroke. It is called twice, wide and dark, then narrow and
        // pale: widths 0.12 and 0.06 leave a rim of 0.03. Finishing arm by arm would let a later
        // arm's rim cut across the pale centre.
        auto arms = [&](double width, Color c) {
            cairo_set_line_width(cr, width);
            setSource(cr, c);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                double ca = std::cos(a), sa = std::sin(a);
                // Turns a position along the arm and a sideways offset into icon coordinates. For
                // the first arm, with a = 0, this is (0.5 + side, 0.5 - r), so it points up.
                auto at = [&](double r, double side) { return std::pair<double, double>{0.5 + r * sa + side * ca, 0.5 - r * ca + side * sa}; };
                auto p0 = at(0, 0), p1 = at(0.4, 0);
                cairo_move_to(cr, p0.first, p0.second);
                cairo_line_to(cr, p1.first, p1.second);
                for (double r : {0.22, 0.32}) {
                    // The outer twigs are shorter, so both pairs end before the arm's tip at 0.4:
                    // 0.22 + 0.11 = 0.33 and 0.32 + 0.07 = 0.39.
                    double len = r < 0.3 ? 0.11 : 0.07;
                    auto b = at(r, 0), l = at(r + len, -len), q = at(r + len, len);
                    cairo_move_to(cr, l.first, l.second);
                    cairo_line_to(cr, b.first, b.second);
                    cairo_line_to(cr, q.first, q.second);
                }
            }
            cairo_stroke(cr);
        };
        arms(0.12, ui::kSkyDeep);
        arms(0.06, Color::hex(0xEAF8FF));
    }));
    out.push_back(icon(kIconIce, [](cairo_t* cr, double px) {
        const double top[][2] = {{0.5, 0.14}, {0.84, 0.3}, {0.5, 0.46}, {0.16, 0.3}};
        const double left[][2] = {{0.16, 0.3}, {0.5, 0.46}, {0.5, 0.86}, {0.16, 0.7}};
        const double right[][2] = {{0.5, 0.46}, {0.84, 0.3}, {0.84, 0.7}, {0.5, 0.86}};
        // Expects exactly four corners in order round the face; the gradient runs between the
        // opposite corners 0 and 2.
        auto face = [&](const double (*p)[2], Color a, Color b) {
            cairo_move_to(cr, p[0][0], p[0][1]);
            for (int i = 1; i < 4; ++i) cairo_line_to(cr, p[i][0], p[i][1]);
            cairo_close_path(cr);
            setSource(cr, linear(p[0][0], p[0][1], p[2][0], p[2][1], {{0.0, a}, {1.0, b}}));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.4 * px);
            setSource(cr, withAlpha(ui::kSkyDeep, 0.9f));
            cairo_stroke(cr);
        };
        face(left, Color::hex(0xB9E6FB), Color::hex(0x7EC4EC));
        face(right, Color::hex(0x9BD6F6), Color::hex(0x5FAEE0));
        // The top comes last so that its outline lies over the edges it shares with the two sides.
        face(top, Color::hex(0xFFFFFF), Color::hex(0xD4F1FF));
        cairo_set_line_width(cr, 0.035);
        setSource(cr, withAlpha(Color::white(), 0.85f));
        cairo_move_to(cr, 0.22, 0.4);
        cairo_line_to(cr, 0.22, 0.62);
        cairo_stroke(cr);
        starPath(cr, 0.7, 0.5, 4, 0.07, 0.018, 0);
        white(cr);
    }));
    out.push_back(icon(kIconStar, [](cairo_t* cr, double px) {
        starPath(cr, 0.5, 0.54, 5, 0.44, 0.21, 0, 0.35);
        setSource(cr, linear(0, 0.1, 0, 0.95, {{0.0, Color::hex(0xFFEB8A)}, {0.55, ui::kGold}, {1.0, ui::kGoldDeep}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.4 * px);
        cairo_new_path(cr);
        starPath(cr, 0.46, 0.46, 5, 0.16, 0.08, 0, 0.35);
        setSource(cr, withAlpha(Color::white(), 0.55f));
        cairo_fill(cr);
    }));
    out.push_back(icon(kIconArrow, [](cairo_t* cr, double px) {
        polygon(cr, {{0.38, 0.1}, {0.62, 0.1}, {0.62, 0.46}, {0.84, 0.46}, {0.5, 0.9}, {0.16, 0.46}, {0.38, 0.46}});
        // Three layers on one path: the ink stroke reaches 0.05 outside the edge, the white one
        // 0.0325, and the fill hides the inner halves of both. That leaves a white rim inside a
        // thin dark one.
        cairo_set_line_width(cr, 0.1);
        setSource(cr, withAlpha(ui::kInk, 0.85f));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.065);
        setSource(cr, Color::white());
        cairo_stroke_preserve(cr);
        setSource(cr, linear(0, 0.1, 0, 0.9, {{0.0, Color::hex(0xFFC24A)}, {1.0, Color::hex(0xF2662A)}}));
        cairo_fill(cr);
        (void)px;
    }));
    out.push_back(icon(kIconCross, [](cairo_t* cr, double) {
        // Each pass paints both bars before the next, narrower pass begins, so no dark edge of one
        // bar crosses the other. The widths 0.25, 0.21 and 0.13 leave 0.02 of ink and 0.04 of
        // white on each side.
        auto cross = [&](double w, Color c) {
            bar(cr, 0.22, 0.22, 0.78, 0.78, w);
            setSource(cr, c);
            cairo_stroke(cr);
            bar(cr, 0.78, 0.22, 0.22, 0.78, w);
            setSource(cr, c);
            cairo_stroke(cr);
        };
        cross(0.25, withAlpha(ui::kInk, 0.85f));
        cross(0.21, Color::white());
        cross(0.13, ui::kRed);
    }));
    out.push_back(icon(kIconLock, [](cairo_t* cr, double px) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.5, 0.42, 0.18, M_PI, 2 * M_PI);
        cairo_line_to(cr, 0.68, 0.5);
        // The left leg is a separate piece that ends where the arc began. Both legs run down to
        // 0.5, and the body, painted afterwards from 0.44, hides their ends.
        cairo_move_to(cr, 0.32, 0.5);
        cairo_line_to(cr, 0.32, 0.42);
        cairo_set_line_width(cr, 0.13);
        setSource(cr, withAlpha(ui::kInk, 0.85f));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.085);
        setSource(cr, Color::hex(0xB8C0CC));
        cairo_stroke(cr);
        roundedRect(cr, 0.2, 0.44, 0.6, 0.44, 0.09);
        setSource(cr, linear(0, 0.44, 0, 0.88, {{0.0, Color::hex(0xFFE27A)}, {1.0, Color::hex(0xE0950F)}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.4 * px);
        cairo_new_path(cr);
        circle(cr, 0.5, 0.62, 0.06);
        cairo_move_to(cr, 0.47, 0.64);
        cairo_line_to(cr, 0.45, 0.77);
        cairo_line_to(cr, 0.55, 0.77);
        cairo_line_to(cr, 0.53, 0.64);
        setSource(cr, ui::kInk);
        cairo_fill(cr);
        gloss(cr, 0.25, 0.47, 0.5, 0.1, 0.05, 0.55f);
    }));
    out.push_back(icon(kIconPlay, [](cairo_t* cr, double) {
        polygon(cr, {{0.32, 0.2}, {0.8, 0.5}, {0.32, 0.8}});
        // The stroke adds 0.05 on each side of the triangle, in the same white as the fill.
        cairo_set_line_width(cr, 0.1);
        setSource(cr, Color::white());
        cairo_stroke_preserve(cr);
        white(cr);
    }));
    out.push_back(icon(kIconPlus, [](cairo_t* cr, double) {
        bar(cr, 0.5, 0.2, 0.5, 0.8, 0.16);
        strokeWhite(cr);
        bar(cr, 0.2, 0.5, 0.8, 0.5, 0.16);
        strokeWhite(cr);
    }));
    out.push_back(icon(kIconVideo, [](cairo_t* cr, double px) {
        roundedRect(cr, 0.1, 0.22, 0.8, 0.56, 0.12);
        setSource(cr, linear(0, 0.22, 0, 0.78, {{0.0, lighter(ui::kRed, 0.2f)}, {1.0, ui::kRedDeep}}));
        cairo_fill_preserve(cr);
        ink(cr, 2.4 * px);
        cairo_new_path(cr);
        polygon(cr, {{0.42, 0.36}, {0.64, 0.5}, {0.42, 0.64}});
        cairo_set_line_width(cr, 0.05);
        setSource(cr, Color::white());
        cairo_stroke_preserve(cr);
        white(cr);
        // Painted last, so the shine also passes over anything white beneath it.
        gloss(cr, 0.16, 0.25, 0.68, 0.12, 0.06, 0.45f);
    }));
}

}  // namespace posy::art
