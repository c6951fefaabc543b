/*
 * Feeds small index texts to SpriteIndex and checks the records that come out, lookup by name and
 * by folder, the way back to text, and the message for each kind of bad input. The tests on valid
 * input share kGood, so a record added or changed there affects the counts and name lists expected
 * further down. After a failed parse the index must be empty, whatever it held before.
 */
#include "art/SpriteIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace posy::art {
namespace {

// The twelve fields are name, sheet, the rectangle as x, y, width and height, the native width and
// height, then the borders in the order left, bottom, right, top. The folders P and PU are both
// needed: one name is the beginning of the other, which the folder test relies on.
const char* kGood =
    "posy-sprites 1\n"
    "# a comment\n"
    "flower/P/00 flowers-0.png 0 0 128 128 96 96 0 0 0 0\n"
    "flower/P/01 flowers-0.png 130 0 128 128 96 96 0 0 0 0\n"
    "flower/PU/00 flowers-0.png 260 0 128 128 96 96 0 0 0 0\n"
    "ui/panel ui-0.png 4 8 160 150 120 112.5 56 50 56 52\n";

TEST(SpriteIndex, ParsesRecordsAndFindsThemByName) {
    SpriteIndex idx;
    ASSERT_TRUE(idx.parse(kGood, "test")) << idx.error();
    ASSERT_EQ(idx.size(), 4u);
    const Sprite* panel = idx.find("ui/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sheet, "ui-0.png");
    EXPECT_EQ(panel->x, 4);
    EXPECT_EQ(panel->y, 8);
    EXPECT_EQ(panel->w, 160);
    EXPECT_EQ(panel->h, 150);
    EXPECT_FLOAT_EQ(panel->nativeSize.x, 120.f);
    EXPECT_FLOAT_EQ(panel->nativeSize.y, 112.5f);
    EXPECT_FLOAT_EQ(panel->borderL, 56.f);
    EXPECT_FLOAT_EQ(panel->borderB, 50.f);
    EXPECT_FLOAT_EQ(panel->borderR, 56.f);
    EXPECT_FLOAT_EQ(panel->borderT, 52.f);
    // The panel has borders and counts as sliced; a flower with four zero borders does not.
    EXPECT_TRUE(panel->sliced());
    EXPECT_FALSE(idx.find("flower/P/01")->sliced());
    EXPECT_EQ(idx.find("ui/nothing"), nullptr);
}

TEST(SpriteIndex, SetTakesOneFolderInIndexOrder) {
    SpriteIndex idx;
    ASSERT_TRUE(idx.parse(kGood, "test"));
    struct Case {
        const char* prefix;
        std::vector<std::string> names;
    };
    // A prefix matches whole folder names: flower/P must leave out flower/PU/00 although the text
    // begins the same. A slash at the end makes no difference, a parent folder takes in its
    // subfolders, and an unknown folder gives an empty list, not an error.
    const Case cases[] = {
        {"flower/P", {"flower/P/00", "flower/P/01"}},
        {"flower/P/", {"flower/P/00", "flower/P/01"}},
        {"flower/PU", {"flower/PU/00"}},
        {"flower", {"flower/P/00", "flower/P/01", "flower/PU/00"}},
        {"flower/Y", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Sprite* s : idx.set(c.prefix)) got.push_back(s->name);
        EXPECT_EQ(got, c.names) << c.prefix;
    }
}

TEST(SpriteIndex, FormatThenParseGivesTheSameRecords) {
    SpriteIndex a;
    ASSERT_TRUE(a.parse(kGood, "test"));
    SpriteIndex b;
    // The panel's native height of 112.5 makes sure that fractions survive being written as text.
    ASSERT_TRUE(b.parse(SpriteIndex::format(a.sprites()), "formatted")) << b.error();
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Sprite &x = a.sprites()[i], &y = b.sprites()[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.sheet, y.sheet);
        EXPECT_EQ(x.x, y.x);
        EXPECT_EQ(x.h, y.h);
        EXPECT_EQ(x.nativeSize, y.nativeSize);
        EXPECT_EQ(x.borderT, y.borderT);
    }
}

TEST(SpriteIndex, RejectsMalformedTextWithALineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "idx: empty sprite index"},
        {"# only a comment\n", "idx: empty sprite index"},
        {"sprites 2\n", "idx:1: not a sprite index"},
        {"posy-sprites 1\na b 0 0 1 1 1 1 0 0 0\n", "idx:2: expected 12 fields, found 11"},
        {"posy-sprites 1\na b 0 x 1 1 1 1 0 0 0 0\n", "idx:2: bad sheet rectangle for a"},
        {"posy-sprites 1\na b 0 -3 1 1 1 1 0 0 0 0\n", "idx:2: bad sheet rectangle for a"},
        {"posy-sprites 1\na b 0 0 0 1 1 1 0 0 0 0\n", "idx:2: empty sheet rectangle for a"},
        {"posy-sprites 1\na b 0 0 4 4 0 1 0 0 0 0\n", "idx:2: bad native size for a"},
        {"posy-sprites 1\na b 0 0 4 4 3 3 1 1 1 z\n", "idx:2: bad nine-slice borders for a"},
        {"posy-sprites 1\na b 0 0 4 4 3 3 3 0 3 0\n", "idx:2: nine-slice borders larger than the sprite a"},
        {"posy-sprites 1\n\na b 0 0 4 4 3 3 0 0 0 0\na b 5 0 4 4 3 3 0 0 0 0\n", "idx:4: sprite named twice: a"},
    };
    for (const Case& c : cases) {
        SpriteIndex idx;
        EXPECT_FALSE(idx.parse(c.text, "idx")) << c.text;
        // rfind with position 0 tests for a beginning, so a message may go on after the expected
        // words.
        EXPECT_EQ(idx.error().rfind(c.error, 0), 0u) << "got: " << idx.error();
        // This matters most for the repeated name, where a valid record was read before the error.
        EXPECT_EQ(idx.size(), 0u);
    }
}

TEST(SpriteIndex, MissingFileSaysWhichFile) {
    SpriteIndex idx;
    EXPECT_FALSE(idx.load("/nonexistent/posy/sprites.index"));
    EXPECT_NE(idx.error().find("/nonexistent/posy/sprites.index"), std::string::npos);
    EXPECT_NE(idx.error().find("cannot open"), std::string::npos);
}

TEST(SpriteIndex, AFailedParseDropsWhatWasLoadedBefore) {
    SpriteIndex idx;
    ASSERT_TRUE(idx.parse(kGood, "test"));
    // The same object is parsed twice on purpose, since a fresh one would have nothing to drop.
    EXPECT_FALSE(idx.parse("nonsense\n", "test"));
    EXPECT_EQ(idx.find("ui/panel"), nullptr);
}

}  // namespace
}  // namespace posy::art
