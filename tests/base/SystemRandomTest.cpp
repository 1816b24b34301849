/*
 * Checks SystemRandom's integer and floating-point draws: their bounds, their spread and the
 * errors for bad arguments. Most tests use a fixed seed, so the statistical checks give the same
 * result on each run. The last two tests cover default-built generators, which must differ from
 * one another even when the clock stands still. SeedDefaults governs those generators through
 * state shared across the class, so it must be called before they are built.
 */
#include "base/SystemRandom.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "base/ManualClockScope.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace tessivane {
namespace {

TEST(SystemRandomTest, DrawsStayInRangeAndReachBothEnds) {
    struct Case {
        int min;
        int max;
    };
    // The ranges include one below zero, one across zero and {10, 11}, which can yield only 10.
    const Case cases[] = {{0, 2}, {1, 7}, {-5, 5}, {10, 11}, {0, 100}, {-3, -1}};
    for (const int seed : {0, 1, 42, -7}) {
        SystemRandom random(seed);
        for (const Case& c : cases) {
            std::set<int> seen;
            // With 100 possible values, the chance that a given one is missing after 2000 draws is
            // about 0.99^2000, or two in a billion.
            for (int i = 0; i < 2000; ++i) {
                const int value = random.Next(c.min, c.max);
                ASSERT_GE(value, c.min);
                ASSERT_LT(value, c.max); // the upper bound is excluded
                seen.insert(value);
            }
            // Each value has passed the range checks, so a full count of distinct values means
            // that none was missed.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min))
                << c.min << ".." << c.max;
        }
    }
}

TEST(SystemRandomTest, ExtremeRanges) {
    SystemRandom random(9);
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // This range spans 4294967295 values, more than an int can count, so a width computed in
        // int would overflow.
        const int value = random.Next(lowest, highest);
        ASSERT_LT(value, highest);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
        ASSERT_GE(random.Next(), 0);
        ASSERT_LT(random.Next(), highest);
        const int below = random.Next(3);
        ASSERT_TRUE(below >= 0 && below < 3);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    // Equal bounds are accepted and return the lower one, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(0), 0);
}

TEST(SystemRandomTest, BadBoundsAreRefused) {
    SystemRandom random(1);
    try {
        (void)random.Next(3, 2);
        // FAIL returns from the test, so a missing exception here also skips the second check.
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "minValue");
    }
    try {
        (void)random.Next(-1);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        // With a single argument the lower bound is an implied 0, so the error names the upper
        // one.
        EXPECT_EQ(e.ParamName(), "maxValue");
    }
}

TEST(SystemRandomTest, NextDoubleIsInTheUnitInterval) {
    SystemRandom random(3);
    double sum = 0;
    for (int i = 0; i < 10'000; ++i) {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        sum += value;
    }
    // The mean of 10,000 uniform draws has a standard deviation near 0.003, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
}

TEST(SystemRandomTest, DrawsAreRoughlyUniform) {
    SystemRandom random(12);
    std::vector<int> counts(6);
    constexpr int draws = 60'000;
    for (int i = 0; i < draws; ++i) {
        // Next(1, 7) yields 1 to 6; subtracting 1 gives the index into the six counters.
        ++counts[static_cast<std::size_t>(random.Next(1, 7) - 1)];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, draws / 6, 400); // about 4.5 standard deviations
    }
}

TEST(SystemRandomTest, SameSeedSameSequenceAndDefaultSeedsDiffer) {
    SystemRandom first(2024);
    SystemRandom second(2024);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Next(0, 1000), second.Next(0, 1000));
    }
    // Even with the clock frozen, two default generators do not repeat each other.
    const ManualClockScope frozen(DateTime(2024, 1, 1));
    SystemRandom a;
    SystemRandom b;
    std::vector<int> fromA;
    std::vector<int> fromB;
    // Eight draws are compared as a whole, so one chance match does not fail the test.
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.Next());
        fromB.push_back(b.Next());
    }
    EXPECT_NE(fromA, fromB);
}

TEST(SystemRandomTest, SeededDefaultsRepeatARunAndStillDifferFromEachOther) {
    const auto draws = [] {
        std::vector<int> out;
        SystemRandom first;
        SystemRandom second;
        for (int i = 0; i < 8; ++i) {
            out.push_back(first.Next());
            out.push_back(second.Next());
        }
        return out;
    };
    SystemRandom::SeedDefaults(77);
    const std::vector<int> run = draws();
    // Seeding again restarts the series of default seeds; without it the next pair would continue
    // from where the first left off.
    SystemRandom::SeedDefaults(77);
    EXPECT_EQ(draws(), run) << "the same seed repeats the run";
    SystemRandom::SeedDefaults(78);
    EXPECT_NE(draws(), run);
    SystemRandom::SeedDefaults(77);
    SystemRandom first;
    SystemRandom second;
    EXPECT_NE(first.Next(), second.Next()) << "generators of one run still differ";
    // Clearing the seed ends the repetition. It comes last because the setting would otherwise
    // outlive this test.
    SystemRandom::SeedDefaults(std::nullopt);
    EXPECT_NE(draws(), run);
}

} // namespace
} // namespace tessivane
