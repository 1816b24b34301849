#pragma once

// FloatText: a 32-bit float as "general" text with up to seven significant
// digits, the way the platform runtime the game was written for prints a float.
//
// The value is rounded to seven significant digits (half away from zero, on
// the exact binary value), trailing zeros are dropped, and the result is
// written in fixed notation when the decimal exponent lies in -5 < e < 7,
// otherwise as d.ddddddE+XX with a signed exponent of at least two digits:
// 2.9f -> "2.9", 3.0000002f -> "3", 1e10f -> "1E+10", 1e-5f -> "1E-05".
// Zero (of either sign) is "0"; NaN and the infinities are "NaN",
// "Infinity" and "-Infinity".

#include <string>

namespace tessivane {

class Culture;

class FloatText {
public:
    FloatText() = delete;

    // Uses the current culture's decimal separator.
    static std::string General(float value);
    static std::string General(float value, const Culture& culture);
};

} // namespace tessivane
