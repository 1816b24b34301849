#pragma once

// BinaryArrayType: the shape of an array record.

#include <cstdint>

namespace tessivane::nrbf {

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The offset kinds carry a lower bound per dimension.
constexpr bool HasLowerBounds(BinaryArrayType type) noexcept {
    return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
           type == BinaryArrayType::RectangularOffset;
}

} // namespace tessivane::nrbf
