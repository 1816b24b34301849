/*
 * Checks TimeSpan, a signed length of time counted in ticks of 100 nanoseconds. The tests build
 * spans from components, ticks or floating-point amounts, then read them back as components,
 * totals or text. Several constructors differ only in their number of arguments: one means ticks,
 * three start at hours, and four or five start at days. Results outside the tick range must throw
 * instead of wrapping.
 */
#include "base/TimeSpan.hpp"

#include "base/ArgumentException.hpp"
#include "base/BasePrinters.hpp"
#include "base/OverflowException.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

TEST(TimeSpanTest, ComponentsAreTheRemaindersBelowTheNextUnit) {
    const TimeSpan span(1, 2, 3, 4, 567); // 1 day 02:03:04.567
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    // Worked through: 26 hours, 1563 minutes, 93,784 seconds, 93,784,567 milliseconds, and at
    // 10,000 ticks each 937,845,670,000 ticks.
    EXPECT_EQ(span.Ticks(), ((((24LL + 2) * 60 + 3) * 60 + 4) * 1000 + 567) * 10'000);
}

TEST(TimeSpanTest, HoursWrapAtADaySoWholeDaysAreNotShownInThem) {
    const TimeSpan span(49, 30, 15); // 2 days 01:30:15
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
}

TEST(TimeSpanTest, NegativeSpansHaveNegativeComponents) {
    const TimeSpan span = -TimeSpan(1, 30, 45);
    // Components are cut towards zero and each keeps the sign, so -01:30:45 has -1 hours and -30
    // minutes, not -2 hours and a positive rest.
    EXPECT_EQ(span.Hours(), -1);
    EXPECT_EQ(span.Minutes(), -30);
    EXPECT_EQ(span.Seconds(), -45);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), -90.75);
    EXPECT_EQ(span.Duration(), TimeSpan(1, 30, 45));
}

TEST(TimeSpanTest, TotalsKeepTheFraction) {
    const TimeSpan span(0, 2, 30, 0); // 2.5 hours
    EXPECT_DOUBLE_EQ(span.TotalHours(), 2.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 150.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 9000.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 2.5 / 24);
    // A lone argument is a tick count, and one tick is a ten-millionth of a second.
    EXPECT_DOUBLE_EQ(TimeSpan(1).TotalSeconds(), 1e-7);
}

TEST(TimeSpanTest, FromFloatingPointRoundsToTheNearestMillisecond) {
    struct Case {
        double seconds;
        std::int64_t expectedMilliseconds;
    };
    // Halves go away from zero: 0.0005 s becomes 1 ms and -0.0005 s becomes -1 ms. Just either
    // side of a half, 59.9994 s stays at 59,999 ms and 59.9996 s reaches the full minute.
    const Case cases[] = {
        {0.0, 0},      {1.5, 1500},       {122.5, 122'500},  {0.0004, 0},         {0.0005, 1},
        {-0.0005, -1}, {59.9996, 60'000}, {59.9994, 59'999}, {7200.0, 7'200'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(),
                  c.expectedMilliseconds * TimeSpan::TicksPerMillisecond)
            << c.seconds;
    }
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromHours(2), TimeSpan(2, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
}

TEST(TimeSpanTest, FromFloatingPointRefusesNaNAndHugeValues) {
    // NaN has no size, so it is a bad argument; infinity counts as a value too large to hold.
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()),
                 ArgumentException);
    EXPECT_THROW((void)TimeSpan::FromSeconds(1e300), OverflowException);
    EXPECT_THROW((void)TimeSpan::FromHours(-1e300), OverflowException);
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()),
                 OverflowException);
}

TEST(TimeSpanTest, ArithmeticAndComparisons) {
    const TimeSpan a(1, 0, 0);
    const TimeSpan b(0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(a - b, TimeSpan(0, 30, 0));
    EXPECT_EQ(b - a, -TimeSpan(0, 30, 0));
    EXPECT_LT(b, a);
    EXPECT_GT(a, b);
    EXPECT_NE(a, b);
    EXPECT_LE(a, a);
    TimeSpan c = a;
    // c goes from 1:00 to 1:30, and taking a away again leaves 0:30, which is b.
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
}

TEST(TimeSpanTest, ArithmeticOverflowThrows) {
    EXPECT_THROW((void)(TimeSpan::MaxValue() + TimeSpan(1)), OverflowException);
    EXPECT_THROW((void)(TimeSpan::MinValue() - TimeSpan(1)), OverflowException);
    // The lowest 64-bit tick count has no positive counterpart, so negating it must throw.
    EXPECT_THROW((void)(-TimeSpan::MinValue()), OverflowException);
}

TEST(TimeSpanTest, TextIsTheConstantForm) {
    EXPECT_EQ(TimeSpan::Zero().ToString(), "00:00:00");
    // Days appear, followed by a point, only when there are any.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 0).ToString(), "1.02:03:04");
    // The fraction is written as seven digits, one per decimal place of a tick, and left out when
    // zero.
    EXPECT_EQ(TimeSpan(0, 0, 0, 1, 500).ToString(), "00:00:01.5000000");
    EXPECT_EQ((-TimeSpan(0, 5, 0)).ToString(), "-00:05:00");
    // Since this span cannot be negated, its text has to be formed without flipping its sign
    // first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

} // namespace
} // namespace tessivane
