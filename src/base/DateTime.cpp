/*
 * Does calendar arithmetic over a single tick count: DateToTicks turns a date into ticks, and
 * Parts turns ticks back into year, month, day and day of the year. Arithmetic in fixed units
 * funnels through AddTicks, which refuses results outside the range, while months and years go by
 * way of the calendar because their lengths vary. Text conversion is handed to DateTimeFormat with
 * the culture's general pattern. The constructors and AddTicks keep the tick count between 0 and
 * MaxTicks, and the divisions and remainders rely on it not being negative.
 */
#include "base/DateTime.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "base/Culture.hpp"
#include "base/DateTimeFormat.hpp"
#include "base/FormatException.hpp"
#include "base/WallClock.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessivane {
namespace {

// Entry m counts the days before month m + 1, so days[month] - days[month - 1] is the length of a
// month numbered from 1: for March, 90 - 59 = 31. The thirteenth entry, the length of the year,
// makes this work for December too.
constexpr std::array<int, 13> DaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                213, 244, 274, 305, 335, 366};

// A 400-year cycle is one day longer than four 100-year ones, and a 4-year cycle one day longer
// than four plain years, so on the last day of such a cycle a division in Parts yields 4.
constexpr std::int64_t DaysPer400Years = 146'097;
constexpr std::int64_t DaysPer100Years = 36'524;
constexpr std::int64_t DaysPer4Years = 1'461;
constexpr std::int64_t DaysPerYear = 365;

const std::array<int, 13>& DaysToMonth(bool leap) {
    return leap ? DaysToMonth366 : DaysToMonth365;
}

// Lets AddTicks report a bad result under the caller's argument name; the DateTime constructor
// makes the same check but would name "ticks".
std::int64_t CheckedTicks(std::int64_t ticks, const char* paramName) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException(
            paramName, "The added or subtracted value results in an un-representable DateTime.");
    }
    return ticks;
}

} // namespace

DateTime::DateTime(std::int64_t ticks) : m_ticks(ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day) : m_ticks(DateToTicks(year, month, day)) {}

// The initializer checks the date before the body looks at the time of day. With both in range the
// sum is at most 9999-12-31 23:59:59.999, under MaxTicks, so no check follows the addition.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : m_ticks(DateToTicks(year, month, day)) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeException(
            "hour", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("millisecond",
                                          "Valid values are between 0 and 999, inclusive.");
    }
    m_ticks += hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
               second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Counts the days before the date, then scales them to ticks. For 2000-03-01, y is 1999 and the
