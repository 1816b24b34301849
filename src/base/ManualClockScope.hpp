#pragma once

// ManualClockScope: freezes WallClock at a chosen moment for the life of the
// object and returns it to system time afterwards, so that a failing test
// cannot leave the clock frozen for the tests after it.

#include "base/DateTime.hpp"
#include "base/WallClock.hpp"

namespace tessivane {

class ManualClockScope {
public:
    explicit ManualClockScope(DateTime start) { WallClock::SetManual(start); }
    ~ManualClockScope() { WallClock::UseSystem(); }

    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;
    ManualClockScope(ManualClockScope&&) = delete;
    ManualClockScope& operator=(ManualClockScope&&) = delete;
};

} // namespace tessivane
