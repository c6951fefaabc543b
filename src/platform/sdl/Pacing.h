#pragma once
// The window loop's small decisions, kept apart from SDL so they can be checked alone: the clock it
// reads, how many fixed steps a stretch of real time is worth, and when the picture has been still
// long enough to stop drawing.
#include <cstdint>
#include <functional>

namespace posy::sdl {

// The time the window loop paces itself by: a steady clock in seconds and a way to let time pass.
// The window reads the real clock; a test gives a clock of its own that moves only when the loop
// sleeps, so the steps taken do not depend on how busy the machine is.
struct LoopClock {
    std::function<double()> now;
    std::function<void(double seconds)> sleep;
};

// Whole steps of 1/60 s out of real frame times. A frame is capped at 1/3 s, and so is the time
// owed, so a stall is not made up for by a burst of steps.
class FixedSteps {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kMaxOwed = 1.0 / 3.0;
    // The steps to take now for `seconds` of real time.
    int advance(double seconds);
    void reset() { owed_ = 0.0; }
    double owed() const { return owed_; }

private:
    double owed_ = 0.0;
};

// Idle once the engine has nothing scheduled, nothing is pressed and the picture has stayed the same
// for kStillFrames frames in a row.
class IdleWatch {
public:
    static constexpr int kStillFrames = 60;
    // After each frame: its draw signature, Engine::busy(), and whether a press is held.
    bool frame(uint64_t signature, bool busy, bool pressed);
    // Input or a scene change: start counting again.
    void wake() { still_ = 0; }
    bool idle() const { return idle_; }

private:
    uint64_t last_ = 0;
    bool seen_ = false;
    int still_ = 0;
    bool idle_ = false;
};

}  // namespace posy::sdl
