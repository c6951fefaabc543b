// The index the build baked names every sprite the scenes ask for, inside real sheets.
#include <gtest/gtest.h>

#include <set>

#include "BakedAssets.h"
#include "art/SpriteNames.h"
#include "art/draw/Bake.h"

namespace posy::art {
namespace {

using testing::BakedAssets;

// Checks the finished bake on disk rather than baking anew: first that names and index agree, then
// the rectangles, then the pixels. The tests share one BakedAssets, which loads the index once and
// keeps each sheet after its first reading. When the index did not load, the ASSERT in SetUp fails
// and the test's body is not run, so the tests can use the index without asking again.
class BakedIndex : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(assets().ok()) << assets().error(); }
    static BakedAssets& assets() { return BakedAssets::get(); }
    static const SpriteIndex& index() { return assets().index(); }
};

TEST_F(BakedIndex, EveryFlowerSetHasItsCountInOrder) {
    std::vector<FlowerSet> sets(std::begin(kFlowerSets), std::end(kFlowerSets));
    // The ice flowers are added to a copy of the list so that they go through the same checks as
    // the other sets.
    sets.push_back(kIceFlowers);
    for (const FlowerSet& set : sets) {
        std::vector<const Sprite*> got = index().set(set.prefix);
        // Must stop here on a mismatch, since the loop below indexes got up to set.count.
        ASSERT_EQ(static_cast<int>(got.size()), set.count) << set.prefix;
        for (int i = 0; i < set.count; ++i) EXPECT_EQ(got[i]->name, flowerName(set.prefix, i));
    }
}

TEST_F(BakedIndex, FlowersAreBakedAtOneSizeAndShownAt96) {
    for (const Sprite& s : index().sprites()) {
        if (s.name.rfind("flower/", 0) != 0) continue;
        // The baked size and the shown size are separate: w and h count pixels in the sheet,
        // nativeSize is what the game lays out.
        EXPECT_EQ(s.w, kFlowerPixels) << s.name;
        EXPECT_EQ(s.h, kFlowerPixels) << s.name;
        EXPECT_FLOAT_EQ(s.nativeSize.x, 96.f) << s.name;
        EXPECT_FLOAT_EQ(s.nativeSize.y, 96.f) << s.name;
        EXPECT_FALSE(s.sliced()) << s.name;
    }
}

TEST_F(BakedIndex, EveryNamedUiSpriteExists) {
    std::set<std::string> names;
    for (const char* name : kUiSprites) {
        // insert gives false in second for a name already there, which catches a duplicate in the
        // list.
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
        EXPECT_NE(index().find(name), nullptr) << name;
    }
    // And nothing is baked that the names do not list.
    for (const MenuFlower& m : kMenuFlowers) names.insert(menuFlowerName(m.prefix, m.index));
    // The other direction, from index to names. Sprites under flower/ are left out because they
    // are named by set and number, not by kUiSprites.
    for (const Sprite& s : index().sprites())
        if (s.name.rfind("flower/", 0) != 0) {
            EXPECT_EQ(names.count(s.name), 1u) << "not in SpriteNames.h: " << s.name;
        }
}

// The menu's flowers are the very pictures of their sets, alone in a sheet of their own.
TEST_F(BakedIndex, TheMenusFlowersAreCopiesOfTheirsInTheMenuSheet) {
    std::set<std::string> menuSheets;
    for (const MenuFlower& m : kMenuFlowers) {
        const std::string name = menuFlowerName(m.prefix, m.index);
        const Sprite* copy = index().find(name);
        const Sprite* flower = index().find(flowerName(m.prefix, m.index));
        ASSERT_NE(copy, nullptr) << name;
        ASSERT_NE(flower, nullptr) << name;
        EXPECT_NE(copy->sheet, flower->sheet) << name;
        menuSheets.insert(copy->sheet);
        // The pixel loop below walks both views with the copy's width and height, so a difference
        // in size has to end the test first.
        ASSERT_EQ(copy->w, flower->w) << name;
        ASSERT_EQ(copy->h, flower->h) << name;
        EXPECT_EQ(copy->nativeSize.x, flower->nativeSize.x) << name;
        EXPECT_EQ(copy->nativeSize.y, flower->nativeSize.y) << name;
        // Each view starts at its sprite's top left pixel and carries its own sheet's stride, as
        // the two sheets may differ in width.
        const BakedAssets::View a = assets().view(*copy), b = assets().view(*flower);
        ASSERT_NE(a.data, nullptr) << name;
        ASSERT_NE(b.data, nullptr) << name;
        int differ = 0;
        // Each unequal pixel adds one, so a wrong copy gives a single message instead of one for
        // every pixel.
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                differ += reinterpret_cast<const uint32_t*>(a.data + y * a.stride)[x] !=
                          reinterpret_cast<const uint32_t*>(b.data + y * b.stride)[x];
        EXPECT_EQ(differ, 0) << name << " differs from its flower";
    }
    EXPECT_EQ(menuSheets.size(), 1u);
    // And the reverse: no sprite from outside the menu's folder may share that sheet.
    for (const Sprite& s : index().sprites())
        if (menuSheets.count(s.sheet)) {
            EXPECT_EQ(s.name.rfind(kMenuFolder, 0), 0u) << s.name << " is in the menu's sheet";
        }
}

