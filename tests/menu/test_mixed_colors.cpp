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

// Checks the reading, toggling and joining of colour indices on a bare controller, without the
// menu scene. A test calls build() first, which makes the controller and its marks, then restores
// a text or presses indices. The outcome is read in two ways: the controller's list keeps the
// order of choosing and repeats, while lit() tells which marks carry the selected colour. The two
// colours differ in red, 0.2 against 1, which is what lit() relies on.
constexpr Color kOff{0.2f, 0.2f, 0.2f, 0.5f};
constexpr Color kOn{1.f, 0.7f, 0.f, 1.f};

// A menu controller with `marks` selection marks and nothing else.
struct ColorsFixture : ::testing::Test {
    ScopedCapture log;
    Engine engine;
    cMode* mode = nullptr;
    std::vector<Image*> marks;

    void build(int count) {
        // The scene's builder fills mode and marks while loadNow runs, so neither may be used
        // before that. Marks are appended, so a test builds once.
        engine.registerScene("colors", [this, count](Scene& s) {
            Node* root = s.createRoot("Canvas");
            mode = root->createChild("Mode")->add<cMode>();
            mode->_colorDisable = kOff;
            mode->_colorSelectMixed = kOn;
            for (int i = 0; i < count; ++i) {
                marks.push_back(root->createChild("Mark" + std::to_string(i))->add<Image>(nullptr, kOff));
                // The same image goes into both lists at the same position, so index i means one
                // mark for the test and the controller.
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
    // How many pieces are logged as unreadable; an index that is a number but has no mark is not
    // counted.
    size_t errors;
    const char* saved;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << '"' << c.text << "\" with " << c.marks << " marks"; }

class Restore : public ColorsFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, KeepsTheIndicesOfMarksInOrderAndLogsWhatIsNotANumber) {
    const RestoreCase& c = GetParam();
    build(c.marks);
    mode->restoreMixedColor(c.text);
    EXPECT_EQ(mode->_lstSelectColor, c.chosen);
    // lit() gives indices in rising order and once each, so the expected list is brought to that
    // form: {7, 0, 3} becomes {0, 3, 7} and {2, 2, 5} becomes {2, 5}.
    std::vector<int> sorted = c.chosen;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(lit(), sorted);
    // Saved again as it was read, less what could not be used.
    EXPECT_EQ(cMode::joinColors(mode->_lstSelectColor), c.saved);
    size_t errors = 0;
    for (const std::string& line : log.lines) errors += line.rfind("mixed colour: cannot read", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, c.errors);
}

// With five marks "2,abc,7" logs abc alone, as 7 is dropped quietly. Empty text counts as one
// empty piece, hence its one error. In "3x,+5, 6" the trailing letter and the leading space are
// refused, while +5 reads as 5.
INSTANTIATE_TEST_SUITE_P(Menu, Restore,
                         ::testing::Values(RestoreCase{"2,abc,7", 8, {2, 7}, 1, "2,7"},  //
                                           RestoreCase{"2,abc,7", 5, {2}, 1, "2"},     //
                                           RestoreCase{"7,0,3", 8, {7, 0, 3}, 0, "7,0,3"},  // the order of choosing
                                           RestoreCase{"", 8, {}, 1, ""},             // nothing saved yet
                                           RestoreCase{"-1,8,4", 8, {4}, 0, "4"},      // out of range, quietly
                                           RestoreCase{"1,,2", 8, {1, 2}, 1, "1,2"},     // an empty piece
                                           RestoreCase{"3x,+5, 6", 8, {5}, 2, "5"},    // only whole numbers
                                           RestoreCase{"99999999999,1", 8, {1}, 1, "1"},
                                           // a set chosen twice is dealt twice as often: it stays twice
                                           RestoreCase{"2,2,5", 8, {2, 2, 5}, 0, "2,2,5"}));

TEST_F(ColorsFixture, ChoosingFourOneSixThenRemovingOneLeavesFourAndSix) {
    build(8);
    for (int idx : {4, 1, 6, 1}) mode->onClick_btnColorMode(idx);
    EXPECT_EQ(cMode::joinColors(mode->_lstSelectColor), "4,6");
    EXPECT_EQ(lit(), (std::vector<int>{4, 6}));
    EXPECT_EQ(marks[1]->color.r, kOff.r);
}

TEST_F(ColorsFixture, ATapOnAColourChosenTwiceTakesItOffWhole) {
    build(8);
    mode->restoreMixedColor("2,5,2");
    // One press removes both copies of 2 from 2,5,2, so its mark goes dark and no hidden second
    // copy stays in the list.
    mode->onClick_btnColorMode(2);
    EXPECT_EQ(cMode::joinColors(mode->_lstSelectColor), "5");
    EXPECT_EQ(lit(), (std::vector<int>{5}));
}

TEST_F(ColorsFixture, AColourWithoutAMarkCannotBeChosen) {
    build(5);
    // Five marks have the indices 0 to 4, so 5 is the first one past the end.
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
