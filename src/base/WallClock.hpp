#pragma once

// WallClock: the local date and time that DateTime::Now reports, and the only
// code that reads the system time.
//
// By default it follows the system clock in the local time zone. Tests and
// the engine's harness can freeze it at a chosen moment (SetManual) and move
// it by any amount in one call (Advance) to simulate time away; Advance on
// the system clock shifts it by a lasting offset. UseSystem returns to plain
// system time. Everything runs on one thread, but the state is guarded so a
// stray reader on another thread sees a whole value.

#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"

#include <cstdint>

namespace tessivane {

class WallClock {
public:
    WallClock() = delete;

    static DateTime Now();

    static void UseSystem();
    static void SetManual(DateTime now);
    static void Advance(TimeSpan by);
    static bool IsManual();

    // The local date and time of a moment given as seconds since
    // 1970-01-01 UTC (plus 100 ns ticks). The calendar is DateTime's, so a
    // moment past what the C library's time_t holds (2038 with four bytes)
    // is still right; its zone offset is then the one of the same day 28
    // years earlier (weekdays and leap days repeat every 28 years).
    static DateTime LocalTimeOf(std::int64_t unixSeconds, std::int64_t subSecondTicks = 0);

private:
    static DateTime SystemLocalNow();
};

} // namespace tessivane
