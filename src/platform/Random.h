#pragma once
// The game's one source of randomness: a small PCG32 (XSH-RR, 64-bit state, 32-bit output) written
// here so that a seed gives the same draws on every compiler and library. No standard distributions
// are used, since their results differ between implementations.
#include <cstdint>

namespace posy {

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed, uint64_t stream = 54);
    uint32_t next();
    // Uniform in [0, n) without bias; 0 when n is 0.
    uint32_t bounded(uint32_t n);
    // Uniform in [0, 1], both ends included.
    float unit();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The global generator the game draws from. It starts with seed 1 until seed() is called.
class Random {
public:
    // Restarts the generator and writes the log line "random seed <s>", so a run can be replayed.
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // An integer in [a, b), b excluded; a when b <= a.
    static int range(int a, int b);
    // A float in [a, b], both ends included (also when b < a: then in [b, a]).
    static float range(float a, float b);
    static Pcg32& generator();
};

} // namespace posy
