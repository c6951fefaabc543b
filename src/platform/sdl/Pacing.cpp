#include "platform/sdl/Pacing.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"

namespace posy::sdl {

int FixedSteps::advance(double seconds, double planned) {
    const double cap = std::max(0.0, planned) + kMaxOwed;
    owed_ = std::min(owed_ + std::clamp(seconds, 0.0, cap), cap);
    const int n = static_cast<int>(std::floor(owed_ / kStep + 1e-6));
    owed_ = std::max(0.0, owed_ - n * kStep);
    return n;
}

bool Due::never(double due) { return due >= Component::kNever; }

double Due::wait(double due, double sinceStep, bool fixedSteps, double owed) {
    if (never(due)) return Component::kNever;
    double left = due - sinceStep;
    if (fixedSteps) {
        // The whole steps that bring the game to that moment, at least one.
        const double steps = std::max(1.0, std::ceil(due / FixedSteps::kStep - 1e-6));
        left = steps * FixedSteps::kStep - owed - sinceStep;
    }
    // What is left of a clock's rounding is no wait (the steps and the engine forgive as much).
    return left < 1e-9 ? 0.0 : left;
}

double Due::stepSeconds(double elapsed, double due) {
    if (never(due)) return FixedSteps::kStep;
    return std::clamp(elapsed, 0.0, due + FixedSteps::kMaxOwed);
}

}  // namespace posy::sdl
