// The engine's own ranges: exact, unbiased and independent of the standard library's distributions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Random.h"

namespace {

using namespace engine;

// The same draws as the engine's generator, recomputed here from its raw 64-bit output.
struct Reference {
    std::mt19937_64 raw;
    explicit Reference(uint64_t seed) : raw(seed) {}
    float Unit() { return static_cast<float>(raw() >> 40) / 16777216.f; }
};

TEST(RandomTest, FloatRangeIsTheDocumentedFormula) {
    const std::array<std::array<float, 2>, 4> ranges{
        {{0.f, 1.f}, {-1.f, 1.f}, {0.f, 6.2831853f}, {2.5f, 3.f}}};
    for (auto [lo, hi] : ranges) {
        Random::InitState(42);
        Reference ref(42);
        for (int i = 0; i < 1000; ++i) {
            float span = hi - lo;
            float scaled = span * ref.Unit();
            float expected = lo + scaled;
            float got = Random::Range(lo, hi);
            ASSERT_EQ(got, expected) << "range [" << lo << ", " << hi << "] draw " << i;
            ASSERT_GE(got, lo);
            ASSERT_LE(got, hi);
        }
    }
}

TEST(RandomTest, FixedSeedGivesTheSameNumbersOnEveryLibrary) {
    // The generator's raw output is fixed by the standard and the ranges are ours, so these numbers are what
    // every build (g++'s library, libc++, the web build) must draw from seed 1.
    Random::InitState(1);
    for (int e : {0, 0, 2, 0, 2, 5, 2, 0}) EXPECT_EQ(Random::Range(0, 6), e);
    for (int e : {139694, 270462, -821094, 112357}) EXPECT_EQ(Random::Range(-1000000, 1000000), e);
    for (float e : {0.579303861f, -0.556732655f, -0.162662983f, -0.500444174f})
        EXPECT_EQ(Random::Range(-1.f, 1.f), e);
    EXPECT_EQ(Random::NewGuid().ToString(), "c17693d2-73a4-474a-ba08-f7aa46e5a0cd");
}

TEST(RandomTest, IntegerRangeEdges) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 2000; ++i) {
        int full = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(full, INT32_MAX);
        int wide = Random::Range(-2000000000, 2000000000);
        ASSERT_GE(wide, -2000000000);
        ASSERT_LT(wide, 2000000000);
    }
    EXPECT_EQ(Random::Range(1.f, 1.f), 1.f);
}

TEST(RandomTest, IntegerRangeIsUnbiased) {
    // A range that is not a power of two and a large one whose plain modulo would favour low values.
    Random::InitState(11);
    constexpr int kDraws = 60000;
    std::array<int, 3> small{};
    for (int i = 0; i < kDraws; ++i) small[Random::Range(0, 3)]++;
    for (int count : small) EXPECT_NEAR(count, kDraws / 3, 600);

    // A modulo of 32 random bits would put 56% of these draws in the lower half.
    constexpr int kBig = 3 << 29;  // 1610612736, below INT32_MAX
    int lowerHalf = 0;
    for (int i = 0; i < kDraws; ++i) lowerHalf += Random::Range(0, kBig) < kBig / 2 ? 1 : 0;
    EXPECT_NEAR(lowerHalf, kDraws / 2, 600);
}

TEST(RandomTest, SeedRepeatsGuids) {
    Random::InitState(9);
    std::string first = Random::NewGuid().ToString();
    Random::InitState(9);
    EXPECT_EQ(Random::NewGuid().ToString(), first);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
}

}  // namespace
