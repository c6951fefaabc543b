// The answer to a tap that cannot do what it asks: the tapped thing shakes and comes back to rest, one
// line shows for a moment above everything and takes no tap, and a second answer replaces the first.
#include <gtest/gtest.h>

#include "common/cTapAnswer.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "scenes/ui/TapAnswer.h"

using namespace posy;

namespace {

// Loads a canvas with two nodes, of which only the first has a button. The constructor runs one
// step after the load, so each test begins on a scene that has already had a frame. The node
// pointers belong to the scene, not to the fixture.
struct TapAnswer : ::testing::Test {
    Engine engine;
    cTapAnswer* answer = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
    int clicks = 0;

    TapAnswer() {
        engine.registerScene("answer", [this](Scene& s) {
            Node* root = s.createRoot("Canvas");
            first = root->createChild("First");
            first->sizeDelta = {200.f, 100.f};
            first->anchoredPosition = {0.f, -490.f};  // under the line
            first->add<Image>(nullptr);
            first->add<Button>()->addListener([this] { ++clicks; });
            second = root->createChild("Second");
            second->anchoredPosition = {300.f, 120.f};
            answer = ui::tapAnswer(root);
        });
        engine.loadNow("answer");
        steps(1);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.f / 60.f);
    }
    // Rounds to the nearest whole frame, so 1.5 s is 90 steps; without the added half, a product
    // just under a whole number would lose a frame.
    void wait(float s) { steps(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(TapAnswer, TheTappedThingShakesThenRestsWhereItWas) {
    ASSERT_FALSE(answer->showing());
    answer->answer(first, "Not yet");
    float widest = 0.f;
    for (int i = 0; i < 20; ++i) {
        steps(1);
        widest = std::max(widest, std::abs(first->anchoredPosition.x));
        EXPECT_FLOAT_EQ(first->anchoredPosition.y, -490.f);
    }
    EXPECT_GT(widest, 4.f);
    EXPECT_LE(widest, cTapAnswer::kShakeWidth);
    // The 20 frames above already count towards the shake, so a further full shake length is sure
    // to pass its end.
    wait(cTapAnswer::kShakeSeconds);
    EXPECT_EQ(first->anchoredPosition, (Vec2{0.f, -490.f}));
}

TEST_F(TapAnswer, TheLineShowsForAMomentAndTakesNoTap) {
    // A null node asks for the line alone, with nothing to shake.
    answer->answer(nullptr, "No video is ready yet");
    EXPECT_TRUE(answer->showing());
    EXPECT_EQ(answer->line(), "No video is ready yet");
    // The first node sits where the line is drawn, so a line that took taps would be found here in
    // place of the button.
    const Vec2 p = first->worldPosition();
    EXPECT_EQ(engine.clickTargetAt(p), first->get<Button>()) << "what lies under the line still takes its tap";
    wait(cTapAnswer::kLineSeconds - 0.1f);
    EXPECT_TRUE(answer->showing());
    wait(0.2f);
    EXPECT_FALSE(answer->showing());
    EXPECT_EQ(answer->line(), "");
}

TEST_F(TapAnswer, ASecondAnswerPutsTheFirstShakeToRestAndTakesItsPlace) {
    answer->answer(first, "one");
    steps(5);
    ASSERT_NE(first->anchoredPosition.x, 0.f);
    answer->answer(second, "two");
    // No step runs between the second answer and this check: the call itself has to put the first
    // node back.
    EXPECT_EQ(first->anchoredPosition, (Vec2{0.f, -490.f}));
    EXPECT_EQ(answer->line(), "two");
    wait(cTapAnswer::kShakeSeconds);
    EXPECT_EQ(second->anchoredPosition, (Vec2{300.f, 120.f}));
    // The line "two" has now used up more than 1.5 s. Had "three" inherited that time, it would be
    // gone 0.2 s before its own end, when it is checked.
    wait(1.5f);
    answer->answer(nullptr, "three");
    wait(cTapAnswer::kLineSeconds - 0.2f);
    EXPECT_EQ(answer->line(), "three") << "the line's time starts again";
}

}  // namespace
