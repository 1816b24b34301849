#pragma once

// BigIntParseReference: one unit of the short money notation.
//
// A value of n >= Digit decimal digits is shown with its unit: the unit
// stands for 10^(Digit - 1), so n - Digit + 1 digits stay before the point,
// and DigitsToShow leading digits are written in all. The unit text may be
// empty or absent, which writes the value in full.

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane {

class BigIntParseReference {
public:
    std::optional<std::string> Unit; // appended to the shortened number
    std::int32_t Digit = 0;          // smallest digit count the unit applies to
    std::int32_t DigitsToShow = 0;   // leading digits written, before and after the point

    // An absent unit with zero thresholds: what "no unit applies" reports.
    BigIntParseReference() = default;
    BigIntParseReference(std::optional<std::string> unit, std::int32_t digit,
                         std::int32_t digitsToShow)
        : Unit(std::move(unit)), Digit(digit), DigitsToShow(digitsToShow) {}

    friend bool operator==(const BigIntParseReference&, const BigIntParseReference&) = default;
};

} // namespace tessivane
