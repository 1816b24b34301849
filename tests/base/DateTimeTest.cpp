/*
 * Checks the calendar, arithmetic and range limits of DateTime. Random dates are compared with the
 * C library's answers, while leap years, month ends, spans and limits use cases worked out by
 * hand. Results are compared as whole DateTime or TimeSpan values where possible, so an error in a
 * smaller unit shows as well. The tests share no state and can run in any order.
 */
#include "base/DateTime.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "base/BasePrinters.hpp"

#include <ctime>
#include <gtest/gtest.h>
#include <random>

namespace tessivane {
namespace {

// Days since 1970-01-01 as the C library counts them: an oracle for the
// calendar arithmetic that is not ours.
std::int64_t LibcDaysSinceEpoch(int year, int month, int day) {
    // The zeroed fields mean midnight, and timegm reads them as UTC, so the result is a whole
    // multiple of 86,400. The division is therefore exact for dates before 1970 too, where a
    // remainder would round towards zero and give the wrong day.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    return static_cast<std::int64_t>(timegm(&tm)) / 86'400;
}

TEST(DateTimeTest, CalendarAgreesWithTheCLibrary) {
    const DateTime epoch(1970, 1, 1);
    // A fixed seed repeats the same dates on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(7);
    // The C library's calendar ends where its time_t does (2038 with four bytes).
    const bool wideTime = sizeof(std::time_t) >= 8;
    // A signed four-byte time_t starts in December 1901 and ends in January 2038, so 1902 to 2037
    // are the whole years inside it.
    std::uniform_int_distribution<int> years(wideTime ? 1601 : 1902, wideTime ? 9999 : 2037);
    std::uniform_int_distribution<int> months(1, 12);
    for (int i = 0; i < 2000; ++i) {
        const int year = years(random);
        const int month = months(random);
        // The day is drawn last because its upper limit depends on the year and month; a fixed 31
        // would make the constructor throw for shorter months.
        const int day =
            std::uniform_int_distribution<int>(1, DateTime::DaysInMonth(year, month))(random);
        const DateTime date(year, month, day);
        ASSERT_EQ((date - epoch).Ticks() / TimeSpan::TicksPerDay,
                  LibcDaysSinceEpoch(year, month, day))
            << year << "-" << month << "-" << day;
        ASSERT_EQ(date.Year(), year);
        ASSERT_EQ(date.Month(), month);
        ASSERT_EQ(date.Day(), day);
        std::tm tm{};
        const std::time_t seconds =
            static_cast<std::time_t>(LibcDaysSinceEpoch(year, month, day) * 86'400);
        gmtime_r(&seconds, &tm);
        // tm_wday counts from Sunday as 0, so DayOfWeek must do the same. tm_yday starts at 0 but
        // DayOfYear at 1, hence the added one below.
        ASSERT_EQ(date.DayOfWeek(), tm.tm_wday);
        ASSERT_EQ(date.DayOfYear(), tm.tm_yday + 1);
    }
}

// Century years are leap years only when 400 divides them: 2000 is one, 1900 and 2100 are not.
TEST(DateTimeTest, LeapYears) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeTest, ComponentsOfATime) {
    const DateTime t(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 23, 59, 58, 250));
}

TEST(DateTimeTest, AddingSpansCrossesMonthYearAndLeapDay) {
    struct Case {
        DateTime start;
        TimeSpan add;
        DateTime expected;
    };
    // Three TimeSpan arguments are hours, minutes and seconds; a fourth puts days in front. Hours
    // may exceed 23: TimeSpan(0, 48, 0, 0) is two days. The 366 days from 2000-01-31 land on the
    // same date in 2001 because they pass 29 February 2000.
    const Case cases[] = {
        {DateTime(2023, 12, 31, 23, 0, 0), TimeSpan(2, 0, 0), DateTime(2024, 1, 1, 1, 0, 0)},
        {DateTime(2024, 2, 28, 12, 0, 0), TimeSpan(24, 0, 0), DateTime(2024, 2, 29, 12, 0, 0)},
        {DateTime(2024, 2, 29, 12, 0, 0), TimeSpan(24, 0, 0), DateTime(2024, 3, 1, 12, 0, 0)},
        {DateTime(2023, 2, 28, 12, 0, 0), TimeSpan(24, 0, 0), DateTime(2023, 3, 1, 12, 0, 0)},
        {DateTime(2024, 3, 1, 0, 0, 0), -TimeSpan(0, 0, 1), DateTime(2024, 2, 29, 23, 59, 59)},
        {DateTime(2000, 1, 31), TimeSpan(366, 0, 0, 0), DateTime(2001, 1, 31)},
        {DateTime(2024, 1, 1), TimeSpan(0, 48, 0, 0), DateTime(2024, 1, 3)},
    };
    // Each row is checked in three directions, so addition, subtraction and difference must agree
    // with one another.
    for (const Case& c : cases) {
        EXPECT_EQ(c.start + c.add, c.expected) << c.start.Ticks();
        EXPECT_EQ(c.expected - c.add, c.start);
        EXPECT_EQ(c.expected - c.start, c.add);
    }
}

TEST(DateTimeTest, DifferenceOfTwoTimes) {
    const DateTime left(2024, 3, 1, 10, 0, 0);
    const DateTime back(2024, 2, 28, 7, 30, 15);
    const TimeSpan away = back - left;
    EXPECT_LT(away, TimeSpan::Zero());
    // From 28 February 07:30:15, two days reach 1 March 07:30:15, and 2:29:45 more reach 10:00:00.
    const TimeSpan forward = left - back;
    EXPECT_EQ(forward.Days(), 2); // through the leap day
    EXPECT_EQ(forward.Hours(), 2);
    EXPECT_EQ(forward.Minutes(), 29);
    EXPECT_EQ(forward.Seconds(), 45);
}

TEST(DateTimeTest, AddDaysMonthsAndYears) {
    // Day 31 is missing from each target month below, so the day falls back to that month's last:
    // 29 February 2024, 28 February 2025, 30 November 2023. The time of day stays.
    const DateTime jan31(2024, 1, 31, 8, 15, 0);
    EXPECT_EQ(jan31.AddMonths(1), DateTime(2024, 2, 29, 8, 15, 0));
    EXPECT_EQ(jan31.AddMonths(13), DateTime(2025, 2, 28, 8, 15, 0));
    EXPECT_EQ(jan31.AddMonths(-2), DateTime(2023, 11, 30, 8, 15, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(jan31.AddDays(1.5), DateTime(2024, 2, 1, 20, 15, 0));
    // 0.4 ms would be 4,000 ticks, yet the time must not move: a fraction this far below a
    // millisecond is dropped.
    EXPECT_EQ(jan31.AddSeconds(-0.0004), jan31);
    EXPECT_EQ(jan31.AddHours(-8.25), DateTime(2024, 1, 31));
}

TEST(DateTimeTest, ResultsOutsideTheRangeThrow) {
    EXPECT_THROW((void)(DateTime::MaxValue() + TimeSpan(1)), ArgumentOutOfRangeException);
    EXPECT_THROW((void)(DateTime::MinValue() - TimeSpan(1)), ArgumentOutOfRangeException);
    // Taking away a negative span moves forward, so this one leaves the range at its upper end.
    EXPECT_THROW((void)(DateTime::MinValue() - TimeSpan::MinValue()), ArgumentOutOfRangeException);
    EXPECT_THROW((void)DateTime::MaxValue().AddDays(1), ArgumentOutOfRangeException);
    // NaN compares false with every bound, so a check that only asks "too low or too high" would
    // let it through.
    EXPECT_THROW((void)DateTime::MinValue().AddSeconds(std::nan("")), ArgumentOutOfRangeException);
    EXPECT_THROW((void)DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    // A millisecond has 10,000 ticks, so 9,999 more after .999 give the last tick of year 9999.
    EXPECT_EQ(DateTime::MaxValue(), DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999));
}

TEST(DateTimeTest, Comparisons) {
    const DateTime a(2024, 5, 1, 12, 0, 0);
    // A single argument counts ticks, so a and b are the closest two times that can differ.
    const DateTime b = a + TimeSpan(1);
    EXPECT_LT(a, b);
    EXPECT_GE(b, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, DateTime(a.Ticks()));
}

} // namespace
} // namespace tessivane
