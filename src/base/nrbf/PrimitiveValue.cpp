/*
 * Maps a PrimitiveValue to its type code, compares two values, and gives a type's wire size and
 * its name. The type table turns the variant's index into a code, so its entries must stay in the
 * order of the variant's alternatives. Comparison first requires the same index, then splits off
 * the two floating-point types. The size and name lookups work from the code alone, without a
 * value.
 */
#include "base/nrbf/PrimitiveValue.hpp"

#include "base/BitCast.hpp"

#include <array>
#include <cstdint>

namespace tessivane::nrbf {

namespace {

// Wire code of each variant alternative, by index.
constexpr std::array<PrimitiveType, std::variant_size_v<PrimitiveValue>> kTypeByIndex = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};

// Floating-point payloads compare by bit pattern (NaNs and signed zeros too).
bool BitsEqual(double a, double b) {
    return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

bool BitsEqual(float a, float b) {
    return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}

} // namespace

// The index cannot be cast to the code because code 4 is skipped: index 2 is Char, code 3, but
// index 3 is Decimal, code 5.
PrimitiveType TypeOf(const PrimitiveValue& value) noexcept {
    return kTypeByIndex[value.index()];
}

bool SameBits(const PrimitiveValue& a, const PrimitiveValue& b) noexcept {
    // Equal indexes are what allow the std::get calls below, which would throw on another
    // alternative and so end a noexcept function.
    if (a.index() != b.index()) {
        return false;
    }
    // The variant's own == would call a NaN unequal to itself and -0 equal to +0, so double and
    // float must be handled before it.
    if (const auto* x = std::get_if<double>(&a)) {
        return BitsEqual(*x, std::get<double>(b));
    }
    if (const auto* x = std::get_if<float>(&a)) {
        return BitsEqual(*x, std::get<float>(b));
    }
    // Decimals compare by their text here, so "1.0" and "1.00" differ.
    return a == b;
}

std::size_t FixedSize(PrimitiveType type) noexcept {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // Null, String and codes outside the enumeration also land here, besides Char and Decimal.
    // Reader.cpp's size check raises this 0 to 1 before it divides by it.
    default:
        return 0;
    }
}

const char* NameOf(PrimitiveType type) noexcept {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "CharValue";
    case PrimitiveType::Decimal:
        return "DecimalValue";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpanValue";
    case PrimitiveType::DateTime:
        return "DateTimeValue";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    // Reached by a value that matches no enumerator, such as code 0 or 4 cast to the type.
    return "unknown";
}

} // namespace tessivane::nrbf
