#include "platform/sdl/Pacing.h"

#include <algorithm>
#include <cmath>

namespace posy::sdl {

int FixedSteps::advance(double seconds) {
    owed_ = std::min(owed_ + std::clamp(seconds, 0.0, kMaxOwed), kMaxOwed);
    const int n = static_cast<int>(std::floor(owed_ / kStep + 1e-6));
    owed_ = std::max(0.0, owed_ - n * kStep);
    return n;
}

bool IdleWatch::frame(uint64_t signature, bool busy, bool pressed) {
    still_ = (seen_ && signature == last_) ? still_ + 1 : 0;
    seen_ = true;
    last_ = signature;
    idle_ = still_ >= kStillFrames && !busy && !pressed;
    return idle_;
}

}  // namespace posy::sdl
