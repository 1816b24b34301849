#pragma once

// PrimitiveValue: one primitive value of the format, tagged by its type.
//
// The alternatives are in the order of PrimitiveType codes so that the
// wire code follows from the index. Types without a plain C++ counterpart
// are small wrappers: a CharValue is one code point (written as UTF-8), a
// DecimalValue keeps its invariant text, a TimeSpanValue its ticks and a DateTimeValue
// its raw 64 bits (ticks and kind), so that values round-trip exactly.

#include "base/nrbf/PrimitiveType.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace tessivane::nrbf {

struct CharValue {
    char32_t codePoint = 0;
    bool operator==(const CharValue&) const = default;
};

struct DecimalValue {
    std::shared_ptr<const std::string> text; // invariant form, e.g. "-12.50"
    explicit DecimalValue(std::string value = "0")
        : text(std::make_shared<const std::string>(std::move(value))) {}
    const std::string& Text() const { return *text; }
    bool operator==(const DecimalValue& other) const { return *text == *other.text; }
};

struct TimeSpanValue {
    std::int64_t ticks = 0; // 100 ns units
    bool operator==(const TimeSpanValue&) const = default;
};

struct DateTimeValue {
    std::uint64_t raw = 0; // low 62 bits ticks, top 2 bits kind
    bool operator==(const DateTimeValue&) const = default;
};

// Index i holds the type whose code is PrimitiveTypeOf(index); bool is Boolean.
using PrimitiveValue =
    std::variant<bool, std::uint8_t, CharValue, DecimalValue, double, std::int16_t, std::int32_t,
                 std::int64_t, std::int8_t, float, TimeSpanValue, DateTimeValue, std::uint16_t,
                 std::uint32_t, std::uint64_t>;

template <typename T, typename Variant>
struct IsAlternativeOf;
template <typename T, typename... Ts>
struct IsAlternativeOf<T, std::variant<Ts...>>
    : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

// True for the C++ types that PrimitiveValue holds.
template <typename T>
concept IsPrimitiveAlternative = IsAlternativeOf<T, PrimitiveValue>::value;

// The wire code of a value's type.
PrimitiveType TypeOf(const PrimitiveValue& value) noexcept;

// Bitwise equality (NaNs with the same bits compare equal, -0 != +0).
bool SameBits(const PrimitiveValue& a, const PrimitiveValue& b) noexcept;

// The wire size of a fixed-size type; 0 for Char and Decimal (variable).
std::size_t FixedSize(PrimitiveType type) noexcept;

// The type's name as the format's documentation spells it, e.g. "Int32".
const char* NameOf(PrimitiveType type) noexcept;

} // namespace tessivane::nrbf
