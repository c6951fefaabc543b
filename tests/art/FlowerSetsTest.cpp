// Every picture set, read back from the baked sheets: its pictures are told apart at a glance in
// colour and in grey, and the colour sets are mainly their colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BakedAssets.h"
#include "art/SpriteNames.h"
#include "art/draw/Distinct.h"
#include "art/draw/FlowerArt.h"
#include "art/draw/Palette.h"

namespace posy::art {
namespace {

using testing::BakedAssets;

std::vector<Glance> glancesOf(const char* prefix) {
    std::vector<Glance> out;
    for (const Sprite* s : BakedAssets::get().index().set(prefix)) {
        BakedAssets::View v = BakedAssets::get().view(*s);
        if (v.data != nullptr) out.push_back(glanceOf(v.data, v.w, v.h, v.stride));
    }
    return out;
}

std::vector<FlowerSet> everySet() {
    std::vector<FlowerSet> sets(std::begin(kFlowerSets), std::end(kFlowerSets));
    sets.push_back(kIceFlowers);
    return sets;
}

TEST(FlowerSets, EveryPictureIsToldApartFromTheOthersOfItsSet) {
    ASSERT_TRUE(BakedAssets::get().ok()) << BakedAssets::get().error();
    for (const FlowerSet& set : everySet()) {
        std::vector<Glance> g = glancesOf(set.prefix);
        ASSERT_EQ(static_cast<int>(g.size()), set.count) << set.prefix;
        ClosestPair colour = closestPair(g, false), grey = closestPair(g, true);
        EXPECT_GE(colour.difference, kDistinctColour)
            << set.prefix << " " << colour.a << " and " << colour.b << " look alike in colour";
        EXPECT_GE(grey.difference, kDistinctGrey) << set.prefix << " " << grey.a << " and " << grey.b << " look alike in grey";
    }
}

// A picture as a phone shows it on a tile: shrunk to `side` pixels (an average of the pixels each
// one covers), premultiplied ARGB32 as the sheet holds it.
std::vector<uint8_t> shrunk(const BakedAssets::View& v, int side) {
    std::vector<uint8_t> out(static_cast<size_t>(side * side * 4));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int x0 = x * v.w / side, x1 = std::max(x0 + 1, (x + 1) * v.w / side);
            const int y0 = y * v.h / side, y1 = std::max(y0 + 1, (y + 1) * v.h / side);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int ch = 0; ch < 4; ++ch) sum[ch] += v.data[static_cast<std::ptrdiff_t>(sy) * v.stride + sx * 4 + ch];
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            for (int ch = 0; ch < 4; ++ch) out[static_cast<size_t>((y * side + x) * 4 + ch)] = static_cast<uint8_t>(sum[ch] / n + 0.5);
        }
    return out;
}

// At a phone's tile size, some 40 pixels, every set's pictures are still told apart, in colour and in
// grey.
TEST(FlowerSets, EveryPictureIsToldApartAtPhoneSize) {
    constexpr int kPhoneTile = 40;
    ASSERT_TRUE(BakedAssets::get().ok()) << BakedAssets::get().error();
    for (const FlowerSet& set : everySet()) {
        std::vector<Glance> g;
        for (const Sprite* s : BakedAssets::get().index().set(set.prefix)) {
            const std::vector<uint8_t> px = shrunk(BakedAssets::get().view(*s), kPhoneTile);
            g.push_back(glanceOf(px.data(), kPhoneTile, kPhoneTile, kPhoneTile * 4));
        }
        ASSERT_EQ(static_cast<int>(g.size()), set.count) << set.prefix;
        ClosestPair colour = closestPair(g, false), grey = closestPair(g, true);
        EXPECT_GE(colour.difference, kDistinctColour)
            << set.prefix << " " << colour.a << " and " << colour.b << " look alike in colour at 40 px: " << colour.difference;
        EXPECT_GE(grey.difference, kDistinctGrey)
            << set.prefix << " " << grey.a << " and " << grey.b << " look alike in grey at 40 px: " << grey.difference;
    }
}

// Across all sets, counting a picture as a new design only when it is told apart from every
// design counted before it.
TEST(FlowerSets, TheSetsHoldAtLeast160DesignsToldApart) {
    ASSERT_TRUE(BakedAssets::get().ok()) << BakedAssets::get().error();
    std::vector<Glance> all = glancesOf("flower");
    std::size_t pictures = 0;
    for (const FlowerSet& set : everySet()) pictures += static_cast<std::size_t>(set.count);
    ASSERT_EQ(all.size(), pictures);
    std::vector<const Glance*> designs;
    for (const Glance& g : all) {
        bool alike = false;
        for (const Glance* d : designs)
            if (glanceDifference(g, *d, false) < kDistinctColour) {
                alike = true;
                break;
            }
        if (!alike) designs.push_back(&g);
    }
    EXPECT_GE(designs.size(), 160u);
}

