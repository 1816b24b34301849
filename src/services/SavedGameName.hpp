#pragma once

// SavedGameName: the name of a new cloud slot: "save" followed by the
// signed decimal form of the 64-bit binary form of a local date and time
// -- the top bit set (a local time) and, in the other bits, the time
// converted to UTC in 100-nanosecond ticks since the start of the year 1.
// The number is negative, so the name reads "save-85...".

#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class SavedGameName {
public:
    SavedGameName() = delete;

    static std::string ForNewSlot(DateTime local);
    // The binary form with a given offset of local time from UTC.
    static std::int64_t LocalBinary(DateTime local, TimeSpan utcOffset);
    // This machine's offset from UTC at that local time.
    static TimeSpan UtcOffsetAt(DateTime local);
};

} // namespace tessivane
