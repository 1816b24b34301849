/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. Construction from
 * parts or from a floating-point value first goes through whole milliseconds, is checked against
 * the range there, and only then is multiplied up to ticks. Arithmetic works on ticks directly and
 * throws instead of wrapping around.
 */
#include "base/TimeSpan.hpp"

#include "base/ArgumentException.hpp"
#include "base/ArgumentOutOfRangeException.hpp"
#include "base/OverflowException.hpp"

#include <cmath>

namespace tessivane {
namespace {

// Division truncates toward zero, so any millisecond count within these two bounds can be
// multiplied back to ticks without overflow.
constexpr std::int64_t MaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t MinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

// Parts may exceed their usual range or differ in sign, since they are simply summed: 1 hour and
// 90 minutes give (1 * 60 + 90) * 60 = 9000 seconds.
std::int64_t TicksFromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                            std::int64_t seconds, std::int64_t milliseconds) {
    // Every part fits in 32 bits, so the millisecond total cannot overflow 64 bits.
    const std::int64_t totalMilliseconds =
        (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    if (totalMilliseconds > MaxMilliseconds || totalMilliseconds < MinMilliseconds) {
        throw ArgumentOutOfRangeException("duration",
                                          "TimeSpan overflowed because the duration is too long.");
    }
    return totalMilliseconds * TimeSpan::TicksPerMillisecond;
}

// Pads with leading zeros up to the width; a longer number is kept whole, never cut.
void AppendPadded(std::string& text, std::uint64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) {
        text.append(width - digits.size(), '0');
    }
    text += digits;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : m_ticks(TicksFromParts(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : m_ticks(TicksFromParts(days, hours, minutes, seconds, milliseconds)) {}

// The shared path of the From... functions, which differ only in the milliseconds per unit. NaN is
// turned away first so that it gets its own exception type.
TimeSpan TimeSpan::FromScaled(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.",
                                "value");
    }
    // Adding a half with the sign of the value lets the truncating cast below round away from
    // zero: 2.5 ms becomes 3.0 and gives 30000 ticks, while -2.5 ms becomes -3.0 and gives -30000.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The bounds are compared as doubles; the cast below is then well defined.
    if (!(milliseconds < static_cast<double>(MaxMilliseconds) &&
          milliseconds > static_cast<double>(MinMilliseconds))) {
        // Infinities end up here too, as they fail one of the strict comparisons.
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromScaled(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromScaled(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromScaled(value, 60'000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromScaled(value, 3'600'000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return FromScaled(value, 86'400'000);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // The minimum has no positive counterpart in 64 bits: its magnitude is 2^63, one more than
    // INT64_MAX.
    if (m_ticks == INT64_MIN) {
        throw OverflowException("Negating the minimum value of a timespan is invalid.");
    }
    return TimeSpan(-m_ticks);
}

// The absolute value; for MinValue it throws through Negate.
TimeSpan TimeSpan::Duration() const {
    return m_ticks < 0 ? Negate() : *this;
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue formats too.
    const bool negative = m_ticks < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
    // Days take the whole quotient, while each smaller unit is reduced modulo the next larger one.
    // A span of -90061.5 seconds prints as "-1.01:01:01.5000000".
    const auto days = magnitude / TicksPerDay;
    const auto hours = magnitude / TicksPerHour % 24;
    const auto minutes = magnitude / TicksPerMinute % 60;
    const auto seconds = magnitude / TicksPerSecond % 60;
    const auto fraction = magnitude % TicksPerSecond;

    std::string text = negative ? "-" : "";
    if (days != 0) {
        text += std::to_string(days) + ".";
    }
    AppendPadded(text, hours, 2);
    text += ':';
    AppendPadded(text, minutes, 2);
    text += ':';
    AppendPadded(text, seconds, 2);
    // The fraction counts ticks within a second, so seven digits keep its leading zeros: one tick
    // prints as "00:00:00.0000001".
    if (fraction != 0) {
        text += '.';
        AppendPadded(text, fraction, 7);
    }
    return text;
}

} // namespace tessivane
