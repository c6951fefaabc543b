/*
 * Draws the interface sprites with cairo and returns them as one list. A builder works out its
 * canvas from padding, corner radius and a small middle, paints from back to front inside
 * render(), may lay a soft shadow under the picture with shadowed(), and hands the surface to
 * baked(), or to sliced() with border widths. Layers meant to be stacked, such as the tile's or
 * the vase's, use the same canvas size and path helper so that they line up. The builders here
 * share only constants and helpers, so drawUiSprites() could call them in another order and change
 * only the order of the list.
 */
#include "art/draw/UiArt.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "art/SpriteNames.h"
#include "art/draw/IconArt.h"
#include "art/draw/Palette.h"
#include "art/draw/UiKit.h"

namespace posy::art {
namespace {

// ---- panels and buttons -------------------------------------------------------------------

BakedSprite panel() {
    // The side is 2 * (22 + 40) + 16 = 140 px, so the borders of pad + r = 62 px used below leave
    // a 16 px middle between them.
    const int pad = 22, r = 40, mid = 16, size = 2 * (pad + r) + mid;
    Surface img = render(size, size, [&](cairo_t* cr) {
        // The shape sits 4 px above the centre, with 18 px clear over it and 26 px under it,
        // because the shadow is moved down 6 px and blurred by 16, and the canvas does not grow to
        // hold it.
        const double x = pad, y = pad - 4, w = size - 2 * pad, h = size - 2 * pad;
        roundedRect(cr, x, y, w, h, r);
        setSource(cr, linear(0, y, 0, y + h, {{0.0, Color::hex(0xFFFDF7)}, {1.0, ui::kCream}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, ui::kCreamDeep);
        cairo_stroke(cr);
        // The inner rim is inset by 6 px and its radius shrinks by the same 6, which keeps its
        // corners concentric with the outer ones.
        roundedRect(cr, x + 6, y + 6, w - 12, h - 12, r - 6);
        cairo_set_line_width(cr, 2);
        setSource(cr, withAlpha(Color::white(), 0.9f));
        cairo_stroke(cr);
    });
    const float b = static_cast<float>(pad + r);
    return sliced(kPanel, shadowed(std::move(img), 6, 16), b, b, b, b);
}

BakedSprite panelHeader() {
    // This gives 92 x 84 px. The extra 8 px of height make room for the 6 px lip under the face.
    const int pad = 10, r = 28, mid = 16, w = 2 * (pad + r) + mid, h = 2 * (pad + r) + 8;
    Surface img = render(w, h, [&](cairo_t* cr) {
        const double bx = pad, by = pad, bw = w - 2 * pad, bh = h - 2 * pad - 6;
        // The lip is the face's own shape drawn first and 6 px lower. The face then covers all but
        // a 6 px strip at the bottom, which ends 10 px above the canvas edge and so leaves room
        // for the shadow.
        roundedRect(cr, bx, by + 6, bw, bh, r);
        setSource(cr, ui::kRoseDeep);
        cairo_fill(cr);
        roundedRect(cr, bx, by, bw, bh, r);
        setSource(cr, linear(0, by, 0, by + bh, {{0.0, lighter(ui::kRose, 0.25f)}, {1.0, ui::kRose}}));
        cairo_fill(cr);
        gloss(cr, bx + 8, by + 5, bw - 16, bh * 0.45, r - 8, 0.45f);
    });
    const float b = static_cast<float>(pad + r);
    return sliced(kPanelHeader, shadowed(std::move(img), 3, 6), b, b, b, b);
}

BakedSprite panelInset() {
    const int r = 24, mid = 16, size = 2 * (r + 4) + mid;
    Surface img = render(size, size, [&](cairo_t* cr) {
        roundedRect(cr, 4, 4, size - 8, size - 8, r);
        setSource(cr, ui::kCreamDeep);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // Inner shadow along the top edge.
        cairo_set_line_width(cr, 10);
        cairo_translate(cr, 0, 4);
        setSource(cr, withAlpha(darker(ui::kCreamDeep, 0.5f), 0.35f));
        cairo_stroke(cr);
        // Restoring lifts the clip, so the white rim below gets its full 2 px width instead of
        // losing the half that lies outside the shape.
        cairo_restore(cr);
        cairo_new_path(cr);
        roundedRect(cr, 4, 4, size - 8, size - 8, r);
        cairo_set_line_width(cr, 2);
        setSource(cr, withAlpha(Color::white(), 0.8f));
        cairo_stroke(cr);
    });
    const float b = static_cast<float>(r + 4);
    return sliced(kPanelInset, std::move(img), b, b, b, b);
}

// The deep colour is used three ways in pillButton(): darkened for the lip, mixed into the bottom
// of the face, and darkened further for the outline.
struct ButtonColours {
    Color face, deep;
};

enum class ButtonState { Normal, Pressed, Disabled };

// A pill-shaped button standing on a darker lip; pressed, it sinks onto the lip.
Surface pillButton(ButtonColours c, ButtonState state, int w, int h, int pad, int r) {
    // The face gives up this much height to the lip, so a canvas 132 px high with a pad of 10 has
    // a face of 132 - 20 - 8 = 104 px.
    const int lip = 8;
    Surface img = render(w, h, [&](cairo_t* cr) {
        const bool down = state == ButtonState::Pressed;
        Color face = state == ButtonState::Disabled ? ui::kGrey : c.face;
        Color deep = state == ButtonState::Disabled ? ui::kGreyDeep : c.deep;
        if (down) face = darker(face, 0.12f);
        const double bx = pad, bw = w - 2 * pad, bh = h - 2 * pad - lip;
        // The lip stays at pad + 8 in every state and only the face moves. Unpressed, the face
        // starts at pad and shows 8 px of lip; pressed, it starts at pad + 6 and shows 2 px. The
        // canvas size is the same too, so swapping the sprites does not make the button jump.
        const double by = pad + (down ? lip - 2 : 0);
        roundedRect(cr, bx, pad + lip, bw, bh, r);
        setSource(cr, darker(deep, 0.2f));
        cairo_fill(cr);
        roundedRect(cr, bx, by, bw, bh, r);
        setSource(cr, linear(0, by, 0, by + bh, {{0.0, lighter(face, 0.3f)}, {0.5, face}, {1.0, mix(face, deep, 0.6f)}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setSource(cr, withAlpha(darker(deep, 0.35f), 0.9f));
        cairo_stroke(cr);
        // A disabled button gets no highlight, which together with the grey colours makes it look
        // flat. The pressed highlight is weaker because the face has sunk.
        if (state != ButtonState::Disabled) gloss(cr, bx + r * 0.45, by + 5, bw - r * 0.9, bh * 0.42, r * 0.6, down ? 0.3f : 0.55f);
    });
    return shadowed(std::move(img), 4, 6);
}

void buttonSet(std::vector<BakedSprite>& out, ButtonColours c, const char* normal, const char* pressed, const char* disabled) {
    // With these numbers the canvas is 116 x 132 px and the side borders are 46 px, leaving 24 px
    // of middle across.
    const int pad = 10, r = 36, h = 2 * pad + 112, w = 2 * (pad + r) + 24;
    const float side = static_cast<float>(pad + r);
    // The names and the states are matched by index, so both arrays must keep the same order.
    const char* names[] = {normal, pressed, disabled};
    const ButtonState states[] = {ButtonState::Normal, ButtonState::Pressed, ButtonState::Disabled};
    for (int i = 0; i < 3; ++i)
        out.push_back(sliced(names[i], pillButton(c, states[i], w, h, pad, r), side, side + 8, side, side));
}

void roundButtons(std::vector<BakedSprite>& out) {
    const char* names[] = {kRoundButtonNormal, kRoundButtonPressed, kRoundButtonDisabled};
    const ButtonState states[] = {ButtonState::Normal, ButtonState::Pressed, ButtonState::Disabled};
    // The canvas is 132 x 140 px. The 8 px added to the height are the ones pillButton() takes off
    // for the lip, so the face comes out 112 x 112 and the radius d / 2 = 56 makes it a true
    // circle. Without them it would be 104 px high and no longer round.
    const int d = 112, pad = 10;
    for (int i = 0; i < 3; ++i)
        out.push_back(baked(names[i], pillButton({ui::kSky, ui::kSkyDeep}, states[i], d + 2 * pad, d + 2 * pad + 8, pad, d / 2)));
}

BakedSprite barTrack() {
    // The height, 2 * 18 + 4 = 40 px, is exactly the two 20 px borders, so there is no middle row,
    // while 24 px remain between the side borders. The 4 px are a 2 px margin all round, which
    // holds the outer half of the outline.
    const int r = 18, w = 2 * r + 24 + 4, h = 2 * r + 4;
    Surface img = render(w, h, [&](cairo_t* cr) {
        roundedRect(cr, 2, 2, w - 4, h - 4, r);
        setSource(cr, withAlpha(darker(ui::kCreamDeep, 0.55f), 0.55f));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, withAlpha(Color::white(), 0.7f));
        cairo_stroke(cr);
    });
    return sliced(kBarTrack, std::move(img), r + 2, r + 2, r + 2, r + 2);
}

BakedSprite barFill() {
    // Built like the track, but 32 px high against its 40, so a fill centred in the track at these
    // sizes leaves 4 px of it showing above and below.
    const int r = 14, w = 2 * r + 24 + 4, h = 2 * r + 4;
    Surface img = render(w, h, [&](cairo_t* cr) {
        roundedRect(cr, 2, 2, w - 4, h - 4, r);
        setSource(cr, linear(0, 2, 0, h - 2, {{0.0, lighter(ui::kGreen, 0.35f)}, {1.0, ui::kGreenDeep}}));
        cairo_fill(cr);
        gloss(cr, 8, 4, w - 16, h * 0.4, r * 0.5, 0.6f);
    });
    return sliced(kBarFill, std::move(img), r + 2, r + 2, r + 2, r + 2);
}

BakedSprite badge() {
    const int s = 48;
    Surface img = render(s, s, [&](cairo_t* cr) {
        // The radius is 20 px and the white outline adds 1.75 px outside it, so a little over 2 px
        // is left on each side for the shadow.
        circle(cr, s / 2.0, s / 2.0, s / 2.0 - 4);
        setSource(cr, linear(0, 4, 0, s - 4, {{0.0, lighter(ui::kRed, 0.2f)}, {1.0, ui::kRedDeep}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3.5);
        setSource(cr, Color::white());
        cairo_stroke(cr);
    });
    return baked(kBadge, shadowed(std::move(img), 1.5, 2));
}

// ---- the tile -----------------------------------------------------------------------------

constexpr int kCardPx = 144;
// These measures are shared by the card and the layers that go over it. Changing one moves the
// card, the cover, the frame and their borders together, but the ice drawing has streaks and
// cracks at fixed positions that would not follow.
constexpr double kCardPad = 6, kCardRadius = 20, kCardLip = 6;

// Adds the outline of the card's face to the path, moved down by dy. The face is 132 x 126 px and
// runs from y = 6 to 132; with dy = 6 it ends at 138, which keeps the 6 px pad below the lip.
void cardShape(cairo_t* cr, double dy) {
    roundedRect(cr, kCardPad, kCardPad + dy, kCardPx - 2 * kCardPad, kCardPx - 2 * kCardPad - kCardLip, kCardRadius);
}

BakedSprite tileCard() {
    Surface img = render(kCardPx, kCardPx, [&](cairo_t* cr) {
        // The lip goes first, since the face drawn after it has to hide everything but its lowest
        // 6 px.
        cardShape(cr, kCardLip);
        setSource(cr, Color::hex(0xEAD3BE));
        cairo_fill(cr);
        cardShape(cr, 0);
        const double top = kCardPad, bottom = kCardPx - kCardPad - kCardLip;
        setSource(cr, linear(0, top, 0, bottom, {{0.0, Color::hex(0xFFFFFF)}, {1.0, Color::hex(0xFFF4E6)}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, withAlpha(Color::hex(0xD9BFA6), 0.9f));
        cairo_stroke(cr);
    });
    // The border covers the pad, the corner radius and 2 px more, 28 px in all. The second border
    // adds the lip's 6 px, so that the lip is not part of the stretched middle. The frame and the
    // cover use the same borders and therefore stretch in step with the card.
    const float b = static_cast<float>(kCardPad + kCardRadius + 2);
    return sliced(kTileCard, shadowed(std::move(img), 3, 4), b, b + kCardLip, b, b);
}

BakedSprite tileFrame() {
    // Bold enough to read on a phone, where a tile is some 25 screen pixels: a wide rim and its glow.
    Surface img = render(kCardPx, kCardPx, [&](cairo_t* cr) {
        roundedRect(cr, 5, 5, kCardPx - 10, kCardPx - 10 - kCardLip + 2, kCardRadius + 1);
        cairo_set_line_width(cr, 14);
        setSource(cr, withAlpha(Color::white(), 0.45f));
        // The path is kept for the second stroke along the same line. The solid 8 px stroke covers
        // the middle of the faint 14 px one, which leaves 3 px of glow on the inner side of the
        // rim.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 8);
        setSource(cr, Color::white());
        cairo_stroke(cr);
    });
    const float b = static_cast<float>(kCardPad + kCardRadius + 2);
    return sliced(kTileFrame, std::move(img), b, b + kCardLip, b, b);
}

BakedSprite tileCover() {
    Surface img = render(kCardPx, kCardPx, [&](cairo_t* cr) {
        // Only the face is covered, with no offset, so the card's lip stays visible under the
        // shade.
        cardShape(cr, 0);
        setSource(cr, Color(0.35f, 0.3f, 0.4f, 0.55f));
        cairo_fill(cr);
    });
    const float b = static_cast<float>(kCardPad + kCardRadius + 2);
    return sliced(kTileCover, std::move(img), b, b + kCardLip, b, b);
}

BakedSprite tileIce() {
    Surface img = render(kCardPx, kCardPx, [&](cairo_t* cr) {
        // The ice is larger than the card: it runs from 2 to 142 across and from 2 to 140 down,
        // while the card with its lip spans 6 to 138. The card's edges are therefore under the
        // ice.
        const double x = 2, y = 2, w = kCardPx - 4, h = kCardPx - 4 - kCardLip + 4;
        roundedRect(cr, x, y, w, h, kCardRadius + 2);
        setSource(cr, linear(x, y, x + w, y + h,
                             {{0.0, withAlpha(Color::hex(0xF2FBFF), 0.92f)},
                              {0.5, withAlpha(ui::kIce, 0.78f)},
                              {1.0, withAlpha(ui::kIceDeep, 0.88f)}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, withAlpha(Color::white(), 0.95f));
        // The white line is 4 px wide and the blue one after it 1.5 px on the same path, so the
        // blue reads as a thin seam with white on both sides.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setSource(cr, withAlpha(ui::kSkyDeep, 0.8f));
        cairo_stroke(cr);
        // Shine streaks and a few cracks.
        cairo_set_line_width(cr, 9);
        setSource(cr, withAlpha(Color::white(), 0.6f));
        cairo_move_to(cr, 26, 60);
        cairo_line_to(cr, 60, 26);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 30, 82);
        cairo_line_to(cr, 82, 30);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.6);
        setSource(cr, withAlpha(Color::white(), 0.85f));
        const double crack[][2] = {{96, 120}, {102, 100}, {94, 88}, {108, 74}};
        cairo_move_to(cr, crack[0][0], crack[0][1]);
        // The first point is visited twice, by the move and by the loop, which only adds a segment
        // of no length.
        for (const auto& p : crack) cairo_line_to(cr, p[0], p[1]);
        // The branch starts at the second crack point. It joins the same path, so one stroke
        // paints both and the translucent white is not laid twice where they meet.
        cairo_move_to(cr, 102, 100);
        cairo_line_to(cr, 118, 104);
        cairo_stroke(cr);
        // A small sparkle.
        starPath(cr, 110, 34, 4, 10, 2.5, 0);
        setSource(cr, Color::white());
        cairo_fill(cr);
    });
    // No borders are given here, because the streaks, cracks and sparkle run across the whole
    // picture and would be distorted by stretching only its middle.
    return baked(kTileIce, std::move(img));
}

// ---- vase, cloud and rain -----------------------------------------------------------------

constexpr int kVaseW = 200, kVaseH = 268;

// Adds the vase outline, shrunk about the point (100, 150) by the fraction inset. With 0.06 the
// scale is 0.94: the widest half, 84 px, becomes about 79, the mouth moves from y = 16 to about 24
// and the base from 254 to about 248.
void vasePath(cairo_t* cr, double inset) {
    const double c = kVaseW / 2.0;
    cairo_save(cr);
    cairo_translate(cr, c, 150);
    const double s = 1.0 - inset;
    cairo_scale(cr, s, s);
    cairo_translate(cr, -c, -150);
    cairo_move_to(cr, c - 46, 16);
    cairo_line_to(cr, c + 46, 16);
    // The right side runs from the mouth down to the base and the left side comes back up with the
    // same offsets from c, negated and in reverse order. A change to one curve needs the matching
    // change to its mirror, or the vase becomes lopsided.
    cairo_curve_to(cr, c + 40, 30, c + 28, 42, c + 28, 64);
    cairo_curve_to(cr, c + 28, 96, c + 84, 118, c + 84, 176);
    cairo_curve_to(cr, c + 84, 226, c + 62, 250, c + 40, 254);
    cairo_line_to(cr, c - 40, 254);
    cairo_curve_to(cr, c - 62, 250, c - 84, 226, c - 84, 176);
    cairo_curve_to(cr, c - 84, 118, c - 28, 96, c - 28, 64);
    cairo_curve_to(cr, c - 28, 42, c - 40, 30, c - 46, 16);
    cairo_close_path(cr);
    // Cairo transforms points as they are added, so restoring here leaves the finished path shrunk
    // while line widths and gradients set by the caller are unscaled.
    cairo_restore(cr);
}

BakedSprite vase() {
    Surface img = render(kVaseW, kVaseH, [](cairo_t* cr) {
        vasePath(cr, 0);
        // The gradient runs from side to side and is thinnest in the middle, which makes the body
        // look like round glass and lets what is drawn behind it show through.
        setSource(cr, linear(0, 0, kVaseW, 0,
                             {{0.0, withAlpha(Color::hex(0xE8F6FF), 0.55f)},
                              {0.5, withAlpha(Color::hex(0xFFFFFF), 0.3f)},
                              {1.0, withAlpha(Color::hex(0xBFE2F7), 0.6f)}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 7);
        setSource(cr, withAlpha(ui::kSkyDeep, 0.45f));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, withAlpha(Color::white(), 0.95f));
        cairo_stroke(cr);
        // The ellipse has the same half width as the mouth, 46 px, and closes its flat top edge
        // into a rim seen slightly from above. It is stroked before it is filled, so the
        // translucent white also lies over the inner half of the line.
        ellipse(cr, kVaseW / 2.0, 17, 46, 7);
        cairo_set_line_width(cr, 3);
        setSource(cr, withAlpha(ui::kSkyDeep, 0.5f));
        cairo_stroke_preserve(cr);
        setSource(cr, withAlpha(Color::white(), 0.5f));
        cairo_fill(cr);
    });
    return baked(kVase, shadowed(std::move(img), 4, 6, Color(0.2f, 0.3f, 0.4f, 0.25f)));
}

BakedSprite vaseWater() {
    Surface img = render(kVaseW, kVaseH, [](cairo_t* cr) {
        // The water uses the full vase canvas with a slightly smaller outline as its clip, so it
        // fits inside the glass when the two sprites are placed alike. The clip also bounds the
        // light streak and the bubbles; it needs no undoing because each render() call has its own
        // context.
        vasePath(cr, 0.06);
        cairo_clip(cr);
        // The flat water surface lies in the neck, so the rectangle below it fills the whole body
        // and the clip gives it its shape.
        const double top = 62;
        cairo_rectangle(cr, 0, top, kVaseW, kVaseH - top);
        setSource(cr, linear(0, top, 0, kVaseH,
                             {{0.0, withAlpha(lighter(ui::kWater, 0.25f), 0.92f)}, {1.0, withAlpha(ui::kWaterDeep, 0.95f)}}));
        cairo_fill(cr);
        // Light through the water and a few bubbles.
        cairo_set_line_width(cr, 10);
        setSource(cr, withAlpha(Color::white(), 0.22f));
        cairo_move_to(cr, 58, 120);
        cairo_curve_to(cr, 40, 160, 44, 210, 64, 240);
        cairo_stroke(cr);
        // Each entry is a centre x, a centre y and a radius.
        const double bubbles[][3] = {{118, 200, 6}, {132, 170, 4}, {110, 140, 3.5}, {140, 226, 5}, {96, 96, 3}};
        for (const auto& b : bubbles) {
            circle(cr, b[0], b[1], b[2]);
            setSource(cr, withAlpha(Color::white(), 0.55f));
            cairo_fill(cr);
        }
    });
    return baked(kVaseWater, std::move(img));
}

BakedSprite vaseGloss() {
    Surface img = render(kVaseW, kVaseH, [](cairo_t* cr) {
        // A smaller inset than the water's, so the highlights can reach closer to the glass while
        // still being cut off inside its outline.
        vasePath(cr, 0.03);
        cairo_clip(cr);
        cairo_set_line_width(cr, 14);
        setSource(cr, withAlpha(Color::white(), 0.5f));
        cairo_move_to(cr, 44, 150);
        cairo_curve_to(cr, 40, 180, 46, 212, 62, 232);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 6);
        setSource(cr, withAlpha(Color::white(), 0.65f));
        cairo_move_to(cr, 150, 140);
        cairo_curve_to(cr, 160, 156, 164, 170, 164, 186);
        cairo_stroke(cr);
        circle(cr, 80, 80, 4);
        setSource(cr, withAlpha(Color::white(), 0.7f));
        cairo_fill(cr);
    });
    return baked(kVaseGloss, std::move(img));
}

constexpr int kCloudW = 268, kCloudH = 176;

// Adds the cloud as overlapping circles on a flat rounded base, shrunk about (134, 96) by the
// fraction inset. As in vasePath(), the transform is undone only after the points are in the path,
// so it does not affect later strokes.
void cloudPath(cairo_t* cr, double inset) {
    cairo_save(cr);
    cairo_translate(cr, kCloudW / 2.0, kCloudH / 2.0 + 8);
    cairo_scale(cr, 1 - inset, 1 - inset);
    cairo_translate(cr, -kCloudW / 2.0, -kCloudH / 2.0 - 8);
    // Each puff is a centre x, a centre y and a radius. The highest one reaches y = 76 - 56 = 20,
    // which is where the gradient in cloud() begins.
    const double puffs[][3] = {{76, 102, 46}, {126, 76, 56}, {184, 88, 48}, {220, 120, 34}, {46, 126, 30}};
    for (const auto& p : puffs) circle(cr, p[0], p[1], p[2]);
    roundedRect(cr, 30, 100, 220, 56, 28);
    cairo_restore(cr);
}

BakedSprite cloud() {
    Surface img = render(kCloudW, kCloudH, [](cairo_t* cr) {
        // Outline first: the union of the puffs stroked wide, then filled over.
        cloudPath(cr, 0);
        cairo_set_line_width(cr, 7);
        setSource(cr, withAlpha(ui::kSkyDeep, 0.55f));
        cairo_stroke(cr);
        // Stroking consumed the path, so it is built again. The stroke followed each puff all the
        // way round, inside the cloud too; this opaque fill hides those inner arcs and leaves only
        // the outer 3.5 px of the line.
        cloudPath(cr, 0);
        setSource(cr, linear(0, 20, 0, 156, {{0.0, Color::hex(0xFFFFFF)}, {0.6, Color::hex(0xF3F9FE)}, {1.0, Color::hex(0xD6E9F7)}}));
        cairo_fill(cr);
        circle(cr, 108, 60, 18);
        setSource(cr, withAlpha(Color::white(), 0.9f));
        cairo_fill(cr);
    });
    return baked(kCloud, shadowed(std::move(img), 4, 6, Color(0.2f, 0.3f, 0.45f, 0.3f)));
}

BakedSprite cloudWater() {
    Surface img = render(kCloudW, kCloudH, [](cairo_t* cr) {
        // At 88 percent the puffs start at about y = 29 and the base ends at about 149, which is
        // the span the gradient from 30 to 150 covers.
        cloudPath(cr, 0.12);
        setSource(cr, linear(0, 30, 0, 150, {{0.0, withAlpha(lighter(ui::kWater, 0.3f), 0.9f)}, {1.0, withAlpha(ui::kWaterDeep, 0.9f)}}));
        cairo_fill(cr);
        circle(cr, 100, 72, 10);
        circle(cr, 170, 110, 6);
        setSource(cr, withAlpha(Color::white(), 0.4f));
        cairo_fill(cr);
    });
    return baked(kCloudWater, std::move(img));
}

BakedSprite raindrop() {
    Surface img = render(36, 50, [](cairo_t* cr) {
        // The drop is symmetrical about x = 18, from its tip at y = 4 to its round bottom at y =
        // 47, so the control points on the two sides must be changed in pairs.
        cairo_move_to(cr, 18, 4);
        cairo_curve_to(cr, 22, 14, 32, 22, 32, 33);
        cairo_curve_to(cr, 32, 41, 26, 47, 18, 47);
        cairo_curve_to(cr, 10, 47, 4, 41, 4, 33);
        cairo_curve_to(cr, 4, 22, 14, 14, 18, 4);
        cairo_close_path(cr);
        setSource(cr, linear(0, 4, 0, 47, {{0.0, lighter(ui::kWater, 0.45f)}, {1.0, ui::kWaterDeep}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setSource(cr, withAlpha(darker(ui::kWaterDeep, 0.3f), 0.8f));
        cairo_stroke(cr);
        ellipse(cr, 12.5, 33, 3, 6);
        setSource(cr, withAlpha(Color::white(), 0.75f));
        cairo_fill(cr);
    });
    return baked(kRaindrop, std::move(img));
}

// ---- effects ------------------------------------------------------------------------------

// A thin triangle pointing out from (cx, cy) at `angle` (clockwise from up), its base `halfWidth`
// either side at distance `from`, its tip at distance `to`.
void ray(cairo_t* cr, double cx, double cy, double angle, double from, double to, double halfWidth) {
    // With y growing downwards, (s, -c) points along the ray and (c, s) lies across it. At angle 0
    // these are (0, -1) and (1, 0), so the tip is at (cx, cy - to) and the base is level. The
    // triangle is only added to the path; the caller fills all its rays at once.
    const double s = std::sin(angle), c = std::cos(angle);
    cairo_move_to(cr, cx + from * s - halfWidth * c, cy - from * c - halfWidth * s);
    cairo_line_to(cr, cx + to * s, cy - to * c);
    cairo_line_to(cr, cx + from * s + halfWidth * c, cy - from * c + halfWidth * s);
    cairo_close_path(cr);
}

// White, so that the scenes tint it: a bright core inside a softer rim.
BakedSprite line() {
    const int w = 72, h = 32;
    Surface img = render(w, h, [&](cairo_t* cr) {
        roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
        setSource(cr, linear(0, 1, 0, h - 1, {{0.0, Color(1, 1, 1, 0.35f)}, {0.5, Color(1, 1, 1, 0.6f)}, {1.0, Color(1, 1, 1, 0.35f)}}));
        cairo_fill(cr);
        roundedRect(cr, 5, 7, w - 10, h - 14, (h - 14) / 2.0);
        setSource(cr, Color::white());
        cairo_fill(cr);
    });
    // Only the two ends have borders, 16 px each, which protects the round caps and leaves 40 px
    // between them for stretching along the line.
    return sliced(kLine, std::move(img), h / 2.0f, 0, h / 2.0f, 0);
}

Surface softDisc(int size, Color inner, Color outer) {
    return render(size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        circle(cr, c, c, c);
        // The rim always ends at zero alpha, whatever alpha the outer colour has, because the
        // circle touches the canvas edge and would otherwise show a hard rim. The outer colour's
        // own alpha counts only in the mix at 35 percent of the radius.
        setSource(cr, radial(c, c, 0, c, c, c, {{0.0, inner}, {0.35, mix(inner, outer, 0.5f)}, {1.0, withAlpha(outer, 0.f)}}));
        cairo_fill(cr);
    });
}

BakedSprite glow() { return baked(kGlow, softDisc(128, Color(1, 1, 0.92f, 1), Color(1, 0.86f, 0.4f, 0.5f))); }

BakedSprite spark() {
    Surface img = render(56, 56, [](cairo_t* cr) {
        const double c = 28;
        // The rays start at the centre itself, so their 6 px wide bases cross there, and the soft
        // disc drawn next hides the join. The tips reach 26 px and stay 2 px inside the canvas.
        for (int k = 0; k < 4; ++k) ray(cr, c, c, k * M_PI / 2, 0, 26, 3);
        setSource(cr, Color(1, 1, 1, 0.9f));
        cairo_fill(cr);
        circle(cr, c, c, 14);
        setSource(cr, radial(c, c, 0, c, c, 14, {{0.0, Color(1, 1, 1, 1)}, {1.0, Color(1, 1, 1, 0)}}));
        cairo_fill(cr);
    });
    return baked(kSpark, std::move(img));
}

BakedSprite particle() { return baked(kParticle, softDisc(48, Color(1, 1, 1, 1), Color(1, 1, 1, 0.6f))); }

BakedSprite burstStar() {
    Surface img = render(56, 56, [](cairo_t* cr) {
        starPath(cr, 28, 30, 5, 24, 11, 0, 0.4);
        // The outer gradient circle has the star's centre, (28, 30), and its size, 24, so full
        // gold is reached at the tips, while the white core sits 2 px higher.
        setSource(cr, radial(28, 28, 2, 28, 30, 24, {{0.0, Color::hex(0xFFFFFF)}, {0.5, Color::hex(0xFFF1A0)}, {1.0, ui::kGold}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        setSource(cr, withAlpha(ui::kGoldDeep, 0.8f));
        cairo_stroke(cr);
    });
    return baked(kBurstStar, std::move(img));
}

BakedSprite frost() {
    Surface img = render(144, 144, [](cairo_t* cr) {
        const double c = 72;
        circle(cr, c, c, 70);
        setSource(cr, radial(c, c, 0, c, c, 70, {{0.0, Color(1, 1, 1, 0.9f)}, {0.6, withAlpha(ui::kIce, 0.6f)}, {1.0, withAlpha(ui::kIce, 0.f)}}));
        cairo_fill(cr);
        // Twelve rays stand at steps of 30 degrees, but the odd ones are turned a further 0.2
        // radians, about 11.5 degrees, and are shorter. The gaps thus alternate between about 41.5
        // and 18.5 degrees, which makes the crystal look less regular. The longest tips, at 64 px,
        // stay within the 70 px disc.
        for (int k = 0; k < 12; ++k) ray(cr, c, c, k * M_PI / 6 + (k % 2) * 0.2, 20, k % 2 ? 50 : 64, 5);
        setSource(cr, withAlpha(Color::white(), 0.9f));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setSource(cr, withAlpha(ui::kIceDeep, 0.8f));
        cairo_stroke(cr);
    });
    return baked(kFrost, std::move(img));
}

BakedSprite iceShard() {
    Surface img = render(44, 44, [](cairo_t* cr) {
        polygon(cr, {{8, 14}, {26, 4}, {40, 18}, {32, 40}, {12, 34}});
        setSource(cr, linear(8, 4, 40, 40, {{0.0, Color::hex(0xF4FCFF)}, {1.0, ui::kIceDeep}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        setSource(cr, withAlpha(ui::kSkyDeep, 0.9f));
        cairo_stroke(cr);
        cairo_move_to(cr, 14, 16);
        cairo_line_to(cr, 26, 10);
        cairo_set_line_width(cr, 3);
        setSource(cr, withAlpha(Color::white(), 0.9f));
        cairo_stroke(cr);
    });
    return baked(kIceShard, std::move(img));
}

// White cracks running out from a point of impact across a tile-sized square, each a jagged line
// with a dark edge and a side branch, and a bright splinter at the point.
BakedSprite iceCrack() {
    Surface img = render(144, 150, [](cairo_t* cr) {
        const double cx = 66, cy = 70;
        struct Arm {
            double angle, length;
        };
        // Angles are in radians from the right, turning clockwise on screen, unlike ray(), which
        // measures from straight up. The lengths are chosen against the canvas: the arm at 3.6
        // ends little more than 1 px from the left edge.
        const Arm arms[] = {{0.2, 70}, {1.1, 62}, {1.9, 74}, {2.8, 60}, {3.6, 72}, {4.4, 58}, {5.3, 68}};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // All arms are drawn dark and wide first, then all again white and narrow, which leaves
        // about 1.5 px of dark on each side. Finishing one arm at a time would lay dark edges over
        // the white of its neighbours near the centre.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_set_line_width(cr, pass == 0 ? 5.5 : 2.4);
            setSource(cr, pass == 0 ? withAlpha(ui::kIceDeep, 0.75f) : withAlpha(Color::white(), 0.98f));
            for (const Arm& a : arms) {
                double x = cx, y = cy;
                cairo_move_to(cr, x, y);
                for (int k = 1; k <= 4; ++k) {
                    // The bend swings from one side to the other at each step and is mirrored for
                    // angles above 3. The factor (k < 4) is 0 at the last step, so the tip lies on
                    // the arm's true direction. For the arm {0.2, 70} the points lie at distances
                    // 17.5, 35, 52.5 and 70 and at angles 0.48, -0.02, 0.48 and 0.2.
                    const double bend = (k % 2 ? 0.28 : -0.22) * (a.angle > 3 ? -1 : 1);
                    const double d = a.length * k / 4.0;
                    x = cx + d * std::cos(a.angle + bend * (k < 4));
                    y = cy + d * std::sin(a.angle + bend * (k < 4));
                    cairo_line_to(cr, x, y);
                }
                // A side branch from the middle of the arm.
                const double mx = cx + a.length * 0.5 * std::cos(a.angle), my = cy + a.length * 0.5 * std::sin(a.angle);
                cairo_move_to(cr, mx, my);
                cairo_line_to(cr, mx + 18 * std::cos(a.angle + 0.9), my + 18 * std::sin(a.angle + 0.9));
            }
            cairo_stroke(cr);
        }
        starPath(cr, cx, cy, 5, 11, 4, 0.3);
        setSource(cr, Color::white());
        cairo_fill(cr);
    });
    return baked(kIceCrack, std::move(img));
}

BakedSprite questSlot() {
    Surface img = render(132, 132, [](cairo_t* cr) {
        circle(cr, 66, 64, 58);
        setSource(cr, Color::hex(0xFFFDF7));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, ui::kCreamDeep);
        cairo_stroke(cr);
        circle(cr, 66, 64, 49);
        // The inner circle of the gradient is centred 8 px higher than the outer one, so the light
        // part sits towards the top and the dish looks hollow.
        setSource(cr, radial(66, 56, 20, 66, 64, 49, {{0.0, ui::kCream}, {1.0, ui::kCreamDeep}}));
        cairo_fill(cr);
    });
    return baked(kQuestSlot, shadowed(std::move(img), 3, 4));
}

BakedSprite questTick() {
    Surface img = render(60, 60, [](cairo_t* cr) {
        circle(cr, 30, 30, 25);
        setSource(cr, linear(0, 5, 0, 55, {{0.0, lighter(ui::kGreen, 0.2f)}, {1.0, ui::kGreenDeep}}));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setSource(cr, Color::white());
        cairo_stroke(cr);
        cairo_move_to(cr, 18, 31);
        cairo_line_to(cr, 26, 39);
        cairo_line_to(cr, 42, 22);
        cairo_set_line_width(cr, 7);
        // The tick takes its white from the outline above, since stroking clears the path but
        // keeps the source colour.
        cairo_stroke(cr);
    });
    return baked(kQuestTick, shadowed(std::move(img), 2, 2));
}

// ---- backgrounds --------------------------------------------------------------------------

// A small fixed sequence of numbers for placing the background's decorations.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : s_(seed) {}
    double next() {
        // The unsigned arithmetic wraps at 32 bits by design, so one seed gives the same sequence
        // on every platform.
        s_ = s_ * 1664525u + 1013904223u;
        // The low 8 bits are dropped, as they repeat soonest in a generator of this kind. The
        // remaining 24 bits divided by 2^24 give a value from 0 up to but not including 1. Seed 11
        // first yields about 0.240, which puts the first blob at x = 231 of 960.
        return static_cast<double>(s_ >> 8) / 16777216.0;
    }

private:
    uint32_t s_;
};

BakedSprite background(const char* name, Color top, Color bottom, Color petal, uint32_t seed) {
    const int w = 960, h = 540;
    Surface img = render(w, h, [&](cairo_t* cr) {
        setSource(cr, linear(0, 0, 0, h, {{0.0, top}, {1.0, bottom}}));
        cairo_paint(cr);
        // Every position and size below comes from this one sequence in the order of the calls, 42
        // numbers for the blobs and then 72 for the flowers. One call more or less, or a new loop
        // count, moves everything that follows it.
        Scatter rnd(seed);
        // Soft light blobs.
        for (int i = 0; i < 14; ++i) {
            double x = rnd.next() * w, y = rnd.next() * h, r = 30 + rnd.next() * 90;
            circle(cr, x, y, r);
            setSource(cr, radial(x, y, 0, x, y, r, {{0.0, Color(1, 1, 1, 0.32f)}, {1.0, Color(1, 1, 1, 0.f)}}));
            cairo_fill(cr);
        }
        // Faint flowers drifting across.
        for (int i = 0; i < 18; ++i) {
            double x = rnd.next() * w, y = rnd.next() * h, r = 10 + rnd.next() * 22, a = rnd.next() * M_PI;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            // Five round petals stand 72 degrees apart around the centre. Neighbours overlap
            // slightly, so they are gathered into one path and filled once; separate translucent
            // fills would show darker patches where they meet.
            for (int k = 0; k < 5; ++k) {
                double pa = k * 2 * M_PI / 5;
                ellipse(cr, 0.55 * r * std::sin(pa), -0.55 * r * std::cos(pa), 0.36 * r, 0.36 * r);
            }
            setSource(cr, withAlpha(petal, 0.22f));
            cairo_fill(cr);
            circle(cr, 0, 0, 0.25 * r);
            setSource(cr, withAlpha(Color::white(), 0.35f));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // A gentle vignette keeps the eye on the middle.
        cairo_rectangle(cr, 0, 0, w, h);
        // The centre is clear out to 189 px, and the dark tint grows from there to a radius of
        // about 595. The corners are only about 551 px away, so they get an alpha of about 0.16
        // rather than the full 0.18.
        setSource(cr, radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, w * 0.62,
                             {{0.0, Color(0, 0, 0, 0)}, {1.0, withAlpha(darker(bottom, 0.6f), 0.18f)}}));
        cairo_fill(cr);
    });
    BakedSprite s = baked(name, std::move(img));
    // The picture is drawn at 960 x 540 but declares twice that as its native size. Its content is
    // soft, so it bears the enlargement and needs only a quarter of the pixels.
    s.nativeW = 1920;
    s.nativeH = 1080;
    return s;
}

}  // namespace

// Every call draws all the sprites afresh and the caller owns the result. The helpers that take
// the list append to it themselves, three sprites for each button set; the others return a single
// sprite.
std::vector<BakedSprite> drawUiSprites() {
    std::vector<BakedSprite> out;
    out.push_back(panel());
    out.push_back(panelHeader());
    out.push_back(panelInset());
    buttonSet(out, {ui::kGreen, ui::kGreenDeep}, kButtonNormal, kButtonPressed, kButtonDisabled);
    buttonSet(out, {ui::kOrange, ui::kOrangeDeep}, kButtonAltNormal, kButtonAltPressed, kButtonAltDisabled);
    roundButtons(out);
    out.push_back(barTrack());
    out.push_back(barFill());
    out.push_back(badge());
    out.push_back(tileCard());
    out.push_back(tileFrame());
    out.push_back(tileCover());
    out.push_back(tileIce());
    drawIcons(out);
    out.push_back(vase());
    out.push_back(vaseWater());
    out.push_back(vaseGloss());
    out.push_back(cloud());
    out.push_back(cloudWater());
    out.push_back(raindrop());
    out.push_back(line());
    out.push_back(glow());
    out.push_back(spark());
    out.push_back(particle());
    out.push_back(burstStar());
    out.push_back(frost());
    out.push_back(iceShard());
    out.push_back(iceCrack());
    out.push_back(questSlot());
    out.push_back(questTick());
    // The last argument is the seed that fixes the layout of blobs and flowers, so the two
    // backgrounds differ in arrangement as well as in colour.
    out.push_back(background(kBackgroundBoard, Color::hex(0xBFE6F6), Color::hex(0xDDF1C8), Color::hex(0xFFFFFF), 11));
    out.push_back(background(kBackgroundMenu, Color::hex(0xFFD9E6), Color::hex(0xFFF1D2), Color::hex(0xFFFFFF), 23));
    return out;
}

}  // namespace posy::art
