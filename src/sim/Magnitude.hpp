#pragma once

// Magnitude: the size of an exact amount as a double, for the bot's
// comparisons, the income figures and the plots: only the leading digits
// count there, and an amount too large for a double stays finite.

#include "numbers/BigInt.hpp"

namespace tessivane {

class Magnitude {
public:
    Magnitude() = delete;

    // log10 of a positive amount; 0 for nothing, zero or less.
    static double Log10(const BigInt& amount);
    // The amount as a double (the largest double beyond that); 0 for
    // nothing, zero or less.
    static double Approximately(const BigInt& amount);
};

} // namespace tessivane
