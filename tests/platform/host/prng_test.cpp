#include "platform/host/prng.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

using platform::host::Prng;

TEST(Prng, MatchesTheReferenceGenerator) {
    Prng raw(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(raw.next(), 11520u);
    EXPECT_EQ(raw.next(), 0u);
    EXPECT_EQ(raw.next(), 1509978240u);
    EXPECT_EQ(raw.next(), 1215971899390074240u);
}

// Pinned values, computed by a separate implementation of splitmix64 seeding, xoshiro256** and
// Lemire's bounded draw: a change of platform, compiler or library must not change them.
TEST(Prng, ASeedGivesTheSameDrawsEverywhere) {
    Prng a(42);
    EXPECT_EQ(a.next(), 1546998764402558742u);
    EXPECT_EQ(a.next(), 6990951692964543102u);
    Prng b(42);
    const std::int32_t icons[] = {14, 8, 64, 72, 116, 38, 158, 2, 169, 151};
    for (const auto want : icons) EXPECT_EQ(b.range(0, 171), want);
    Prng c(2024);
    const std::int32_t signedDraws[] = {-5, -5, 2, 0, -5, -5, -4, 1, 2, -2};
    for (const auto want : signedDraws) EXPECT_EQ(c.range(-5, 5), want);
}

TEST(Prng, ABatchOfDrawsEqualsThatManySingleDraws) {
    Prng a(5), b(5);
    std::array<std::int32_t, 15> batch{};
    for (int round = 0; round < 100; ++round) {
        a.fillRange(-3, 171, batch);
        for (const auto v : batch) ASSERT_EQ(v, b.range(-3, 171));
        ASSERT_EQ(a.range(0, 7), b.range(0, 7));  // and an odd count keeps them in step
    }
}

TEST(Prng, ACloneDrawsWhatTheOriginalWillDrawAndLeavesItWhereItWas) {
    Prng a(9);
    (void)a.next32();  // half of an output left unused: the clone starts with it too
    std::unique_ptr<engine::Random> copy = a.clone();
    ASSERT_NE(copy, nullptr);
    std::vector<std::int32_t> fromCopy;
    for (int i = 0; i < 50; ++i) fromCopy.push_back(copy->range(0, 1000));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0, 1000), fromCopy[std::size_t(i)]) << i;
}

TEST(Prng, RangesAreHalfOpenAndEmptyRangesAnswerMin) {
    Prng p(1);
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    std::set<std::int32_t> seen;
    for (int i = 0; i < 10000; ++i) {
        const auto v = p.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        const auto wide = p.range(MIN, MAX);
        ASSERT_LT(wide, MAX);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(p.range(5, 5), 5);
    EXPECT_EQ(p.range(5, 1), 5);
    EXPECT_EQ(p.below(0), 0u);
    EXPECT_EQ(p.below(1), 0u);
}

// With a bound of 3 x 2^30, taking a 32-bit draw modulo the bound would give the lowest third
// of the results twice its share (one half instead of one third).
TEST(Prng, BoundedDrawsCarryNoModuloBias) {
    Prng p(99);
    constexpr std::uint32_t bound = 3u << 30;
    constexpr int n = 300000;
    int low = 0;
    for (int i = 0; i < n; ++i) low += p.below(bound) < (1u << 30);
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3, 0.005);

    // And small bounds are even: chi-square over 10 cells, 99.9% quantile for 9 degrees is 27.9.
    int cells[10] = {};
    for (int i = 0; i < n; ++i) ++cells[p.range(0, 10)];
    double chi = 0;
    for (const int c : cells) chi += (c - n / 10.0) * (c - n / 10.0) / (n / 10.0);
    EXPECT_LT(chi, 27.9);
}

TEST(Prng, JumpedStreamsDifferAndAreReproducible) {
    Prng a(7), b(7);
    b.jump();
    Prng c(7);
    c.jump();
    int same = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto x = a.next(), y = b.next();
        same += x == y;
        EXPECT_EQ(y, c.next());
    }
    EXPECT_EQ(same, 0);
}

TEST(Prng, DefaultSeedsDifferFromRunToRun) {
    Prng a, b;
    EXPECT_NE(a.seed(), b.seed());
    EXPECT_NE(a.next(), b.next());
}

TEST(Prng, RealsStayInTheClosedRange) {
    Prng p(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = p.real(-2.f, 3.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 2.99f);
}

}  // namespace
