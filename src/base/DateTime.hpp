#pragma once

// DateTime: a local date and time, counted in 100 ns ticks since
// 0001-01-01 00:00:00, covering the years 1 to 9999.
//
// The game keeps time stamps as local time written in the current culture's
// general form ("short date" followed by "long time"), so DateTime carries no
// time zone: every value is a reading of the local wall clock. `Now` reads
// WallClock, the one place that looks at the system time.

#include "base/TimeSpan.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class Culture;

class DateTime {
public:
    static constexpr std::int64_t MaxTicks =
        3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    // --- construction (an out-of-range value throws ArgumentOutOfRangeException)
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // --- components
    constexpr std::int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int DayOfWeek() const; // 0 = Sunday ... 6 = Saturday
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000);
    }
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // --- arithmetic (a result outside the range throws ArgumentOutOfRangeException)
    DateTime Add(TimeSpan span) const;
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime AddTicks(std::int64_t ticks) const;
    // Fractional amounts are rounded to the nearest millisecond.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the target month (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

    constexpr auto operator<=>(const DateTime&) const = default;

    // --- text in the general date-and-time form of a culture (current by default)
    std::string ToString() const;
    std::string ToString(const Culture& culture) const;
    // Bad text throws FormatException naming the text and what is wrong with it.
    [[nodiscard]] static DateTime Parse(std::string_view text);
    [[nodiscard]] static DateTime Parse(std::string_view text, const Culture& culture);
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text,
                                                          const Culture& culture);

private:
    struct DateParts {
        int year;
        int month;
        int day;
        int dayOfYear;
    };

    DateParts Parts() const;
    DateTime AddScaled(double value, std::int64_t millisecondsPerUnit) const;
    static std::int64_t DateToTicks(int year, int month, int day);

    std::int64_t m_ticks = 0;
};

} // namespace tessivane
