// The game's icon at every size it is baked at: the window's and the desktop's round-cornered square,
// and the installed page's maskable one, whose flower a phone's round or squircle mask never cuts.
#include "art/draw/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace posy::art {
namespace {

namespace fs = std::filesystem;

std::uint32_t pixel(cairo_surface_t* img, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

int alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

// The largest difference of one channel between two pixels.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

struct Case {
    int size;
    AppIconShape shape;
};
const Case kCases[] = {{256, AppIconShape::Rounded}, {192, AppIconShape::Rounded}, {512, AppIconShape::Rounded},
                       {48, AppIconShape::Rounded},  {512, AppIconShape::Maskable}, {192, AppIconShape::Maskable}};

std::string nameOf(const Case& c) {
    return std::to_string(c.size) + (c.shape == AppIconShape::Maskable ? " maskable" : " rounded");
}

TEST(AppIcon, IsDrawnAtItsSizeOpaqueInTheMiddleAndTransparentAtTheCornersOnlyWhenRounded) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(nameOf(c));
        Surface img = drawAppIcon(c.size, c.shape);
        ASSERT_EQ(cairo_image_surface_get_width(img.get()), c.size);
        ASSERT_EQ(cairo_image_surface_get_height(img.get()), c.size);
        EXPECT_EQ(alpha(pixel(img.get(), c.size / 2, c.size / 2)), 255);
        const int last = c.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            SCOPED_TRACE("corner " + std::to_string(x) + " " + std::to_string(y));
            EXPECT_EQ(alpha(pixel(img.get(), x, y)), c.shape == AppIconShape::Maskable ? 255 : 0);
        }
    }
}

TEST(AppIcon, TheMaskableIconDrawsNothingButTheGroundOutsideItsSafeCircle) {
    for (const Case& c : kCases) {
        if (c.shape != AppIconShape::Maskable) continue;
        SCOPED_TRACE(nameOf(c));
        Surface img = drawAppIcon(c.size, c.shape);
        const double centre = c.size / 2.0, safe = kMaskableSafeRadius * c.size;
        int outside = 0, tileInside = 0;
        for (int y = 0; y < c.size; ++y) {
            // The ground changes from sky to meadow downwards only: its colour on a row is the one at
            // the row's left edge, which lies outside the circle.
            const std::uint32_t ground = pixel(img.get(), 0, y);
            for (int x = 0; x < c.size; ++x) {
                const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                const std::uint32_t p = pixel(img.get(), x, y);
                if (d > safe + 1.0) {
                    ++outside;
                    ASSERT_LE(channelDistance(p, ground), 1) << "at " << x << " " << y << ", " << d << " from the centre";
                } else if (d < safe - 1.0 && channelDistance(p, ground) > 16) {
                    ++tileInside;
                }
            }
        }
        // Every pixel of the square outside the circle was looked at (all but its anti-aliased rim).
        const double ring = (1 - M_PI * kMaskableSafeRadius * kMaskableSafeRadius) * c.size * c.size;
        EXPECT_GT(outside, 0.97 * ring);
        // The tile and its flower fill most of the circle (a quarter of the square at the least).
        EXPECT_GT(tileInside, c.size * c.size / 4);
    }
}

TEST(AppIcon, TheDrawnRoundedIconIsTheDefault) {
    Surface drawn = drawAppIcon(), rounded = drawAppIcon(kAppIconPixels, AppIconShape::Rounded);
    ASSERT_EQ(cairo_image_surface_get_width(drawn.get()), kAppIconPixels);
    for (int y = 0; y < kAppIconPixels; ++y)
        for (int x = 0; x < kAppIconPixels; ++x)
            ASSERT_EQ(pixel(drawn.get(), x, y), pixel(rounded.get(), x, y)) << x << " " << y;
}

TEST(AppIcon, WritesAPngOfEachSizeAndRefusesSizesOutOfRange) {
    const fs::path dir = fs::temp_directory_path() / ("posy-icon-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : kCases) {
        SCOPED_TRACE(nameOf(c));
        const std::string path = (dir / "icon.png").string();
        std::string error;
        ASSERT_TRUE(writeAppIcon(path, error, c.size, c.shape)) << error;
        Surface back(cairo_image_surface_create_from_png(path.c_str()));
        ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(back.get()), c.size);
        EXPECT_EQ(cairo_image_surface_get_height(back.get()), c.size);
        EXPECT_EQ(alpha(pixel(back.get(), 0, 0)), c.shape == AppIconShape::Maskable ? 255 : 0);
    }
    for (int size : {0, -1, kAppIconMinPixels - 1, kAppIconMaxPixels + 1}) {
        SCOPED_TRACE(size);
        const fs::path path = dir / "refused.png";
        std::string error;
        EXPECT_FALSE(writeAppIcon(path.string(), error, size));
        EXPECT_NE(error.find(std::to_string(size) + " pixels"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(path));
    }
    std::string error;
    EXPECT_FALSE(writeAppIcon("/proc/posy-cannot-write-here.png", error));
    EXPECT_NE(error.find("/proc/posy-cannot-write-here.png"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace posy::art
