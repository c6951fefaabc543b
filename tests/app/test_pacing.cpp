// The window loop's fixed steps out of real time and its sleep: how long it may wait before the
// engine has work, and how much game time the step after the wait takes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Component.h"
#include "platform/sdl/Pacing.h"

namespace posy::sdl {
namespace {

constexpr double kNever = Component::kNever;
constexpr double kStep = FixedSteps::kStep;

TEST(FixedSteps, TurnsRealTimeIntoWholeStepsAndCarriesTheRest) {
    struct Frame {
        double seconds;
        double planned;
        int steps;
    };
    const std::vector<Frame> frames{
        {1.0 / 60.0, 0.0, 1}, {0.010, 0.0, 0}, {0.010, 0.0, 1},  // 20 ms owed: one step, 3.3 ms carried
        {0.030, 0.0, 2},                                         // 33.3 ms: two steps
        {5.0, 0.0, 20},                                          // a stall counts as 1/3 s at most
        {-1.0, 0.0, 0},                                          // a clock going backwards owes nothing
        {1.0 / 120.0, 0.0, 0}, {1.0 / 120.0, 0.0, 1},
        {1.0, 1.0, 60},                                          // a planned sleep of a second is a second
        {5.0, 1.0, 80},                                          // and 1/3 s beyond it at most
    };
    FixedSteps f;
    int total = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const int n = f.advance(frames[i].seconds, frames[i].planned);
        EXPECT_EQ(n, frames[i].steps) << "frame " << i;
        total += n;
        EXPECT_GE(f.owed(), 0.0);
        EXPECT_LT(f.owed(), kStep);
    }
    EXPECT_EQ(total, 165);
}

TEST(Due, WaitsUntilTheEngineHasWorkAndNoLonger) {
    struct Case {
        const char* what;
        double due, sinceStep;
        bool fixed;
        double owed, wait;
    };
    const std::vector<Case> cases{
        {"work every frame", 0.0, 0.0, false, 0.0, 0.0},
        {"a countdown's second", 0.75, 0.0, false, 0.0, 0.75},
        {"part of it gone", 0.75, 0.5, false, 0.0, 0.25},
        {"overdue", 0.75, 0.9, false, 0.0, 0.0},
        {"nothing until input", kNever, 0.3, false, 0.0, kNever},
        {"fixed: the next whole step", 0.0, 0.0, true, 0.0, kStep},
        {"fixed: time carried counts", 0.0, 0.0, true, 0.01, kStep - 0.01},
        {"fixed: the step that reaches the moment", 0.02, 0.0, true, 0.0, 2 * kStep},
        {"fixed: a moment on a step", 3 * kStep, 0.0, true, 0.0, 3 * kStep},
        {"fixed: nothing until input", kNever, 0.0, true, 0.0, kNever},
    };
    for (const Case& c : cases) EXPECT_NEAR(Due::wait(c.due, c.sinceStep, c.fixed, c.owed), c.wait, 1e-6) << c.what;
}

TEST(Due, AStepTakesTheTimeThatPassedUpToThePlanAndAThirdOfASecond) {
    struct Case {
        const char* what;
        double elapsed, due, step;
    };
    const std::vector<Case> cases{
        {"a frame", 1.0 / 60.0, 0.0, 1.0 / 60.0},
        {"a stall", 2.0, 0.0, 1.0 / 3.0},
        {"a planned sleep", 0.75, 0.75, 0.75},
        {"woken early by input", 0.2, 0.75, 0.2},
        {"a sleep that overran", 3.0, 0.75, 0.75 + 1.0 / 3.0},
        {"after nothing was due", 30.0, kNever, kStep},
        {"a clock going backwards", -1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Due::stepSeconds(c.elapsed, c.due), c.step, 1e-9) << c.what;
}

}  // namespace
}  // namespace posy::sdl
