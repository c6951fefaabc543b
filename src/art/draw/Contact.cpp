/*
 * Draws pages for judging the art by eye and writes a text report of how alike the flowers of a
 * set are. Each entry point bakes the sprites afresh into a vector, then reaches them by index or
 * through pointers into it, so that vector must not change while a page is drawn. Pages are laid
 * out in canvas units, scaled once on the context, and filled by helpers that place a sprite
 * stretched, nine-sliced or at native size. The finished surface goes through one save step, which
 * also turns it grey on request. The figures for likeness come from reducing each picture to a
 * Glance and comparing these in pairs.
 */
#include "art/draw/Contact.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "art/SpriteNames.h"
#include "art/draw/Bake.h"
#include "art/draw/Distinct.h"
#include "art/draw/FlowerSets.h"
#include "art/draw/Palette.h"

namespace posy::art {
namespace {

constexpr double kMargin = 32;
constexpr double kTile = 104;     // card size on the page, as on the board
constexpr double kFlower = 96;    // flower size on the page
// Room under a picture for its number or name.
constexpr double kLabel = 18;
// Height kept free above each block for its heading.
constexpr double kHeader = 44;
constexpr double kUiBox = 220;    // UI sprites are shown at native size, shrunk to fit this box

// Here y is the baseline, so the letters stand above it.
void text(cairo_t* cr, double x, double y, double size, const std::string& s, Color c, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    setSource(cr, c);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Extents depend on the font set in the context, so face and size must be chosen before measuring,
// and must match what text() selects again. With a width of 40 and a bearing of 2, centring on 100
// starts at 78, and the ink runs from 80 to 120.
void centredText(cairo_t* cr, double cx, double y, double size, const std::string& s, Color c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    text(cr, cx - e.width / 2 - e.x_bearing, y, size, s, c);
}

void drawAt(cairo_t* cr, cairo_surface_t* img, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A 128 pixel flower drawn 96 wide is scaled by 0.75; the page's own scale multiplies on top
    // of that.
    cairo_scale(cr, w / widthOf(img), h / heightOf(img));
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source, which makes
    // a new one.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A nine-slice sprite stretched over (x, y, w, h) of the page, which is in canvas units.
void drawSliced(cairo_t* cr, const BakedSprite& s, double x, double y, double w, double h) {
    cairo_surface_t* img = s.image.get();
    const double iw = widthOf(img), ih = heightOf(img), k = 1.0 / kBakeScale;
    // Cut lines in sheet pixels. Image y runs downwards, so the top border comes first.
    const double sx[4] = {0, s.borderL, iw - s.borderR, iw}, sy[4] = {0, s.borderT, ih - s.borderB, ih};
    // Borders keep their native size whatever w and h are: 40 sheet pixels become 40 * 0.75 = 30
    // units. The middle column and row take up the rest.
    const double dx[4] = {x, x + s.borderL * k, x + w - s.borderR * k, x + w};
    const double dy[4] = {y, y + s.borderT * k, y + h - s.borderB * k, y + h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j], dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // A zero border makes an empty slice, which would divide by zero below. A target
            // smaller than its two borders leaves a middle of no or negative size, which is
            // skipped too.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            // The whole image is painted for each slice, so the clip is what keeps the
            // neighbouring slices out.
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dw / sw, dh / sh);
            cairo_set_source_surface(cr, img, -sx[i], -sy[j]);
            // Padding repeats the edge pixels, so that filtering at the image's rim does not blend
            // in transparency and leave faint seams.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
}

// A sprite at its native size centred on (cx, cy), optionally tinted, optionally only the lower
// `fill` part (an image filled from the bottom).
void drawNative(cairo_t* cr, const BakedSprite& s, double cx, double cy, double fill = 1.0, double scale = 1.0) {
    const double w = s.nativeW * scale, h = s.nativeH * scale;
    cairo_save(cr);
    // The picture is cut, not squashed: with h = 100 and fill = 0.55 the clip starts 45 units
    // below the top and is 55 high.
    cairo_rectangle(cr, cx - w / 2, cy - h / 2 + h * (1 - fill), w, h * fill);
    cairo_clip(cr);
    drawAt(cr, s.image.get(), cx - w / 2, cy - h / 2, w, h);
    cairo_restore(cr);
}

// Draws the text as a path so that it can be outlined as well as filled, centred by its ink as in
// centredText.
void label(cairo_t* cr, double cx, double y, double size, const std::string& s, Color c) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_width(cr, size * 0.16);
    setSource(cr, withAlpha(Color(0.2f, 0.35f, 0.15f), 0.6f));
    // Preserving keeps the path for the fill, which then covers the inner half of the stroke: at
    // size 30 the line is 4.8 wide and 2.4 of it stays visible.
    cairo_stroke_preserve(cr);
    setSource(cr, c);
    cairo_fill(cr);
}

// Draws what fn draws in colour c, as an image colour multiplies a white sprite.
template <typename Fn>
void tinted(cairo_t* cr, Color c, Fn fn) {
    // Redirects drawing on the same context to a temporary layer, so fn needs no other target.
    cairo_push_group(cr);
    fn();
    Pattern drawn(cairo_pop_group(cr));
    setSource(cr, c);
    // The mask uses just the layer's alpha and drops its colours, which matches multiplying by c
    // for white sprites but not for others.
    cairo_mask(cr, drawn.get());
}

// Space for drawMock below its heading; its panel ends 370 units down.
constexpr double kMockHeight = 420;

// The UI pieces put together roughly as the scenes will, to judge whether they fit.
void drawMock(cairo_t* cr, const std::map<std::string, const BakedSprite*>& by, const BakedSprite& flowerA,
              const BakedSprite& flowerB, double x0, double y0) {
    // at() throws when a name was not baked, so a sprite missing from the map ends the drawing
    // instead of leaving a gap.
    auto get = [&](const char* n) -> const BakedSprite& { return *by.at(n); };
    // A panel with its title ribbon and two buttons.
    drawSliced(cr, get(kPanel), x0, y0 + 30, 520, 340);
    // Later pieces cover earlier ones, so the ribbon has to follow the panel it sits on.
    drawSliced(cr, get(kPanelHeader), x0 + 90, y0, 340, 76);
    label(cr, x0 + 260, y0 + 48, 30, "Level 3", Color::white());
    drawSliced(cr, get(kPanelInset), x0 + 50, y0 + 100, 420, 110);
    for (int i = 0; i < 3; ++i) drawNative(cr, get(kIconStar), x0 + 170 + 90 * i, y0 + 155, 1.0, i == 1 ? 1.2 : 0.95);
    drawSliced(cr, get(kButtonNormal), x0 + 40, y0 + 240, 240, 92);
    label(cr, x0 + 175, y0 + 296, 30, "Next", Color::white());
    drawNative(cr, get(kIconPlay), x0 + 88, y0 + 283, 1.0, 0.6);
    drawSliced(cr, get(kButtonAltNormal), x0 + 300, y0 + 240, 180, 92);
    drawNative(cr, get(kIconVideo), x0 + 350, y0 + 283, 1.0, 0.6);
    label(cr, x0 + 420, y0 + 296, 30, "x2", Color::white());
    // Round buttons with their icons, and a count badge.
    const char* icons[] = {kIconMenu, kIconSoundOn, kIconHint, kIconHammer, kIconSkip};
    for (int i = 0; i < 5; ++i) {
        double cx = x0 + 600 + 100 * i, cy = y0 + 60;
        drawNative(cr, get(i == 4 ? kRoundButtonPressed : kRoundButtonNormal), cx, cy);
        // The icon sits 4 units above the button's centre, on the pressed one as well.
        drawNative(cr, get(icons[i]), cx, cy - 4, 1.0, 0.85);
    }
    drawNative(cr, get(kBadge), x0 + 830, y0 + 26);
    label(cr, x0 + 830, y0 + 33, 18, "3", Color::white());
    // Tiles: plain, selected, frozen, covered; a line between two of them with its glow.
    const double ty = y0 + 250;
    for (int i = 0; i < 4; ++i) {
        // Centres fall at 620, 738, 856 and 974 from x0; the frame, ice and cover below repeat the
        // last three by hand, so the numbers must change together.
        double cx = x0 + 620 + 118 * i;
        drawNative(cr, get(kTileCard), cx, ty);
        // Pictures alternate, so the first and third tiles show the same flower.
        drawNative(cr, i % 2 ? flowerB : flowerA, cx, ty - 3);
    }
    // The frame and the line are white; the game tints them.
    tinted(cr, Color::hex(0xFFC21A), [&] { drawNative(cr, get(kTileFrame), x0 + 738, ty); });
    drawNative(cr, get(kTileIce), x0 + 856, ty);
    drawNative(cr, get(kTileCover), x0 + 974, ty);
    // Starts at 620 and is 236 long, so it ends at 856 and joins the centres of the two tiles with
    // flowerA.
    tinted(cr, Color::hex(0xFFB300), [&] { drawSliced(cr, get(kLine), x0 + 620, ty + 72, 236, 22); });
    drawNative(cr, get(kGlow), x0 + 760, ty + 83, 1.0, 0.8);
    // The vase a little more than half full, the cloud with some water.
    const BakedSprite& vase = get(kVase);
    const double vx = x0 + 1170, vy = y0 + 200;
    drawNative(cr, vase, vx, vy);
    // Water goes between the vase and its gloss, and the three share one centre so that they line
    // up.
    drawNative(cr, get(kVaseWater), vx, vy, 0.55);
    drawNative(cr, get(kVaseGloss), vx, vy);
    label(cr, vx, vy + 30, 34, "42", Color::white());
    drawNative(cr, get(kCloud), x0 + 1390, y0 + 110);
    drawNative(cr, get(kCloudWater), x0 + 1390, y0 + 110, 0.4);
    for (int i = 0; i < 3; ++i) drawNative(cr, get(kRaindrop), x0 + 1350 + 40 * i, y0 + 200 + 18 * (i % 2));
    drawSliced(cr, get(kBarTrack), x0 + 1300, y0 + 260, 220, 36);
    drawSliced(cr, get(kBarFill), x0 + 1303, y0 + 262, 150, 32);
    drawNative(cr, get(kQuestSlot), x0 + 1620, y0 + 100);
    drawNative(cr, flowerA, x0 + 1620, y0 + 98, 1.0, 0.8);
    drawNative(cr, get(kQuestTick), x0 + 1655, y0 + 135);
    drawNative(cr, get(kQuestSlot), x0 + 1620, y0 + 240);
    drawNative(cr, flowerB, x0 + 1620, y0 + 238, 1.0, 0.8);
    drawNative(cr, get(kIconArrow), x0 + 620, ty - 88, 1.0, 0.8);
    drawNative(cr, get(kIconCross), x0 + 738, ty, 1.0, 0.8);
}

// An empty filter takes everything. Searching backwards from position 0 can match only at the
// start, which makes this a prefix test.
bool wanted(const std::string& name, const std::string& only) { return only.empty() || name.rfind(only, 0) == 0; }

// Expects ARGB32, read as whole 32-bit words so that the shifts hold on either byte order.
void toGrey(cairo_surface_t* s) {
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    const int w = widthOf(s), h = heightOf(s), stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = *reinterpret_cast<uint32_t*>(d + y * stride + x * 4);
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 1000, so the grey never exceeds the largest channel and stays
            // valid as premultiplied colour. 200, 100, 50 gives (124200 + 500) / 1000 = 124.
            uint32_t l = (299 * r + 587 * g + 114 * b + 500) / 1000;
            p = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    cairo_surface_mark_dirty(s);
}

std::string pairText(const char* what, const ClosestPair& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s closest %02d-%02d: %.1f", what, p.a, p.b, static_cast<double>(p.difference));
    return buf;
}

// Flushing first makes sure that pending drawing has reached the pixels that glanceOf reads.
Glance glanceOfSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    return glanceOf(cairo_image_surface_get_data(s), widthOf(s), heightOf(s), cairo_image_surface_get_stride(s));
}

// Writes a finished page as a PNG, in grey when asked.
bool savePage(cairo_surface_t* page, const std::string& path, bool grey, std::string& error) {
    if (grey) toGrey(page);
    cairo_surface_flush(page);
    // A surface that could not be created also fails here, with the same message as an unwritable
    // path.
    if (cairo_surface_write_to_png(page, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// Works out the whole layout before drawing, because the surface needs its final height when it is
// created. The drawing pass then walks down with the same steps, so a change to a size in one pass
// must be made in the other.
bool writeContactSheet(const std::string& path, const ContactOptions& options, std::string& error) {
    // At least one column, since the row counts divide by this.
    const int kPerRow = std::max(1, options.columns);
    std::vector<BakedSprite> all = drawAllSprites();
    std::map<std::string, const BakedSprite*> byName;
    for (const BakedSprite& s : all) byName[s.name] = &s;
    const BakedSprite* card = byName.count(kTileCard) ? byName[kTileCard] : nullptr;

    std::vector<FlowerSetSpan> spans;
    // A set is taken when either name begins with the other: a short filter takes the sets under
    // it, and a longer one, down to a single picture, still brings in its whole set.
    for (const FlowerSetSpan& s : flowerSpans())
        if (wanted(s.prefix, options.only) || options.only.rfind(s.prefix, 0) == 0) spans.push_back(s);
    std::vector<const BakedSprite*> ui;
    // Flowers are left out here because they have their own blocks.
    for (const BakedSprite& s : all)
        if (s.name.rfind("flower/", 0) != 0 && wanted(s.name, options.only)) ui.push_back(&s);

    // Layout: a block per set, then the UI sprites flowing in rows.
    const double width = 2 * kMargin + kPerRow * (kTile + 8);
    const double rowH = kTile + kLabel + 10;
    double height = kMargin;
    // A set of 45 in 20 columns takes three rows of 132, and with heading and gap adds 44 + 396 +
    // 12 = 452.
    for (const FlowerSetSpan& s : spans) height += kHeader + std::ceil(s.count / static_cast<double>(kPerRow)) * rowH + 12;
    struct Box {
        const BakedSprite* s;
        double x, y, w, h;
    };
    std::vector<Box> boxes;
    {
        double x = kMargin, y = height + (ui.empty() ? 0 : kHeader), row = 0;
        for (const BakedSprite* s : ui) {
            // Shrinks but never enlarges: a sprite of 440 x 110 gets min(1, 0.5, 2) = 0.5 and is
            // shown at 220 x 55.
            double f = std::min(1.0, std::min(kUiBox / s->nativeW, kUiBox / s->nativeH));
            double w = s->nativeW * f, h = s->nativeH * f;
            // Narrow sprites still get 150 units, which leaves room for the name printed
            // underneath.
            double boxW = std::max(w, 150.0) + 16;
            // Starts a new row below the tallest sprite of the last one, which row keeps track of.
            if (x + boxW > width - kMargin) {
                x = kMargin;
                y += row + kLabel + 18;
                row = 0;
            }
            // Centres the sprite in its box without the 16 unit gap: a width of 60 is moved in by
            // 45.
            boxes.push_back({s, x + (boxW - 16 - w) / 2, y, w, h});
            x += boxW;
            row = std::max(row, h);
        }
        // The last row has not been added to y yet, so its height and label are counted here.
        height = ui.empty() ? height + kMargin : y + row + kLabel + 18 + kMargin;
    }
    // The mock needs UI sprites and flowers together and is shown only for the full page or for
    // exactly "ui/".
    const bool mock = options.only.empty() || options.only == "ui/";
    const double mockY = height;
    if (mock) height += kHeader + kMockHeight;

    const double scale = options.scale > 0 ? options.scale : 1.0;
    // Rounding up keeps a fractional last row or column on the page.
    Surface page = newImage(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));
    Context ctx = newContext(page.get());
    cairo_t* cr = ctx.get();
    cairo_scale(cr, scale, scale);
    setSource(cr, linear(0, 0, 0, height, {{0.0, Color::hex(0xBFE6F5)}, {1.0, Color::hex(0xE5F4DA)}}));
    cairo_paint(cr);

    const Color ink = ui::kInk;
    double y = kMargin;
    for (const FlowerSetSpan& s : spans) {
        std::vector<Glance> glances;
        // Spans index straight into the baked list, so drawAllSprites must put the flowers first
        // and in the order flowerSpans counts them.
        for (int i = 0; i < s.count; ++i) glances.push_back(glanceOfSurface(all[s.first + i].image.get()));
        std::string head = s.prefix + "  (" + std::to_string(s.count) + ")   " + pairText("colour", closestPair(glances, false)) +
                           "   " + pairText("grey", closestPair(glances, true));
        text(cr, kMargin, y + 28, 22, head, ink, true);
        y += kHeader;
        for (int i = 0; i < s.count; ++i) {
            double x = kMargin + (i % kPerRow) * (kTile + 8);
            double ty = y + (i / kPerRow) * rowH;
            // Without a baked card the tile is a plain rounded square in the ground colour that
            // the glances are also measured on.
            if (card != nullptr) drawAt(cr, card->image.get(), x, ty, kTile, kTile);
            else {
                roundedRect(cr, x, ty, kTile, kTile, 14);
                setSource(cr, glanceGround());
                cairo_fill(cr);
            }
            drawAt(cr, all[s.first + i].image.get(), x + (kTile - kFlower) / 2, ty + (kTile - kFlower) / 2, kFlower, kFlower);
            char num[16];
            std::snprintf(num, sizeof num, "%02d", i);
            centredText(cr, x + kTile / 2, ty + kTile + 15, 13, num, ink);
        }
        // Must add up to the same step as the height sum above, or later blocks would drift from
        // their places.
        y += std::ceil(s.count / static_cast<double>(kPerRow)) * rowH + 12;
    }
    // By now y equals the height at which the boxes were laid out, so this heading falls in the
    // strip left free above them.
    if (!boxes.empty()) text(cr, kMargin, y + 28, 22, "UI sprites (native size)", ink, true);
    for (const Box& b : boxes) {
        drawAt(cr, b.s->image.get(), b.x, b.y, b.w, b.h);
        centredText(cr, b.x + b.w / 2, b.y + b.h + 15, 12, b.s->name, ink);
    }
    if (mock) {
        text(cr, kMargin, mockY + 28, 22, "Together", ink, true);
        drawMock(cr, byName, all[0], all[5], kMargin, mockY + kHeader);
    }
    return savePage(page.get(), path, options.grey, error);
}

// Places one set's pictures on a board with fixed numbers in 1920 x 1080 units. Missing UI sprites
// throw through at(), while an unknown set returns false with a message.
bool writeBoardPreview(const std::string& path, const ContactOptions& options, std::string& error) {
    std::vector<BakedSprite> all = drawAllSprites();
    std::map<std::string, const BakedSprite*> by;
    for (const BakedSprite& s : all) by[s.name] = &s;
    // The slash is added in the match below, so the set is named without one; it keeps a set from
    // also matching another whose name merely starts the same way.
    const std::string prefix = options.only.empty() ? kFlowerSets[0].prefix : options.only;
    std::vector<const BakedSprite*> set;
    for (const BakedSprite& s : all)
        if (s.name.rfind(prefix + "/", 0) == 0) set.push_back(&s);
    // Has to come before the drawing, which takes a remainder by the size of the set.
    if (set.empty()) {
        error = "no flower set " + prefix;
        return false;
    }
    const double scale = options.scale > 0 ? options.scale : 1.0;
    Surface page = newImage(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale));
    Context ctx = newContext(page.get());
    cairo_t* cr = ctx.get();
    cairo_scale(cr, scale, scale);
    drawAt(cr, by.at(kBackgroundBoard)->image.get(), 0, 0, 1920, 1080);
    // The 1500 x 800 board starts at 960 - 750 + 90 = 300 and 540 - 400 + 20 = 160, leaving the
    // left side to the vase and cloud.
    const double tile = 100, left = 1920 / 2.0 - 7.5 * tile + 90, top = 1080 / 2.0 - 4 * tile + 20;
    drawSliced(cr, *by.at(kPanelInset), left - 22, top - 22, 15 * tile + 44, 8 * tile + 44);
    // Pairs laid out in a fixed scatter; a few cells already cleared.
    uint32_t seed = 7;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 15; ++c) {
            // Unsigned overflow wraps by definition, so the fixed seed yields the same board on
            // each run.
            seed = seed * 1664525u + 1013904223u;
            // The top byte is a multiple of 9 for 29 of its 256 values, so about one cell in nine
            // stays empty.
            if ((seed >> 24) % 9 == 0) continue;
            const double x = left + c * tile, y = top + r * tile;
            // Cards are 108 wide on a step of 100, so neighbours overlap by 8.
            drawAt(cr, by.at(kTileCard)->image.get(), x - 4, y - 4, tile + 8, tile + 8);
            // The lowest eight bits are skipped, as they repeat with short periods in this kind of
            // generator. The picture is 88 wide and sits 2 units above the cell's centre.
            drawAt(cr, set[(seed >> 8) % set.size()]->image.get(), x + 6, y + 4, tile - 12, tile - 12);
        }
    drawNative(cr, *by.at(kVase), 150, 560);
    drawNative(cr, *by.at(kVaseWater), 150, 560, 0.62);
    drawNative(cr, *by.at(kVaseGloss), 150, 560);
    label(cr, 150, 600, 40, "47", Color::white());
    drawNative(cr, *by.at(kCloud), 150, 240, 1.0, 0.8);
    drawNative(cr, *by.at(kCloudWater), 150, 240, 0.3, 0.8);
    const char* icons[] = {kIconMenu, kIconSoundOn, kIconHint};
    for (int i = 0; i < 3; ++i) {
        drawNative(cr, *by.at(kRoundButtonNormal), 1820, 120 + 130.0 * i);
        drawNative(cr, *by.at(icons[i]), 1820, 116 + 130.0 * i, 1.0, 0.85);
    }
    return savePage(page.get(), path, options.grey, error);
}

// Gives two lines per set, colour then grey, with the most alike pairs first. Only pictures of the
// same set are compared.
std::string distinctnessReport(int pairs) {
    std::vector<BakedSprite> flowers = drawFlowers();
    std::string out;
    for (const FlowerSetSpan& s : flowerSpans()) {
        std::vector<Glance> g;
        for (int i = 0; i < s.count; ++i) g.push_back(glanceOfSurface(flowers[s.first + i].image.get()));
        for (int grey = 0; grey < 2; ++grey) {
            struct P {
                float d;
                int a, b;
            };
            std::vector<P> all;
            // Starting at a + 1 takes each pair once and no picture with itself: 45 pictures make
            // 990 pairs.
            for (int a = 0; a < s.count; ++a)
                for (int b = a + 1; b < s.count; ++b) all.push_back({glanceDifference(g[a], g[b], grey != 0), a, b});
            std::sort(all.begin(), all.end(), [](const P& x, const P& y) { return x.d < y.d; });
            out += s.prefix + (grey ? " grey  " : " colour");
            // A set with fewer pairs than asked for lists what it has; with none, the line holds
            // just its heading.
            for (int k = 0; k < pairs && k < static_cast<int>(all.size()); ++k) {
                char buf[48];
                std::snprintf(buf, sizeof buf, "  %02d-%02d %.1f", all[k].a, all[k].b, static_cast<double>(all[k].d));
                out += buf;
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace posy::art
