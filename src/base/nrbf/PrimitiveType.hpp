#pragma once

// PrimitiveType: the primitive types of the format and their wire codes.

#include <cstdint>

namespace tessivane::nrbf {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// True for the codes that a raw primitive value may carry (not 0, 4, Null, String).
constexpr bool IsValuePrimitiveType(std::uint8_t code) noexcept {
    return code >= 1 && code <= 16 && code != 4;
}

} // namespace tessivane::nrbf
