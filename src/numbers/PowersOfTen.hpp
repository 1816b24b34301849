#pragma once

// PowersOfTen: the powers of ten that reading a value's decimal length and
// leading digits needs, kept while they are asked for again, so that the
// short notation of a long value costs a comparison and a division with a
// one-word quotient instead of the whole decimal text.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <map>

namespace tessivane {

class PowersOfTen {
public:
    // 10 ^ exponent (exponent >= 0).
    const BigInt& Get(std::int64_t exponent);
    // Decimal digits of a positive value.
    std::int64_t DigitCount(const BigInt& positive);
    // The first `count` decimal digits of a positive value of `digits`
    // digits (count <= digits).
    std::string Leading(const BigInt& positive, std::int64_t digits, std::int64_t count);

private:
    static constexpr std::size_t MostKept = 64;
    std::map<std::int64_t, BigInt> m_powers;
};

} // namespace tessivane