TEST_F(BakedIndex, NineSliceSpritesHaveBordersAndPicturesHaveNone) {
    const char* slicedNames[] = {kPanel,     kPanelHeader,     kPanelInset, kButtonNormal,     kButtonPressed,
                                 kButtonDisabled, kButtonAltNormal, kButtonAltPressed, kButtonAltDisabled, kBarTrack,
                                 kBarFill,   kTileCard,        kTileFrame,  kTileCover,        kLine};
    std::set<std::string> sliced(std::begin(slicedNames), std::end(slicedNames));
    for (const char* name : kUiSprites) {
        const Sprite* s = index().find(name);
        ASSERT_NE(s, nullptr) << name;
        // Comparing the two booleans fails both for a listed sprite without borders and for an
        // unlisted one that has them.
        EXPECT_EQ(s->sliced(), sliced.count(name) == 1) << name;
    }
}

TEST_F(BakedIndex, EveryRectangleLiesInsideItsSheetAndNoTwoOverlap) {
    std::map<std::string, std::vector<const Sprite*>> bySheet;
    for (const Sprite& s : index().sprites()) {
        EXPECT_GT(s.nativeSize.x, 0.f) << s.name;
        EXPECT_GT(s.nativeSize.y, 0.f) << s.name;
        cairo_surface_t* sheet = assets().sheet(s.sheet);
        ASSERT_NE(sheet, nullptr) << s.sheet;
        EXPECT_LE(s.x + s.w, cairo_image_surface_get_width(sheet)) << s.name;
        EXPECT_LE(s.y + s.h, cairo_image_surface_get_height(sheet)) << s.name;
        EXPECT_LE(cairo_image_surface_get_width(sheet), kSheetMax) << s.sheet;
        EXPECT_LE(cairo_image_surface_get_height(sheet), kSheetMax) << s.sheet;
        bySheet[s.sheet].push_back(&s);
    }
    // Only sprites of the same sheet are compared, as equal coordinates in different sheets do not
    // clash. Starting j after i takes each pair once.
    for (const auto& [sheet, sprites] : bySheet)
        for (std::size_t i = 0; i < sprites.size(); ++i)
            for (std::size_t j = i + 1; j < sprites.size(); ++j) {
                const Sprite &a = *sprites[i], &b = *sprites[j];
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis. Touching is allowed: with a.x 0, a.w 112 and b.x 112, 112 <= 112 holds.
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
}

TEST_F(BakedIndex, NoSpriteIsEmpty) {
    for (const Sprite& s : index().sprites()) {
        BakedAssets::View v = assets().view(s);
        ASSERT_NE(v.data, nullptr) << s.name;
        // Counts pixels whose alpha, the top byte of Cairo's ARGB32, is above 32 of 255, so a
        // faint haze does not count as a picture.
        int opaque = 0;
        for (int y = 0; y < v.h; ++y)
            for (int x = 0; x < v.w; ++x)
                if ((reinterpret_cast<const uint32_t*>(v.data + y * v.stride)[x] >> 24) > 32) ++opaque;
        // More than a hundredth of the area must be covered: for 112 x 112 that is 12544 / 100 =
        // 125 in whole numbers, so at least 126 pixels.
        EXPECT_GT(opaque, v.w * v.h / 100) << s.name << " is (nearly) empty";
    }
}

}  // namespace
}  // namespace posy::art
