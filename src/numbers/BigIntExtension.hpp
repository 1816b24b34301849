#pragma once

// BigIntExtension: integer functions built on BigInt's operators.

#include "numbers/BigInt.hpp"

namespace tessivane {

class BigIntExtension {
public:
    BigIntExtension() = delete;

    // The integer square root of a non-negative value by Newton's iteration
    // from the value itself: 0 and 1 give themselves.
    static BigInt BigIntSqrt(const BigInt& value);
};

} // namespace tessivane
