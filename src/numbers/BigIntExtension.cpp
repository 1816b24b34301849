/*
 * Computes square roots, rounded down.
 */
#include "numbers/BigIntExtension.hpp"

namespace tessivane {

BigInt BigIntExtension::BigIntSqrt(const BigInt& value) {
    BigInt x = value;
    BigInt y = 1;
    // x never drops below the rounded-down root: 8 gives 4, 3, 2.
    while (x > y) {
        x = (x + y) / 2;
        y = value / x;
    }
    return x;
}

} // namespace tessivane
