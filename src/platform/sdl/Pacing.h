#pragma once
// The window loop's small decisions, kept apart from SDL so they can be checked alone: the clock it
// reads and waits on, how many fixed steps a stretch of real time is worth, and how long the loop can
// sleep before the engine has something to do.
#include <functional>

namespace posy::sdl {

// The time the window loop paces itself by: a steady clock in seconds, a way to let time pass, and a
// wait for an event that gives up after a time (an infinite time: until an event comes). The window
// reads the real clock and SDL's event queue; a test gives a clock of its own that moves only when the
// loop sleeps or waits, so the steps taken do not depend on how busy the machine is.
struct LoopClock {
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
    std::function<void(double seconds)> waitEvent;
};

// Whole steps of 1/60 s out of real frame times. A frame is capped at 1/3 s beyond what the loop
// meant to sleep, and so is the time owed, so a stall is not made up for by a burst of steps.
class FixedSteps {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kMaxOwed = 1.0 / 3.0;
    // The steps to take now for `seconds` of real time, after a sleep of `planned` seconds.
    int advance(double seconds, double planned = 0.0);
    void reset() { owed_ = 0.0; }
    double owed() const { return owed_; }

private:
    double owed_ = 0.0;
};

// How long the loop may sleep, and how much game time a step then takes.
struct Due {
    // Real seconds from `sinceStep` after the last step until the next step has work, when the engine
    // said `due` game seconds then (Component::kNever: nothing until input). With fixed steps, `owed`
    // is the time carried and the step has to be a whole one.
    static double wait(double due, double sinceStep, bool fixedSteps, double owed);
    // The game time a variable step takes after `elapsed` real seconds, when the engine said `due`
    // at the last step: what passed, capped at 1/3 s beyond the sleep; one fixed step after a spell
    // with nothing due (that time did not pass in the game).
    static double stepSeconds(double elapsed, double due);
    static bool never(double due);
};

}  // namespace posy::sdl
