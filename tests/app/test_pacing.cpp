// The window loop's fixed steps out of real time, its idle decision, and the draw signature it
// watches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestScenes.h"
#include "platform/sdl/DrawSignature.h"
#include "platform/sdl/Pacing.h"

namespace posy::sdl {
namespace {

TEST(FixedSteps, TurnsRealTimeIntoWholeStepsAndCarriesTheRest) {
    struct Frame {
        double seconds;
        int steps;
    };
    const std::vector<Frame> frames{
        {1.0 / 60.0, 1}, {0.010, 0}, {0.010, 1},  // 20 ms owed: one step, 3.3 ms carried
        {0.030, 2},                               // 33.3 ms: two steps
        {5.0, 20},                                // a stall counts as 1/3 s at most
        {-1.0, 0},                                // a clock going backwards owes nothing
        {1.0 / 120.0, 0}, {1.0 / 120.0, 1},
    };
    FixedSteps f;
    int total = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int n = f.advance(frames[i].seconds);
        EXPECT_EQ(n, frames[i].steps) << "frame " << i;
        total += n;
        EXPECT_GE(f.owed(), 0.0);
        EXPECT_LT(f.owed(), FixedSteps::kStep);
    }
    EXPECT_EQ(total, 25);
}

TEST(IdleWatch, IdleOnlyAfterAStillSecondWithNothingScheduledOrPressed) {
    IdleWatch w;
    for (int i = 0; i < IdleWatch::kStillFrames; ++i) EXPECT_FALSE(w.frame(7, false, false)) << i;
    EXPECT_TRUE(w.frame(7, false, false));
    // A scheduled call or a held press keeps it drawing, though the picture is the same.
    EXPECT_FALSE(w.frame(7, true, false));
    EXPECT_FALSE(w.frame(7, false, true));
    EXPECT_TRUE(w.frame(7, false, false));
    // A changed picture starts the count again.
    EXPECT_FALSE(w.frame(8, false, false));
    for (int i = 0; i < IdleWatch::kStillFrames - 1; ++i) EXPECT_FALSE(w.frame(8, false, false));
    EXPECT_TRUE(w.frame(8, false, false));
    // So does input.
    w.wake();
    EXPECT_FALSE(w.frame(8, false, false));
}

TEST(DrawSignature, FollowsWhatWouldBeDrawn) {
    Engine engine;
    engine.registerScene("buttons", posy::testing::buildButtons);
    engine.loadNow("buttons");
    Scene* s = engine.scene();
    const uint64_t base = drawSignature(engine);
    EXPECT_EQ(drawSignature(engine), base);
    engine.step(1.f / 60.f);
    EXPECT_EQ(drawSignature(engine), base) << "a still scene keeps its signature from frame to frame";

    struct Change {
        const char* what;
        std::function<void()> apply, undo;
    };
    Label* count = s->find("Canvas/Count")->get<Label>();
    Node* plus = s->find("Canvas/Plus");
    Image* plusImage = plus->get<Image>();
    const std::vector<Change> changes{
        {"label text", [&] { count->text = "9"; }, [&] { count->text = "0"; }},
        {"label colour", [&] { count->color.a = 0.5f; }, [&] { count->color.a = 1.f; }},
        {"position", [&] { plus->anchoredPosition.x += 1.f; }, [&] { plus->anchoredPosition.x -= 1.f; }},
        {"rotation", [&] { plus->rotation = 10.f; }, [&] { plus->rotation = 0.f; }},
        {"fill", [&] { plusImage->fillAmount = 0.5f; }, [&] { plusImage->fillAmount = 1.f; }},
        {"tint", [&] { plusImage->color.g = 0.f; }, [&] { plusImage->color.g = 1.f; }},
        {"hidden", [&] { plus->setActive(false); }, [&] { plus->setActive(true); }},
        {"interactable", [&] { plus->get<Button>()->interactable = false; }, [&] { plus->get<Button>()->interactable = true; }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_NE(drawSignature(engine), base) << c.what;
        c.undo();
        EXPECT_EQ(drawSignature(engine), base) << c.what;
    }
}

}  // namespace
}  // namespace posy::sdl
