/*
 * Checks the clock behind DateTime::Now and Today, which can follow the system, be shifted from
 * it, or stand still at a set time. WallClock is driven through static calls, so its setting
 * outlives the test that made it and has to be put back. The conversion from seconds since 1970 to
 * local time is tested as well, without assuming a particular time zone.
 */
#include "base/WallClock.hpp"

#include "base/BasePrinters.hpp"
#include "base/DateTime.hpp"
#include "base/ManualClockScope.hpp"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. Without it, a manual time or a shift would carry over
    // into the next test in the process, and those expecting system time would fail.
    void TearDown() override { WallClock::UseSystem(); }
};

TEST_F(WallClockTest, ManualClockStandsStillUntilMoved) {
    const DateTime start(2024, 2, 28, 22, 0, 0);
    WallClock::SetManual(start);
    EXPECT_TRUE(WallClock::IsManual());
    EXPECT_EQ(DateTime::Now(), start);
    EXPECT_EQ(DateTime::Now(), start);
    // Three hours from 22:00 on 28 February cross midnight into the leap day; the 48 hours after
    // that end on 2 March.
    WallClock::Advance(TimeSpan(3, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 2, 29, 1, 0, 0));
    WallClock::Advance(TimeSpan(0, 48, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 2, 1, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 2));
    WallClock::Advance(-TimeSpan(0, 0, 30));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 2, 0, 59, 30));
}

TEST_F(WallClockTest, SystemClockFollowsTheLocalTime) {
    EXPECT_FALSE(WallClock::IsManual());
    // The system clock the game reads; time() may lag it by a tick (the
    // kernel's coarse clock), which put `now` past the upper bound.
    const auto seconds = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    // The two readings enclose the one under test, so the check holds however long the calls take.
    const std::time_t before = seconds();
    const DateTime now = DateTime::Now();
    const std::time_t after = seconds();
    std::tm low{};
    std::tm high{};
    localtime_r(&before, &low);
    localtime_r(&after, &high);
    // tm_sec can be 60 in a leap second, so it is capped at 59 before it reaches the constructor.
    const DateTime lowBound(low.tm_year + 1900, low.tm_mon + 1, low.tm_mday, low.tm_hour,
                            low.tm_min, std::min(low.tm_sec, 59));
    const DateTime highBound(high.tm_year + 1900, high.tm_mon + 1, high.tm_mday, high.tm_hour,
                             high.tm_min, std::min(high.tm_sec, 59));
    EXPECT_GE(now, lowBound);
    // The bounds have lost their fractions. If `after` is read at 10:00:05.3, highBound is
    // 10:00:05, while `now` may be 10:00:05.2; the extra second allows for that.
    EXPECT_LT(now, highBound + TimeSpan(0, 0, 1));
}

// A moment past a four-byte time_t (2038-01-19) keeps its calendar: it is
// the same local time as the moment 28 years earlier, 28 years on, and a
// moment the C library holds agrees with localtime_r.
TEST_F(WallClockTest, LocalTimeOfAMomentIsRightBeyondTheCLibrarysRange) {
    // 28 years of 365 days plus 7 leap days are 10,227 days, or 1,461 whole weeks, so dates and
    // weekdays line up again. This holds only where no century year without a leap day lies
    // between; the case in 2200 stops on 1 January, before the missing 29 February.
    constexpr std::int64_t kCycle = 883'612'800;
    struct Case {
        std::int64_t seconds;
        DateTime utc;
    };
    const Case cases[] = {
        {2'222'164'800, DateTime(2040, 6, 1, 12, 0, 0)},
        {2'147'483'648, DateTime(2038, 1, 19, 3, 14, 8)},
        {4'102'444'799, DateTime(2099, 12, 31, 23, 59, 59)},
        {7'258'118'400, DateTime(2200, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateTime local = WallClock::LocalTimeOf(c.seconds, 1234);
        const DateTime earlier = WallClock::LocalTimeOf(c.seconds - kCycle, 1234);
        EXPECT_EQ(local, earlier.AddYears(28)) << c.seconds;
        // The 1,234 ticks are on both sides and cancel out, leaving the zone's offset from UTC.
        // Whatever the machine's zone, that is at most 14 hours and a whole number of minutes.
        const TimeSpan offset = local - c.utc.AddTicks(1234);
        EXPECT_LE(offset.Duration(), TimeSpan(14, 0, 0)) << c.seconds;
        EXPECT_EQ(offset.Ticks() % TimeSpan::TicksPerMinute, 0) << c.seconds;
    }
    // Small enough for a four-byte time_t, so localtime_r can answer on either size.
    const std::time_t held = 1'700'000'000;
    std::tm tm{};
    localtime_r(&held, &tm);
    EXPECT_EQ(WallClock::LocalTimeOf(held), DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                     tm.tm_hour, tm.tm_min, tm.tm_sec));
}

TEST_F(WallClockTest, AdvancingTheSystemClockShiftsItUntilReset) {
    const DateTime plain = DateTime::Now();
    WallClock::Advance(TimeSpan(0, 5, 0, 0));
    // Real time passes between the two readings, so the shift is at least five hours, with a
    // minute allowed for a slow run.
    const TimeSpan shift = DateTime::Now() - plain;
    EXPECT_GE(shift, TimeSpan(5, 0, 0));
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
    // The scope's time was in 2000, so a date after 2020 shows that the system clock is being read
    // again.
    EXPECT_GT(DateTime::Now(), DateTime(2020, 1, 1));
}

} // namespace
} // namespace tessivane
