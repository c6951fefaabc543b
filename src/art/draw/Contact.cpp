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
constexpr double kLabel = 18;
constexpr double kHeader = 44;
constexpr double kUiBox = 220;    // UI sprites are shown at native size, shrunk to fit this box

void text(cairo_t* cr, double x, double y, double size, const std::string& s, Color c, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    setSource(cr, c);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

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
    cairo_scale(cr, w / widthOf(img), h / heightOf(img));
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool wanted(const std::string& name, const std::string& only) { return only.empty() || name.rfind(only, 0) == 0; }

void toGrey(cairo_surface_t* s) {
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    const int w = widthOf(s), h = heightOf(s), stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = *reinterpret_cast<uint32_t*>(d + y * stride + x * 4);
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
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

Glance glanceOfSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    return glanceOf(cairo_image_surface_get_data(s), widthOf(s), heightOf(s), cairo_image_surface_get_stride(s));
}

}  // namespace

bool writeContactSheet(const std::string& path, const ContactOptions& options, std::string& error) {
    const int kPerRow = std::max(1, options.columns);
    std::vector<BakedSprite> all = drawAllSprites();
    std::map<std::string, const BakedSprite*> byName;
    for (const BakedSprite& s : all) byName[s.name] = &s;
    const BakedSprite* card = byName.count(kTileCard) ? byName[kTileCard] : nullptr;

    std::vector<FlowerSetSpan> spans;
    for (const FlowerSetSpan& s : flowerSpans())
        if (wanted(s.prefix, options.only) || options.only.rfind(s.prefix, 0) == 0) spans.push_back(s);
    std::vector<const BakedSprite*> ui;
    for (const BakedSprite& s : all)
        if (s.name.rfind("flower/", 0) != 0 && wanted(s.name, options.only)) ui.push_back(&s);

    // Layout: a block per set, then the UI sprites flowing in rows.
    const double width = 2 * kMargin + kPerRow * (kTile + 8);
    const double rowH = kTile + kLabel + 10;
    double height = kMargin;
    for (const FlowerSetSpan& s : spans) height += kHeader + std::ceil(s.count / static_cast<double>(kPerRow)) * rowH + 12;
    struct Box {
        const BakedSprite* s;
        double x, y, w, h;
    };
    std::vector<Box> boxes;
    {
        double x = kMargin, y = height + (ui.empty() ? 0 : kHeader), row = 0;
        for (const BakedSprite* s : ui) {
            double f = std::min(1.0, std::min(kUiBox / s->nativeW, kUiBox / s->nativeH));
            double w = s->nativeW * f, h = s->nativeH * f;
            double boxW = std::max(w, 150.0) + 16;
            if (x + boxW > width - kMargin) {
                x = kMargin;
                y += row + kLabel + 18;
                row = 0;
            }
            boxes.push_back({s, x + (boxW - 16 - w) / 2, y, w, h});
            x += boxW;
            row = std::max(row, h);
        }
        height = ui.empty() ? height + kMargin : y + row + kLabel + 18 + kMargin;
    }

    const double scale = options.scale > 0 ? options.scale : 1.0;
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
        for (int i = 0; i < s.count; ++i) glances.push_back(glanceOfSurface(all[s.first + i].image.get()));
        std::string head = s.prefix + "  (" + std::to_string(s.count) + ")   " + pairText("colour", closestPair(glances, false)) +
                           "   " + pairText("grey", closestPair(glances, true));
        text(cr, kMargin, y + 28, 22, head, ink, true);
        y += kHeader;
        for (int i = 0; i < s.count; ++i) {
            double x = kMargin + (i % kPerRow) * (kTile + 8);
            double ty = y + (i / kPerRow) * rowH;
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
        y += std::ceil(s.count / static_cast<double>(kPerRow)) * rowH + 12;
    }
    if (!boxes.empty()) text(cr, kMargin, y + 28, 22, "UI sprites (native size)", ink, true);
    for (const Box& b : boxes) {
        drawAt(cr, b.s->image.get(), b.x, b.y, b.w, b.h);
        centredText(cr, b.x + b.w / 2, b.y + b.h + 15, 12, b.s->name, ink);
    }
    if (options.grey) toGrey(page.get());
    cairo_surface_flush(page.get());
    if (cairo_surface_write_to_png(page.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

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
            for (int a = 0; a < s.count; ++a)
                for (int b = a + 1; b < s.count; ++b) all.push_back({glanceDifference(g[a], g[b], grey != 0), a, b});
            std::sort(all.begin(), all.end(), [](const P& x, const P& y) { return x.d < y.d; });
            out += s.prefix + (grey ? " grey  " : " colour");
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
