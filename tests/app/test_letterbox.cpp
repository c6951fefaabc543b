// The canvas fitted into windows of every shape, and pointer positions mapped back onto it.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>

#include "platform/sdl/Letterbox.h"

namespace posy::sdl {
namespace {

// Checks the uniform fit of a canvas into an output and the mappings built on it, in both
// directions. Two tables cover the fit itself and mouse positions, which go from window
// coordinates to output pixels and then to canvas units. Single tests add finger fractions, a
// canvas of another size, the round trip and the whole-pixel viewport. Canvas y grows upwards
// while window and output y grow downwards, so expected y values are turned over throughout.
struct FitCase {
    const char* what;
    int w, h;
    float scale, offsetX, offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FitCase;
// a failure then shows the row's name.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesUniformlyAndCentres) {
    const FitCase& c = GetParam();
    const Letterbox b = Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_FLOAT_EQ(b.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(b.offsetY, c.offsetY);
    // The canvas corners land on the inner corners of the bars.
    const Vec2 topLeft = b.toOutput({0.f, 1080.f});
    // With y upwards, the bottom right corner is (1920, 0). In the 2560 x 1080 row it lands at x
    // 2560 - 320 = 2240, which shows that both bars are equally wide.
    const Vec2 bottomRight = b.toOutput({1920.f, 0.f});
    EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
    EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
    EXPECT_FLOAT_EQ(bottomRight.x, c.w - c.offsetX);
    EXPECT_FLOAT_EQ(bottomRight.y, c.h - c.offsetY);
}

// The smaller of w / 1920 and h / 1080 is the scale, and the space left over is halved into two
// bars. For 1024 x 768 the width decides: the canvas becomes 576 px tall, leaving 192 px, or 96 px
// a bar.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(FitCase{"reference", 1920, 1080, 1.f, 0.f, 0.f}, FitCase{"same shape smaller", 1280, 720, 2.f / 3.f, 0.f, 0.f},
                      FitCase{"wider: bars left and right", 2560, 1080, 1.f, 320.f, 0.f},
                      FitCase{"taller: bars above and below", 1920, 1440, 1.f, 0.f, 180.f},
                      FitCase{"phone 19.5:9", 2340, 1080, 1.f, 210.f, 0.f},
                      FitCase{"4:3 tablet", 1024, 768, 1024.f / 1920.f, 0.f, (768.f - 1080.f * 1024.f / 1920.f) / 2.f},
                      FitCase{"tiny", 480, 270, 0.25f, 0.f, 0.f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite, so two rows may not become equal once their punctuation is
        // replaced.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Output and window sizes are separate because a high-density screen has more pixels than window
// units.
struct PointCase {
    const char* what;
    int outW, outH;  // output pixels
    int winW, winH;  // window coordinates
    float x, y;      // mouse position in window coordinates
    Vec2 canvas;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

class MouseMapping : public ::testing::TestWithParam<PointCase> {};

TEST_P(MouseMapping, LandsOnTheCanvasPoint) {
    const PointCase& c = GetParam();
    const Vec2 p = windowPointToCanvas(Letterbox::fit(c.outW, c.outH), c.winW, c.winH, c.x, c.y);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
}

// The last row uses every step: x 250 of 1500 is pixel 500 of 3000, and taking off the 540 px bar
// gives -40. Points in a bar keep such values outside the canvas and are not clamped to its edge.
INSTANTIATE_TEST_SUITE_P(
    Windows, MouseMapping,
    ::testing::Values(
        PointCase{"top left of the reference window is the canvas top left", 1920, 1080, 1920, 1080, 0.f, 0.f, {0.f, 1080.f}},
        PointCase{"y grows upwards", 1920, 1080, 1920, 1080, 100.f, 1000.f, {100.f, 80.f}},
        PointCase{"scaled window", 960, 540, 960, 540, 480.f, 270.f, {960.f, 540.f}},
        PointCase{"side bars shift x", 2560, 1080, 2560, 1080, 320.f, 1080.f, {0.f, 0.f}},
        PointCase{"a press in the left bar is off the canvas", 2560, 1080, 2560, 1080, 100.f, 540.f, {-220.f, 540.f}},
        PointCase{"top and bottom bars shift y", 1920, 1440, 1920, 1440, 960.f, 180.f, {960.f, 1080.f}},
        PointCase{"high-density screen: window points are half the pixels", 2560, 1440, 1280, 720, 640.f, 360.f, {960.f, 540.f}},
        PointCase{"high density with bars", 3000, 1080, 1500, 540, 250.f, 540.f, {-40.f, 0.f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FingerMapping, FractionsOfTheWindowGoThroughTheSameBars) {
    const Letterbox b = Letterbox::fit(2560, 1080);  // 320 px bars on both sides
    const Vec2 centre = fingerToCanvas(b, 0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 960.f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.f, 1e-3f);
    // A finger fraction of 1 in y is the bottom of the window, hence canvas y 0.
    const Vec2 canvasLeftEdge = fingerToCanvas(b, 320.f / 2560.f, 1.f);
    EXPECT_NEAR(canvasLeftEdge.x, 0.f, 1e-3f);
    EXPECT_NEAR(canvasLeftEdge.y, 0.f, 1e-3f);
    EXPECT_FALSE(onCanvas(fingerToCanvas(b, 0.01f, 0.5f)));
    // 0.865 of 2560 is pixel 2214.4, which is canvas x 1894.4 and just inside 1920.
    EXPECT_TRUE(onCanvas(fingerToCanvas(b, 0.99f - 320.f / 2560.f, 0.5f)));
}

TEST(LetterboxFit, AnUprightCanvasFillsAnUprightScreen) {
    // A phone upright at 3x: the canvas as tall as the screen's shape, no bar worth a pixel.
    const Letterbox b = Letterbox::fit(1170, 2532, {840.f, 1818.f});
    // The height decides by a hair: 2532 / 1818 is about 1.3927 against 1170 / 840 at about
    // 1.3929, so each side bar is only about 0.05 px wide.
    EXPECT_NEAR(b.scale, 2532.f / 1818.f, 1e-6f);
    EXPECT_LT(b.offsetX, 0.5f);
    EXPECT_FLOAT_EQ(b.offsetY, 0.f);
    const Vec2 top = b.toCanvas(585.f, 0.f);
    EXPECT_NEAR(top.y, 1818.f, 1e-3f);
    EXPECT_NEAR(top.x, 420.f, 0.5f);
    const Vec2 back = b.toOutput(b.toCanvas(100.f, 2000.f));
    EXPECT_NEAR(back.x, 100.f, 1e-3f);
    EXPECT_NEAR(back.y, 2000.f, 1e-3f);
    // The far corner itself still counts as on the canvas.
    EXPECT_TRUE(onCanvas({840.f, 1818.f}, {840.f, 1818.f}));
    // This point would lie within 1920 x 1080, so the canvas size passed in has to be the one
    // used.
    EXPECT_FALSE(onCanvas({841.f, 100.f}, {840.f, 1818.f}));
}

TEST(LetterboxRoundTrip, OutputAndCanvasAreInverse) {
    for (const auto& size : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{800, 1280}, std::pair{3840, 1600}}) {
        const Letterbox b = Letterbox::fit(size.first, size.second);
        for (const Vec2 p : {Vec2{0.f, 0.f}, Vec2{1920.f, 1080.f}, Vec2{123.5f, 987.25f}}) {
            const Vec2 o = b.toOutput(p);
            const Vec2 back = b.toCanvas(o.x, o.y);
            EXPECT_NEAR(back.x, p.x, 1e-2f) << size.first << "x" << size.second;
            EXPECT_NEAR(back.y, p.y, 1e-2f) << size.first << "x" << size.second;
            // The matrix has to agree with toOutput, bars and y flip included.
            const Vec2 viaMatrix = b.canvasToOutput().apply(p);
            EXPECT_NEAR(viaMatrix.x, o.x, 1e-2f);
            EXPECT_NEAR(viaMatrix.y, o.y, 1e-2f);
        }
    }
}

// viewport hands back its rectangle through the four arguments, in output pixels with y measured
// from the top.
TEST(LetterboxViewport, CoversTheCanvasInWholePixels) {
    int x = 0, y = 0, w = 0, h = 0;
    Letterbox::fit(1024, 768).viewport(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(y, 96);   // floor(96)
    EXPECT_EQ(h, 576);  // 1080 * 1024 / 1920
    Letterbox::fit(2560, 1080).viewport(x, y, w, h);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

}  // namespace
}  // namespace posy::sdl
