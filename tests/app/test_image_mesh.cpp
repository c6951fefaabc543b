// The triangles of images: plain, sprite coordinates, nine-slice borders, fills and kept aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/ImageMesh.h"

namespace posy::sdl {
namespace {

ImageShape shape(Rect r) {
    ImageShape s;
    s.rect = r;
    return s;
}

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds bounds(const Mesh& m) {
    Bounds b;
    for (const MeshVertex& v : m.verts) {
        b.x0 = std::min(b.x0, v.pos.x);
        b.y0 = std::min(b.y0, v.pos.y);
        b.x1 = std::max(b.x1, v.pos.x);
        b.y1 = std::max(b.y1, v.pos.y);
    }
    return b;
}

// The texture coordinate at a node-space point of the mesh, from the triangle that holds it.
bool uvAt(const Mesh& m, Vec2 p, Vec2& uv) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.verts[m.indices[i]];
        const MeshVertex& b = m.verts[m.indices[i + 1]];
        const MeshVertex& c = m.verts[m.indices[i + 2]];
        const float d = (b.pos.y - c.pos.y) * (a.pos.x - c.pos.x) + (c.pos.x - b.pos.x) * (a.pos.y - c.pos.y);
        if (std::fabs(d) < 1e-9f) continue;
        const float l1 = ((b.pos.y - c.pos.y) * (p.x - c.pos.x) + (c.pos.x - b.pos.x) * (p.y - c.pos.y)) / d;
        const float l2 = ((c.pos.y - a.pos.y) * (p.x - c.pos.x) + (a.pos.x - c.pos.x) * (p.y - c.pos.y)) / d;
        const float l3 = 1.f - l1 - l2;
        if (l1 < -1e-4f || l2 < -1e-4f || l3 < -1e-4f) continue;
        uv = {a.uv.x * l1 + b.uv.x * l2 + c.uv.x * l3, a.uv.y * l1 + b.uv.y * l2 + c.uv.y * l3};
        return true;
    }
    return false;
}

struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;  // of a 200 x 100 rectangle
    Vec2 inside;         // a point that must be covered (node space, rect from (0,0))
    Vec2 outside;        // a point that must not be
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    ImageShape s = shape({0.f, 0.f, 200.f, 100.f});
    s.fill = c.method;
    s.fillOrigin = c.origin;
    s.fillClockwise = c.clockwise;
    s.fillAmount = c.amount;
    const Mesh m = imageMesh(s);
    EXPECT_NEAR(m.area(), c.expectedArea, 0.5f);
    // Only a partial radial fill is a fan; everything else is drawn as whole quads.
    const bool fan = c.method == FillMethod::Radial360 && c.amount > 0.f && c.amount < 1.f;
    EXPECT_EQ(m.quads, !fan);
    if (m.quads) {
        EXPECT_EQ(m.verts.size() % 4, 0u);
    }
    Vec2 uv;
    if (c.expectedArea > 0.f) {
        EXPECT_TRUE(uvAt(m, c.inside, uv)) << c.what;
    }
    EXPECT_FALSE(uvAt(m, c.outside, uv)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"whole", FillMethod::None, 0, true, 0.3f, 20000.f, {199.f, 99.f}, {201.f, 50.f}},
        FillCase{"from the left", FillMethod::Horizontal, 0, true, 0.25f, 5000.f, {40.f, 50.f}, {60.f, 50.f}},
        FillCase{"from the right", FillMethod::Horizontal, 1, true, 0.25f, 5000.f, {160.f, 50.f}, {140.f, 50.f}},
        FillCase{"from the bottom", FillMethod::Vertical, 0, true, 0.5f, 10000.f, {100.f, 40.f}, {100.f, 60.f}},
        FillCase{"from the top", FillMethod::Vertical, 1, true, 0.3f, 6000.f, {100.f, 80.f}, {100.f, 60.f}},
        FillCase{"amount above one is whole", FillMethod::Horizontal, 0, true, 1.5f, 20000.f, {199.f, 50.f}, {201.f, 50.f}},
        // Radial from the bottom, clockwise: a quarter turn sweeps the bottom-left quarter.
        FillCase{"radial quarter clockwise", FillMethod::Radial360, 0, true, 0.25f, 5000.f, {50.f, 25.f}, {150.f, 25.f}},
        FillCase{"radial quarter anticlockwise", FillMethod::Radial360, 0, false, 0.25f, 5000.f, {150.f, 25.f}, {50.f, 25.f}},
        FillCase{"radial half from the top", FillMethod::Radial360, 2, true, 0.5f, 10000.f, {150.f, 50.f}, {50.f, 50.f}},
        FillCase{"radial half from the left", FillMethod::Radial360, 3, true, 0.5f, 10000.f, {100.f, 80.f}, {100.f, 20.f}},
        FillCase{"radial three quarters from the right", FillMethod::Radial360, 1, true, 0.75f, 15000.f, {50.f, 80.f},
                 {150.f, 80.f}},
        FillCase{"radial eighth: a corner triangle", FillMethod::Radial360, 0, true, 0.125f, 2500.f, {60.f, 10.f}, {20.f, 40.f}},
        FillCase{"radial empty", FillMethod::Radial360, 0, true, 0.f, 0.f, {100.f, 50.f}, {10.f, 10.f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ImageMeshSprite, MapsTheSheetRectangleUpright) {
    Sprite sp;
    sp.x = 64;
    sp.y = 32;
    sp.w = 64;
    sp.h = 32;
    sp.nativeSize = {64.f, 32.f};
    ImageShape s = shape({-32.f, -16.f, 64.f, 32.f});
    s.sprite = &sp;
    s.sheetW = 256;
    s.sheetH = 128;
    const Mesh m = imageMesh(s);
    Vec2 uv;
    ASSERT_TRUE(uvAt(m, {-32.f, 16.f}, uv));  // top-left corner of the node: sheet (64, 32)
    EXPECT_NEAR(uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.25f, 1e-5f);
    ASSERT_TRUE(uvAt(m, {32.f, -16.f}, uv));  // bottom-right: sheet (128, 64)
    EXPECT_NEAR(uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.5f, 1e-5f);
    // A fill from the left takes the left part of the picture, not a squeezed whole.
    s.fill = FillMethod::Horizontal;
    s.fillAmount = 0.5f;
    const Mesh half = imageMesh(s);
    ASSERT_TRUE(uvAt(half, {0.f, 16.f}, uv));
    EXPECT_NEAR(uv.x, 0.375f, 1e-5f);
}

TEST(ImageMeshNineSlice, KeepsBordersAndStretchesTheMiddle) {
    Sprite sp;
    sp.w = 40;
    sp.h = 40;
    sp.nativeSize = {20.f, 20.f};  // sheet drawn at twice the canvas resolution
    sp.borderL = sp.borderR = sp.borderB = sp.borderT = 10.f;  // 5 canvas units each
    ImageShape s = shape({0.f, 0.f, 300.f, 100.f});
    s.sprite = &sp;
    s.sheetW = 40;
    s.sheetH = 40;
    const Mesh m = imageMesh(s);
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.area(), 300.f * 100.f, 0.5f);
    Vec2 uv;
    // 5 units in from the left edge is where the border ends: sheet x 10 of 40.
    ASSERT_TRUE(uvAt(m, {5.f, 50.f}, uv));
    EXPECT_NEAR(uv.x, 0.25f, 1e-5f);
    ASSERT_TRUE(uvAt(m, {295.f, 50.f}, uv));
    EXPECT_NEAR(uv.x, 0.75f, 1e-5f);
    ASSERT_TRUE(uvAt(m, {150.f, 97.5f}, uv));  // half way through the top border
    EXPECT_NEAR(uv.y, 0.125f, 1e-5f);
    // Smaller than its borders: they shrink together and still meet in the middle.
    s.rect = {0.f, 0.f, 6.f, 6.f};
    const Mesh tiny = imageMesh(s);
    EXPECT_NEAR(tiny.area(), 36.f, 1e-3f);
    ASSERT_TRUE(uvAt(tiny, {3.f, 3.f}, uv));
    EXPECT_NEAR(uv.x, 0.25f, 1e-4f);
    // A filled sliced sprite is filled, not sliced.
    s.rect = {0.f, 0.f, 300.f, 100.f};
    s.fill = FillMethod::Horizontal;
    s.fillAmount = 0.5f;
    EXPECT_EQ(imageMesh(s).indices.size(), 6u);
}

TEST(ImageMeshAspect, ShrinksAboutThePivot) {
    Sprite sp;
    sp.w = 100;
    sp.h = 50;
    ImageShape s = shape({0.f, 0.f, 100.f, 100.f});
    s.sprite = &sp;
    s.sheetW = 100;
    s.sheetH = 50;
    s.preserveAspect = true;
    s.pivot = {0.5f, 0.f};
    Bounds b = bounds(imageMesh(s));
    EXPECT_FLOAT_EQ(b.y0, 0.f);  // a pivot at the bottom keeps the bottom edge
    EXPECT_FLOAT_EQ(b.y1, 50.f);
    EXPECT_FLOAT_EQ(b.x1 - b.x0, 100.f);
    s.pivot = {0.5f, 0.5f};
    b = bounds(imageMesh(s));
    EXPECT_FLOAT_EQ(b.y0, 25.f);
    EXPECT_FLOAT_EQ(b.y1, 75.f);
    s.rect = {0.f, 0.f, 300.f, 50.f};  // too wide: the width shrinks instead
    b = bounds(imageMesh(s));
    EXPECT_FLOAT_EQ(b.x0, 100.f);
    EXPECT_FLOAT_EQ(b.x1, 200.f);
    s.preserveAspect = false;
    b = bounds(imageMesh(s));
    EXPECT_FLOAT_EQ(b.x1 - b.x0, 300.f);
}

}  // namespace
}  // namespace posy::sdl
