#pragma once

// Counter arithmetic that cannot overflow.
//
// Counts, levels and prices in diamonds are 32-bit fields, and a loaded
// record may hold any value in them. Results are worked out in 64 bits and
// held at the ends of the 32-bit range, so that a counter at its limit stays
// there instead of wrapping to a negative value.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tessivane {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    return SaturateToInt32(static_cast<std::int64_t>(value) + amount);
}

constexpr std::int32_t SaturatingMultiply(std::int32_t value, std::int32_t factor) {
    return SaturateToInt32(static_cast<std::int64_t>(value) * factor);
}

} // namespace tessivane
