// Random numbers and Perlin noise: the generator matches the published PCG32 sequence (so
// every platform draws the same numbers), ranges keep their bounds, and the noise is
// bounded, smooth and the same everywhere.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "common/noise.h"
#include "common/random.h"

namespace bench {
namespace {

TEST(Random, MatchesThePublishedPcg32Sequence) {
    RandomStream r(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(r.NextUint(), e);
}

TEST(Random, SeedingRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(-5.0f, 5.0f));
        for (int i = 0; i < 8; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::Seed(2024);
    std::vector<float> first = draw();
    Random::Seed(2024);
    EXPECT_EQ(draw(), first);
    Random::Seed(2025);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndAreEven) {
    RandomStream r(1);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(5, 2);  // reversed bounds are swapped
        EXPECT_TRUE(v >= 2 && v < 5) << v;
        int wide = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangesStayWithinBothBounds) {
    RandomStream r(9);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(2.0f, 3.0f);
        ASSERT_TRUE(v >= 2.0f && v <= 3.0f) << v;
        float back = r.Range(3.0f, 2.0f);
        ASSERT_TRUE(back >= 2.0f && back <= 3.0f) << back;
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 2.5, 0.01);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(Length(Random::insideUnitSphere()), 1.0f);
}

TEST(PerlinNoise, StaysInZeroToOneAndIsHalfOnTheLattice) {
    float lo = 1, hi = 0;
    for (float x = -40.0f; x < 40.0f; x += 0.37f)
        for (float y = -40.0f; y < 40.0f; y += 0.41f) {
            float n = PerlinNoise(x, y);
            ASSERT_TRUE(n >= 0.0f && n <= 1.0f) << x << "," << y;
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    EXPECT_LT(lo, 0.2f);  // it really varies
    EXPECT_GT(hi, 0.8f);
    EXPECT_FLOAT_EQ(PerlinNoise(3, -7), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(std::nanf(""), 1), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(INFINITY, 1), 0.5f);
    float far = PerlinNoise(1e9f, -3e12f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
}

TEST(PerlinNoise, IsSmooth) {
    for (float x = -5.0f; x < 5.0f; x += 0.093f)
        for (float y = 0.0f; y < 3.0f; y += 0.31f) {
            float n = PerlinNoise(x, y);
            EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, y) - n), 0.005f);
            EXPECT_LT(std::fabs(PerlinNoise(x, y + 0.001f) - n), 0.005f);
        }
}

TEST(PerlinNoise, GivesTheSameValuesOnEveryPlatform) {
    // Pinned from the native build; the web build runs this same test against it.
    double sum = 0;
    for (int i = 0; i < 1000; ++i) sum += PerlinNoise(static_cast<float>(i) * 0.173f, static_cast<float>(i % 37) * 0.291f);
    EXPECT_NEAR(sum, 508.213733017, 1e-6);
}

}  // namespace
}  // namespace bench
