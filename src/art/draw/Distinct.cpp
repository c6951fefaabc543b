/*
 * Measures how alike two pictures look at a glance by shrinking each to a coarse grid of averaged
 * colours and greys. A picture is laid over the card colour and sampled once for each of several
 * rotations, so turned copies can be recognised as alike. Comparing two glances then takes the
 * rotation that fits best, and the search over a set keeps the pair with the smallest result.
 */
#include "art/draw/Distinct.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/draw/Palette.h"

namespace posy::art {

Color glanceGround() { return ui::kCream; }

namespace {

struct Rgb {
    float r, g, b;
};

// Bilinear sample of the picture over the ground colour, outside the picture the ground.
Rgb sample(const uint8_t* data, int w, int h, int stride, double x, double y, Rgb ground) {
    auto px = [&](int ix, int iy) -> Rgb {
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) return ground;
        // Pixels are premultiplied, so the ground is added by its uncovered share without scaling
        // the picture's colour again.
        uint32_t p = *reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(iy) * stride + ix * 4);
        float a = static_cast<float>(p >> 24) / 255.f;
        return {static_cast<float>((p >> 16) & 255) + (1 - a) * ground.r, static_cast<float>((p >> 8) & 255) + (1 - a) * ground.g,
                static_cast<float>(p & 255) + (1 - a) * ground.b};
    };
    // Pixel centres lie at halves: x = 0.5 becomes 0 and reads the first pixel unmixed.
    x -= 0.5;
    y -= 0.5;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
    Rgb a = px(x0, y0), b = px(x0 + 1, y0), c = px(x0, y0 + 1), d = px(x0 + 1, y0 + 1);
    auto lerp = [](float u, float v, float t) { return u + (v - u) * t; };
    return {lerp(lerp(a.r, b.r, fx), lerp(c.r, d.r, fx), fy), lerp(lerp(a.g, b.g, fx), lerp(c.g, d.g, fx), fy),
            lerp(lerp(a.b, b.b, fx), lerp(c.b, d.b, fx), fy)};
}

}  // namespace

Glance glanceOf(const uint8_t* data, int w, int h, int stride) {
    Glance g{};
    const Color gc = glanceGround();
    const Rgb ground{gc.r * 255.f, gc.g * 255.f, gc.b * 255.f};
    const int sub = 3;  // samples per cell and axis
    const double cx = w * 0.5, cy = h * 0.5;
    const double cellW = static_cast<double>(w) / kGlanceCells, cellH = static_cast<double>(h) / kGlanceCells;
    for (int t = 0; t < kGlanceTurns; ++t) {
        const double a = 2 * M_PI * t / kGlanceTurns, ca = std::cos(a), sa = std::sin(a);
        for (int cyI = 0; cyI < kGlanceCells; ++cyI)
            for (int cxI = 0; cxI < kGlanceCells; ++cxI) {
                Rgb sum{0, 0, 0};
                for (int sy = 0; sy < sub; ++sy)
                    for (int sx = 0; sx < sub; ++sx) {
                        // Three samples per axis fall at 1/6, 1/2 and 5/6 of the cell, measured
                        // from the picture's centre so that they can be turned about it.
                        double ux = (cxI + (sx + 0.5) / sub) * cellW - cx, uy = (cyI + (sy + 0.5) / sub) * cellH - cy;
                        // Turned corners may land outside the picture, where sample returns the
                        // ground.
                        Rgb s = sample(data, w, h, stride, cx + ca * ux - sa * uy, cy + sa * ux + ca * uy, ground);
                        sum.r += s.r;
                        sum.g += s.g;
                        sum.b += s.b;
                    }
                const float n = static_cast<float>(sub * sub);
                const int cell = cyI * kGlanceCells + cxI;
                g.rgb[t][cell * 3] = sum.r / n;
                g.rgb[t][cell * 3 + 1] = sum.g / n;
                g.rgb[t][cell * 3 + 2] = sum.b / n;
                // Uses the same weights as luma, here on sums in the 0 to 255 range.
                g.grey[t][cell] = (0.299f * sum.r + 0.587f * sum.g + 0.114f * sum.b) / n;
            }
    }
    return g;
}

// Returns the mean absolute difference per value, from 0 for equal grids up to 255. Only b is
// turned while a stays at turn 0, since just their relative rotation matters.
float glanceDifference(const Glance& a, const Glance& b, bool grey) {
    float best = std::numeric_limits<float>::max();
    const int n = grey ? kGlanceCells * kGlanceCells : kGlanceCells * kGlanceCells * 3;
    const float* pa = grey ? a.grey[0] : a.rgb[0];
    for (int t = 0; t < kGlanceTurns; ++t) {
        const float* pb = grey ? b.grey[t] : b.rgb[t];
        float sum = 0;
        for (int i = 0; i < n; ++i) sum += std::fabs(pa[i] - pb[i]);
        // Keeping the smallest makes a picture and its turned copy score low, however they are
        // presented.
        best = std::min(best, sum / static_cast<float>(n));
    }
    return best;
}

// Tries each pair once, and on a tie the earlier pair stays. With fewer than two pictures the
// difference remains the largest float.
ClosestPair closestPair(const std::vector<Glance>& set, bool grey) {
    ClosestPair best;
    best.difference = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < set.size(); ++i)
        for (std::size_t j = i + 1; j < set.size(); ++j) {
            float d = glanceDifference(set[i], set[j], grey);
            if (d < best.difference) best = {static_cast<int>(i), static_cast<int>(j), d};
        }
    return best;
}

}  // namespace posy::art
