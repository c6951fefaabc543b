// The colours of the mixed mode kept as text: reading the saved text back and writing the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "menu/cMode.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"

using namespace posy;

namespace {

constexpr Color kOff{0.2f, 0.2f, 0.2f, 0.5f};
constexpr Color kOn{1.f, 0.7f, 0.f, 1.f};

// A menu controller with `marks` selection marks and nothing else.
struct ColorsFixture : ::testing::Test {
    ScopedCapture log;
    Engine engine;
    cMode* mode = nullptr;
    std::vector<Image*> marks;

    void build(int count) {
        engine.registerScene("colors", [this, count](Scene& s) {
            Node* root = s.createRoot("Canvas");
            mode = root->createChild("Mode")->add<cMode>();
            mode->_colorDisable = kOff;
            mode->_colorSelectMixed = kOn;
            for (int i = 0; i < count; ++i) {
                marks.push_back(root->createChild("Mark" + std::to_string(i))->add<Image>(nullptr, kOff));
                mode->_imgColorModeSelects.push_back(marks.back());
            }
        });
        engine.loadNow("colors");
    }
    std::vector<int> lit() const {
        std::vector<int> out;
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i]->color.r == kOn.r) out.push_back(static_cast<int>(i));
        return out;
    }
};

struct RestoreCase {
    const char* text;
    int marks;
    std::vector<int> chosen;
    size_t errors;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << '"' << c.text << "\" with " << c.marks << " marks"; }

class Restore : public ColorsFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, KeepsTheIndicesOfMarksInOrderAndLogsWhatIsNotANumber) {
    const RestoreCase& c = GetParam();
    build(c.marks);
    mode->restoreMixedColor(c.text);
    EXPECT_EQ(mode->_lstSelectColor, c.chosen);
    std::vector<int> sorted = c.chosen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(lit(), sorted);
    size_t errors = 0;
    for (const std::string& line : log.lines) errors += line.rfind("mixed colour: cannot read", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Menu, Restore,
                         ::testing::Values(RestoreCase{"2,abc,7", 8, {2, 7}, 1},  //
                                           RestoreCase{"2,abc,7", 5, {2}, 1},     //
                                           RestoreCase{"7,0,3", 8, {7, 0, 3}, 0},  // the order of choosing
                                           RestoreCase{"", 8, {}, 1},             // nothing saved yet
                                           RestoreCase{"-1,8,4", 8, {4}, 0},      // out of range, quietly
                                           RestoreCase{"1,,2", 8, {1, 2}, 1},     // an empty piece
                                           RestoreCase{"3x,+5, 6", 8, {5}, 2},    // only whole numbers
                                           RestoreCase{"99999999999,1", 8, {1}, 1},
                                           RestoreCase{"4,4", 8, {4}, 0}));  // a colour counts once

TEST_F(ColorsFixture, ChoosingFourOneSixThenRemovingOneLeavesFourAndSix) {
    build(8);
    for (int idx : {4, 1, 6, 1}) mode->onClick_btnColorMode(idx);
    EXPECT_EQ(cMode::joinColors(mode->_lstSelectColor), "4,6");
    EXPECT_EQ(lit(), (std::vector<int>{4, 6}));
    EXPECT_EQ(marks[1]->color.r, kOff.r);
}

TEST_F(ColorsFixture, AColourWithoutAMarkCannotBeChosen) {
    build(5);
    mode->onClick_btnColorMode(5);
    mode->onClick_btnColorMode(-1);
    EXPECT_TRUE(mode->_lstSelectColor.empty());
}

TEST(MixedColorText, IndicesJoinedByCommasWithoutSpaces) {
    EXPECT_EQ(cMode::joinColors({}), "");
    EXPECT_EQ(cMode::joinColors({0}), "0");
    EXPECT_EQ(cMode::joinColors({0, 3, 5}), "0,3,5");
}

}  // namespace
