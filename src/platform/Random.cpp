#include "platform/Random.h"

#include "platform/Log.h"

#include <algorithm>

namespace posy {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kDefaultSeed = 1;

struct Global {
    uint64_t seed = kDefaultSeed;
    Pcg32 gen{kDefaultSeed};
};

Global& global() {
    static Global g;
    return g;
}
} // namespace

Pcg32::Pcg32(uint64_t seed, uint64_t stream) : inc_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
}

uint32_t Pcg32::next() {
    uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Pcg32::bounded(uint32_t n) {
    if (n == 0) return 0;
    // Lemire's multiply-and-shift; the low word below 2^32 mod n marks the draws that would bias it.
    uint64_t m = static_cast<uint64_t>(next()) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float Pcg32::unit() {
    // In double so that 0 gives exactly 0 and 2^32-1 exactly 1; the rounding to float is the same everywhere.
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

void Random::seed(uint64_t s) {
    Global& g = global();
    g.seed = s;
    g.gen = Pcg32(s);
    Log::line(str("random seed ", s));
}

uint64_t Random::currentSeed() { return global().seed; }

int Random::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + generator().bounded(span));
}

float Random::range(float a, float b) {
    const float v = a + (b - a) * generator().unit();
    // a + (b - a) * 1 can round one step past b; keep the draw inside its bounds.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

Pcg32& Random::generator() { return global().gen; }

} // namespace posy