// sum is 729,635 + 499 - 19 + 4 + 60 + 1 - 1 = 730,179 days.
std::int64_t DateTime::DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw ArgumentOutOfRangeException(
            "year", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const auto& days = DaysToMonth(IsLeapYear(year));
    // Month is known to be 1 to 12 here, so both lookups stay inside the table.
    if (day < 1 || day > days[month] - days[month - 1]) {
        throw ArgumentOutOfRangeException(
            "day", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    // Only completed years add their leap days through y; the leap day of the year itself comes in
    // through the table, from March on.
    const std::int64_t y = year - 1;
    const std::int64_t totalDays =
        y * DaysPerYear + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return totalDays * TimeSpan::TicksPerDay;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    const auto& days = DaysToMonth(IsLeapYear(year));
    return days[month] - days[month - 1];
}

DateTime DateTime::Now() {
    return WallClock::Now();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// The inverse of DateToTicks; the time of day drops out in the first division. For 2000-12-31, n
// starts at 730,484 and y400 = 4 leaves 146,096; y100 clamped to 3 leaves 36,524, y4 = 24 leaves
// 1,460, and y1 clamped to 3 leaves 365, which is day 366 of the year 2000.
DateTime::DateParts DateTime::Parts() const {
    // Peel off whole 400-, 100-, 4- and 1-year cycles; the last year of a
    // 100- or 1-year cycle run is the long one, hence the clamps to 3.
    std::int64_t n = m_ticks / TimeSpan::TicksPerDay;
    const std::int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    std::int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * DaysPer100Years;
    const std::int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    std::int64_t y1 = n / DaysPerYear;
    // Without the clamp, December 31 of a leap year would come out as January 1 of the next year.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * DaysPerYear;

    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n) + 1;
    // y1 counts from 0, so 3 is the fourth year of its group. Group 24 ends in a century year,
    // which is a leap year only when it also closes the 400-year cycle: 1900 has y4 = 24 and y100
    // = 2, so it is not one.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& days = DaysToMonth(leap);
    int month = 1;
    // n is below the length of the year, which is the last table entry, so the loop stops at month
    // 12 at the latest.
    while (n >= days[month]) {
        ++month;
    }
    parts.month = month;
    parts.day = static_cast<int>(n) - days[month - 1] + 1;
    return parts;
}

int DateTime::Year() const {
    return Parts().year;
}
int DateTime::Month() const {
    return Parts().month;
}
int DateTime::Day() const {
    return Parts().day;
}
int DateTime::DayOfYear() const {
    return Parts().dayOfYear;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Adding 1 puts the Monday of day 0 at 1, in a count where Sunday is 0. Day 730,119, which is
    // 2000-01-01, gives 6, a Saturday.
    return static_cast<int>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // Negating MinValue would overflow; subtracting it can only leave the range.
    if (span.Ticks() == INT64_MIN) {
        throw ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result = 0;
    // Signed overflow is undefined behavior, so it has to be detected during the addition and not
    // by looking at the sum afterwards.
    if (__builtin_add_overflow(m_ticks, ticks, &result)) {
        result = -1; // reported as out of range below
    }
    return DateTime(CheckedTicks(result, "value"));
}

DateTime DateTime::AddScaled(double value, std::int64_t millisecondsPerUnit) const {
    // Half a millisecond is added away from zero so that the truncating cast rounds to the
    // nearest: 0.0006 seconds becomes 0.6 + 0.5 = 1.1 and then 1 ms, and -0.0006 seconds becomes
    // -1 ms.
    const double milliseconds =
        value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Whole milliseconds: the division truncates on purpose.
    constexpr std::int64_t limitMilliseconds = MaxTicks / TimeSpan::TicksPerMillisecond;
    constexpr auto limit = static_cast<double>(limitMilliseconds);
    // The cast and the multiplication below both depend on this bound: casting a double that does
    // not fit is undefined, and within the limit the product cannot overflow.
    if (!(milliseconds > -limit && milliseconds < limit)) { // also refuses NaN
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    }
    return AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(value, 60'000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(value, 3'600'000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(value, 86'400'000);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    const DateParts parts = Parts();
    const int zeroBased = parts.month - 1 + months;
    int year = parts.year + zeroBased / 12;
    int month = zeroBased % 12 + 1;
    // Integer division truncates toward zero, so a negative remainder has to borrow one more year.
    // March 2024 minus 15 months has zeroBased = -13, which gives year 2023 and month 0, corrected
    // to December 2022.
    if (month < 1) {
        month += 12;
        --year;
    }
    // Must come before DaysInMonth, which would refuse the year under its own argument name.
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException(
            "months", "The added or subtracted value results in an un-representable DateTime.");
    }
    const int day = std::min(parts.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + m_ticks % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) {
        throw ArgumentOutOfRangeException(
            "years", "The added or subtracted value results in an un-representable DateTime.");
    }
    // The limit above keeps the product within the 120,000 months that AddMonths accepts. Its day
    // clamp also turns February 29 into February 28 when the target year is not a leap year.
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    return ToString(Culture::Current());
}

// Patterns have no specifier for fractions of a second, so a value written here and parsed again
// loses them.
std::string DateTime::ToString(const Culture& culture) const {
    return DateTimeFormat::Format(*this, culture.GeneralPattern(), culture);
}

DateTime DateTime::Parse(std::string_view text) {
    return Parse(text, Culture::Current());
}

DateTime DateTime::Parse(std::string_view text, const Culture& culture) {
    return DateTimeFormat::Parse(text, culture.GeneralPattern(), culture);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return TryParse(text, Culture::Current());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, const Culture& culture) {
    try {
        // A date that does not exist, such as February 30, also arrives as a FormatException,
        // because the reader checks the ranges before it builds the value.
        return Parse(text, culture);
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

} // namespace tessivane
