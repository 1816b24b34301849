#pragma once

// BigIntParse: the short notation of money values ("1.23K", "45.6aa").
//
// The leading digits of the decimal text, a point and a few more digits, and
// the unit of the largest definition whose Digit does not exceed the digit
// count. Cut digits are dropped, never rounded, so the digits shown are
// always a prefix of the full decimal text; the separator is always "." and
// there is no grouping, whatever the culture. A value below the first unit,
// or whose unit is empty, is written in full.
//
// Definitions is authored data in ascending Digit order (BigIntParseLoader
// reads and checks it). A definition that would cut more digits than the
// value has (Digit < 1 or DigitsToShow > Digit) makes Parse throw
// ArgumentOutOfRangeException instead of writing a wrong text.
//
// A long value is never written out in decimal for this: its digit count
// and leading digits come from powers of ten, which the notation keeps
// between calls (values of similar length share them).

#include "numbers/BigIntParseReference.hpp"
#include "numbers/IBigIntParse.hpp"
#include "numbers/PowersOfTen.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

class BigIntParse : public IBigIntParse {
public:
    std::vector<BigIntParseReference> Definitions;

    BigIntParse() = default;
    explicit BigIntParse(std::vector<BigIntParseReference> definitions)
        : Definitions(std::move(definitions)) {}

    std::string Parse(const BigInt& number) const override;

    // The definition for a value of `digits` decimal digits: the last one
    // whose Digit is at most `digits`. Fills `definition` with it (or with an
    // absent unit and zeros when none applies) and returns its unit text.
    std::string GetMoreCloseUnit(BigIntParseReference& definition, std::int32_t digits) const;

private:
    // Values of more words than this take the powers of ten, when no more
    // leading digits than MostLeadingByDivision are shown.
    static constexpr std::int32_t LongValueWords = 8;
    static constexpr std::int64_t MostLeadingByDivision = 38;
    mutable PowersOfTen m_powersOfTen;
};

} // namespace tessivane
