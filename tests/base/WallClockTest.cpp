/*
 * Checks the clock behind DateTime::Now and DateTime::Today, both set by hand and following the
 * system. WallClock holds one state for the whole process, so a manual time or a shift stays in
 * force until UseSystem is called or a ManualClockScope ends.
 */
#include "base/WallClock.hpp"

#include "base/BasePrinters.hpp"
#include "base/DateTime.hpp"
#include "base/ManualClockScope.hpp"

#include <ctime>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so one test's clock does not leak into the next.
    void TearDown() override { WallClock::UseSystem(); }
};

TEST_F(WallClockTest, ManualClockStandsStillUntilMoved) {
    const DateTime start(2024, 2, 28, 22, 0, 0);
    WallClock::SetManual(start);
    EXPECT_TRUE(WallClock::IsManual());
    EXPECT_EQ(DateTime::Now(), start);
    EXPECT_EQ(DateTime::Now(), start);
    WallClock::Advance(TimeSpan(3, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 2, 29, 1, 0, 0));
    // 48 hours from 29 February 01:00 crosses the leap-year month end and lands on 2 March.
    WallClock::Advance(TimeSpan(0, 48, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 2, 1, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 2));
    WallClock::Advance(-TimeSpan(0, 0, 30));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 2, 0, 59, 30));
}

TEST_F(WallClockTest, SystemClockFollowsTheLocalTime) {
    EXPECT_FALSE(WallClock::IsManual());
    const std::time_t before = std::time(nullptr);
    const DateTime now = DateTime::Now();
    const std::time_t after = std::time(nullptr);
    std::tm low{};
    std::tm high{};
    localtime_r(&before, &low);
    localtime_r(&after, &high);
    // tm_year counts from 1900 and tm_mon from 0. tm_sec can be 60 in a leap second, hence the
    // cap.
    const DateTime lowBound(low.tm_year + 1900, low.tm_mon + 1, low.tm_mday, low.tm_hour,
                            low.tm_min, std::min(low.tm_sec, 59));
    const DateTime highBound(high.tm_year + 1900, high.tm_mon + 1, high.tm_mday, high.tm_hour,
                             high.tm_min, std::min(high.tm_sec, 59));
    EXPECT_GE(now, lowBound);
    // time() drops the fraction of a second, so now may be up to a second past the upper reading.
    EXPECT_LT(now, highBound + TimeSpan(0, 0, 1));
}

TEST_F(WallClockTest, AdvancingTheSystemClockShiftsItUntilReset) {
    const DateTime plain = DateTime::Now();
    WallClock::Advance(TimeSpan(0, 5, 0, 0));
    const TimeSpan shift = DateTime::Now() - plain;
    EXPECT_GE(shift, TimeSpan(5, 0, 0));
    // The spare minute allows for time passing between the two readings.
    EXPECT_LT(shift, TimeSpan(5, 1, 0));
    WallClock::UseSystem();
    EXPECT_LT(DateTime::Now() - plain, TimeSpan(0, 1, 0));
}

TEST_F(WallClockTest, ScopeReturnsToSystemTime) {
    {
        const ManualClockScope scope(DateTime(2000, 1, 1));
        EXPECT_EQ(DateTime::Now(), DateTime(2000, 1, 1));
    }
    EXPECT_FALSE(WallClock::IsManual());
    EXPECT_GT(DateTime::Now(), DateTime(2020, 1, 1));
}

} // namespace
} // namespace tessivane
