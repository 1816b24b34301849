/*
 * Shortens a number by working on its decimal digits alone. The sign is set aside first, then the
 * digit count selects a definition, and that definition fixes how many digits stand before and
 * after the point. Short values are cut from their full text, while long ones get count and
 * leading digits from m_powersOfTen, which const calls to Parse share.
 */
#include "numbers/BigIntParse.hpp"

#include "base/ArgumentOutOfRangeException.hpp"

#include <algorithm>

namespace tessivane {
namespace {

[[noreturn]] void CutsTooMuch(const BigIntParseReference& definition, std::size_t digits) {
    throw ArgumentOutOfRangeException(
        "Definitions", "The notation unit \"" + definition.Unit.value_or("") + "\" (Digit " +
                           std::to_string(definition.Digit) + ", DigitsToShow " +
                           std::to_string(definition.DigitsToShow) +
                           ") needs more digits than a value of " + std::to_string(digits) +
                           " digits has; every unit needs Digit >= 1 and DigitsToShow <= Digit.");
}

} // namespace

// Searches from the back, so the first hit is the largest fitting Digit only while Definitions
// ascends.
std::string BigIntParse::GetMoreCloseUnit(BigIntParseReference& definition,
                                          std::int32_t digits) const {
    // Reverse iterators rather than a reversed view: clang 14 (the fuzz
    // build) cannot compile libstdc++ 12's ranges.
    const auto candidate =
        std::find_if(Definitions.rbegin(), Definitions.rend(),
                     [&](const BigIntParseReference& entry) { return entry.Digit <= digits; });
    if (candidate != Definitions.rend()) {
        definition = *candidate;
        return candidate->Unit.value_or("");
    }
    definition = BigIntParseReference();
    return {};
}

std::string BigIntParse::Parse(const BigInt& number) const {
    // The sign stays out of the digit text, otherwise "-" would count as a digit and could select
    // a larger unit.
    const std::string sign = number.IsNegative() ? "-" : "";
    const BigInt magnitude = BigInt::Abs(number);
    const bool longValue = magnitude.GetDigitsArray().m_dataUsed > LongValueWords;
    if (Definitions.empty()) {
        return sign + magnitude.ToString();
    }
    // A long value's length and leading digits come from powers of ten; a
    // short one's from its decimal text.
    std::string digits = longValue ? std::string() : magnitude.ToString();
    const std::int64_t n =
        longValue ? m_powersOfTen.DigitCount(magnitude) : static_cast<std::int64_t>(digits.size());
    BigIntParseReference definition;
    const std::string unit = GetMoreCloseUnit(definition, static_cast<std::int32_t>(n));
    if (unit.empty()) {
        return sign + (longValue ? magnitude.ToString() : digits);
    }

    // With Digit 4 and DigitsToShow 4, the value 12345 has n = 5, so whole = 2 and shown = 4,
    // giving "12.34" and the unit. For 1234567 whole is 4, so no point is written.
    const std::int64_t whole = std::max<std::int64_t>(1, n - definition.Digit + 1);
    const std::int64_t shown = std::max<std::int64_t>(whole, definition.DigitsToShow);
    // Must precede the appends, because append silently clips a count that runs past the end.
    if (shown > n) {
        CutsTooMuch(definition, static_cast<std::size_t>(n));
    }
    if (longValue) {
        digits = shown <= MostLeadingByDivision ? m_powersOfTen.Leading(magnitude, n, shown)
                                                : magnitude.ToString();
    }
    std::string text = sign;
    text.reserve(sign.size() + static_cast<std::size_t>(shown) + 1 + unit.size());
    text.append(digits, 0, static_cast<std::size_t>(whole));
    if (whole < definition.DigitsToShow) {
        text += '.';
        text.append(digits, static_cast<std::size_t>(whole),
                    static_cast<std::size_t>(definition.DigitsToShow - whole));
    }
    text += unit;
    return text;
}

} // namespace tessivane
