// Quads that stay rectangles on the output become texture copies with a turn and a mirror.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/sdl/Geometry.h"

namespace posy::sdl {
namespace {

// Runs a table of transforms through quadVertices and then planCopy, which learns of the transform
// only through the four vertices. Each row gives the copy expected: a rectangle before turning, an
// angle and a vertical mirror. Rows with copies false expect a refusal, and their remaining fields
// are never compared.
struct PlanCase {
    const char* what;
    Affine toOutput;  // node space (a 100 x 50 quad from the origin) to output pixels
    UV uv;
    bool copies;
    SDL_FRect dst;
    double angle;
    bool flipV;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class CopyPlanCases : public ::testing::TestWithParam<PlanCase> {};

TEST_P(CopyPlanCases, TurnsAndMirrorsLikeTheQuad) {
    const PlanCase& c = GetParam();
    SDL_Vertex v[4];
    quadVertices(Quad{{0.f, 0.f}, {100.f, 50.f}}, c.toOutput, c.uv, SDL_Color{255, 255, 255, 255}, v);
    CopyPlan plan;
    ASSERT_EQ(planCopy(v, plan), c.copies);
    if (!c.copies) return;
    EXPECT_NEAR(plan.dst.x, c.dst.x, 1e-3f);
    EXPECT_NEAR(plan.dst.y, c.dst.y, 1e-3f);
    EXPECT_NEAR(plan.dst.w, c.dst.w, 1e-3f);
    EXPECT_NEAR(plan.dst.h, c.dst.h, 1e-3f);
    // Compared as a plain number, so 270 would fail where the table has -90.
    EXPECT_NEAR(plan.angle, c.angle, 1e-3);
    EXPECT_EQ(plan.flipV, c.flipV);
    // A left-to-right mirror is expected as a half turn plus flipV, so flipH stays false in every
    // row that copies.
    EXPECT_FALSE(plan.flipH);
}

// The canvas-to-output flip of y, at scale 1 on a 1080 px tall output.
const Affine kFlip{1.f, 0.f, 0.f, -1.f, 0.f, 1080.f};
const UV kUpright{0.f, 1.f, 1.f, 0.f};

// dst is the box before SDL turns it about its centre. The quarter turn moves the quad's centre to
// (-25, 1030) on the output, so its 100 x 50 box starts at (-75, 1005).
INSTANTIATE_TEST_SUITE_P(
    Quads, CopyPlanCases,
    ::testing::Values(
        PlanCase{"upright picture on the y-up canvas", kFlip, kUpright, true, {0.f, 1030.f, 100.f, 50.f}, 0.0, false},
        PlanCase{"picture stored upside down", kFlip, UV{0.f, 0.f, 1.f, 1.f}, true, {0.f, 1030.f, 100.f, 50.f}, 0.0, true},
        PlanCase{"turned a quarter anticlockwise on the canvas", kFlip * Affine::rotate(90.f), kUpright, true,
                 {-75.f, 1005.f, 100.f, 50.f}, -90.0, false},
        PlanCase{"mirrored left to right by a negative scale", kFlip * Affine::scale({-1.f, 1.f}), kUpright, true,
                 {-100.f, 1030.f, 100.f, 50.f}, 180.0, true},
        PlanCase{"scaled twice", kFlip * Affine::scale({2.f, 2.f}), kUpright, true, {0.f, 980.f, 200.f, 100.f}, 0.0, false},
        PlanCase{"skewed by a turn inside a stretched parent",
                 kFlip * Affine::scale({2.f, 1.f}) * Affine::rotate(30.f), kUpright, false, {}, 0.0, false},
        PlanCase{"flattened to nothing", kFlip * Affine::scale({1.f, 0.f}), kUpright, false, {}, 0.0, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace posy::sdl