// The measure itself: it must see a copy as the same picture, a turned copy as nearly the same,
// and a picture against an empty tile or another shape as clearly different.
TEST(GlanceMeasure, SeesCopiesAsAlikeAndOtherPicturesAsDifferent) {
    auto draw = [](Petal p, int petals, Color c, float turn) {
        FlowerDesign d;
        d.petal = p;
        d.petals = petals;
        d.outer = d.inner = c;
        d.turn = turn;
        return renderFlower(d, 128);
    };
    auto glance = [](const Surface& s) {
        cairo_surface_flush(s.get());
        return glanceOf(cairo_image_surface_get_data(s.get()), 128, 128, cairo_image_surface_get_stride(s.get()));
    };
    const Color pink = Color::hex(0xFF86B1), blue = Color::hex(0x6FB3F6);
    const Glance base = glance(draw(Petal::Round, 5, pink, 0));
    const Glance empty = glance(newImage(128, 128));
    struct Case {
        const char* what;
        Glance other;
        float atLeast, atMost;
    };
    const Case cases[] = {
        {"the same picture", base, 0.f, 0.01f},
        {"the same flower turned", glance(draw(Petal::Round, 5, pink, 23)), 0.f, kDistinctColour / 2},
        {"an empty tile", empty, 3 * kDistinctColour, 255.f},
        {"another colour", glance(draw(Petal::Round, 5, blue, 0)), kDistinctColour, 255.f},
        {"another shape", glance(draw(Petal::Ray, 16, pink, 0)), kDistinctColour, 255.f},
    };
    for (const Case& c : cases) {
        float d = glanceDifference(base, c.other, false);
        EXPECT_GE(d, c.atLeast) << c.what;
        EXPECT_LE(d, c.atMost) << c.what;
    }
    // Grey sees no hue: a pink and a blue flower of one shape and similar lightness come close.
    EXPECT_LT(glanceDifference(base, cases[3].other, true), glanceDifference(base, cases[3].other, false));
    ClosestPair p = closestPair({base, empty, cases[1].other}, false);
    EXPECT_EQ(p.a, 0);
    EXPECT_EQ(p.b, 2);
}

// Each pixel of a flower is given to the nearest of the eight colour-set hues (leaves aside); a
// colour-set flower has more pixels of its own hue than of any other.
TEST(FlowerSets, ColourSetFlowersAreMainlyTheirColour) {
    ASSERT_TRUE(BakedAssets::get().ok()) << BakedAssets::get().error();
    auto dist = [](Color c, float r, float g, float b) { return (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b); };
    for (int set = 0; set < 8; ++set) {
        const char* prefix = kFlowerSets[2 + set].prefix;
        for (const Sprite* s : BakedAssets::get().index().set(prefix)) {
            BakedAssets::View v = BakedAssets::get().view(*s);
            ASSERT_NE(v.data, nullptr);
            int counts[9] = {};
            for (int y = 0; y < v.h; ++y)
                for (int x = 0; x < v.w; ++x) {
                    uint32_t p = reinterpret_cast<const uint32_t*>(v.data + y * v.stride)[x];
                    if ((p >> 24) < 250) continue;
                    float r = ((p >> 16) & 255) / 255.f, g = ((p >> 8) & 255) / 255.f, b = (p & 255) / 255.f;
                    int best = 8;
                    float bestD = std::min({dist(leafLight(), r, g, b), dist(leafDark(), r, g, b), dist(mix(leafLight(), leafDark(), 0.5f), r, g, b)});
                    for (int h = 0; h < 8; ++h)
                        for (const Color& tone : hue(static_cast<HueId>(h)).tone)
                            if (float d = dist(tone, r, g, b); d < bestD) {
                                bestD = d;
                                best = h;
                            }
                    ++counts[best];
                }
            for (int h = 0; h < 8; ++h) {
                if (h == set) continue;
                EXPECT_GT(counts[set], counts[h]) << s->name << " has more of " << kFlowerSets[2 + h].prefix;
            }
        }
    }
}

}  // namespace
}  // namespace posy::art
