/*
 * Pins down the Pcg32 generator and the Random functions built on it: exact sequences, bounds,
 * spread and logging. The Pcg32 tests own local generators, so they cannot disturb one another.
 * The Random tests share one generator, so those that draw from it in this process seed it first
 * with a fixed number and see the same draws on each run. Its starting state is gone once
 * something has seeded it, which is why that test runs in a new process.
 */
#include "platform/Random.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace posy {
namespace {

TEST(Pcg32, ReferenceSequenceForSeed42) {
    // The published output of the reference PCG32 for seed 42 on stream 54.
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    // The one-argument constructor has to choose stream 54 by itself for these numbers to come
    // out.
    Pcg32 g(42);
    for (uint32_t e : expected) EXPECT_EQ(g.next(), e);
}

TEST(Pcg32, SameSeedAndStreamGiveTheSameSequence) {
    Pcg32 a(123456789u, 7), b(123456789u, 7), otherStream(123456789u, 8), otherSeed(123456790u, 7);
    int sameAsOtherStream = 0, sameAsOtherSeed = 0;
    for (int i = 0; i < 1000; ++i) {
        uint32_t v = a.next();
        ASSERT_EQ(v, b.next());
        sameAsOtherStream += v == otherStream.next();
        sameAsOtherSeed += v == otherSeed.next();
    }
    // Unrelated 32-bit outputs agree about once in 4 billion draws, so 1000 passes should give no
    // match; the limit of 5 leaves room for chance.
    EXPECT_LT(sameAsOtherStream, 5);
    EXPECT_LT(sameAsOtherSeed, 5);
}

TEST(Pcg32, BoundedStaysBelowItsBound) {
    // 0x80000001 is hard on a rejection method: 2^32 modulo it is 0x7fffffff, so nearly half of
    // the raw draws have to be thrown away.
    const uint32_t bounds[] = {1u, 2u, 3u, 7u, 100u, 0x80000001u, 0xffffffffu};
    Pcg32 g(9);
    for (uint32_t n : bounds) {
        for (int i = 0; i < 2000; ++i) ASSERT_LT(g.bounded(n), n) << "n=" << n;
    }
    EXPECT_EQ(g.bounded(0), 0u);
}

TEST(Pcg32, BoundedIsUnbiasedForAnAwkwardBound) {
    // n = 3 * 2^30 is where shortcuts show: a plain modulo draws values below 2^30 half of the time
    // instead of a third, and a multiply-shift without its rejection step draws multiples of 3 half
    // of the time instead of a third.
    const uint32_t n = 3u << 30;
    Pcg32 g(2024);
    const int draws = 30000;
    int low = 0, multipleOf3 = 0;
    for (int i = 0; i < draws; ++i) {
        uint32_t v = g.bounded(n);
        low += v < (1u << 30);
        multipleOf3 += v % 3 == 0;
    }
    // The expected count is 10000 of 30000 and the tolerance is 900, about eleven standard
    // deviations, while the biased results described above would land near 15000.
    EXPECT_NEAR(low / double(draws), 1.0 / 3.0, 0.03);
    EXPECT_NEAR(multipleOf3 / double(draws), 1.0 / 3.0, 0.03);
}

TEST(Pcg32, UnitCoversTheUnitInterval) {
    Pcg32 g(5);
    float lo = 1.f, hi = 0.f;
    double sum = 0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        float u = g.unit();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sum += u;
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.f - 1e-3f);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(Random, SeedLogsAndRestartsTheSequence) {
    ScopedCapture log;
    Random::seed(7);
    EXPECT_EQ(Random::currentSeed(), 7u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"random seed 7"});
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::range(0, 1000));
    Random::seed(7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::range(0, 1000), first[i]);
    EXPECT_EQ(log.count("random seed 7"), 2u);

    // 2^64 - 1 would show up as -1 if the log line or the stored seed went through a signed type.
    Random::seed(18446744073709551615ull);
    EXPECT_TRUE(log.contains("random seed 18446744073709551615"));
    EXPECT_EQ(Random::currentSeed(), 18446744073709551615ull);
}

TEST(Random, GeneratorIsTheSeededPcg32) {
    Random::seed(42);
    Pcg32 reference(42);
    // generator() has to hand out the shared state itself: a copy would give the first number ten
    // times.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(Random::generator().next(), reference.next());
}

TEST(RandomDeathTest, StartsWithSeedOneUnlogged) {
    // A fresh process (re-executed, not forked) to see the generator before anyone seeds it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed check inside the child process would not reach this one, so the verdict travels as
    // its exit code.
    EXPECT_EXIT(
        {
            ScopedCapture log;
            Pcg32 reference(1);
            bool ok = Random::currentSeed() == 1u && Random::generator().next() == reference.next() &&
                      log.lines.empty();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Random, IntRangeExcludesItsUpperBound) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {-3, -1}, {3, 4}, {0, 2}, {100, 117}};
    Random::seed(11);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            int v = Random::range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // Every value of a small range turns up, the last one included.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
}

TEST(Random, IntRangeOfWideAndEmptySpans) {
    Random::seed(12);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for an int, so a plain b - a would overflow.
        int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    // Empty and reversed spans give the first argument back: (7, 2) gives 7.
    const int empty[][2] = {{5, 5}, {7, 2}, {0, -1}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const auto& e : empty) EXPECT_EQ(Random::range(e[0], e[1]), e[0]);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    struct Case {
        float a, b;
    };
    // The reversed pair {2, 1} is a real range here, unlike in the int overload, hence lo and hi
    // below.
    const Case cases[] = {{0.f, 1.f}, {-2.f, 3.f}, {0.1f, 0.3f}, {1000.f, 1000.5f}, {2.f, 1.f}};
    Random::seed(13);
    for (const auto& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float minSeen = hi, maxSeen = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = Random::range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            minSeen = std::min(minSeen, v);
            maxSeen = std::max(maxSeen, v);
        }
        // About 20 of the 20000 draws should fall in the outermost thousandth at each end. The
        // strict comparison would fail for a range of zero width, so those are checked apart
        // below.
        EXPECT_LT(minSeen - lo, (hi - lo) * 1e-3f) << c.a << ".." << c.b;
        EXPECT_LT(hi - maxSeen, (hi - lo) * 1e-3f) << c.a << ".." << c.b;
    }
    EXPECT_EQ(Random::range(5.f, 5.f), 5.f);
    EXPECT_EQ(Random::range(-0.5f, -0.5f), -0.5f);
}

} // namespace
} // namespace posy
