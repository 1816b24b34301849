#pragma once

// Readable test output for the base library's value types.

#include "base/Culture.hpp"
#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"

#include <ostream>

namespace tessivane {

inline void PrintTo(const DateTime& value, std::ostream* out) {
    *out << value.ToString(Culture::Invariant()) << " (+"
         << value.Ticks() % TimeSpan::TicksPerSecond << " ticks)";
}

inline void PrintTo(const TimeSpan& value, std::ostream* out) {
    *out << value.ToString();
}

} // namespace tessivane
