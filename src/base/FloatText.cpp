#include "base/FloatText.hpp"

#include "base/Culture.hpp"
#include "base/FloatChars.hpp"

#include <cmath>
#include <cstdlib>

namespace tessivane {
namespace {

constexpr int Precision = 7;

struct Decimal {
    std::string digits; // significant digits, no trailing zeros, at least one
    int exponent = 0;   // value = d.ddd x 10^exponent
};

// Rounds the magnitude of a finite, non-zero float to seven significant digits.
Decimal RoundToPrecision(float value) {
    // A float widened to double is exact, and "%.*e" with enough digits prints
    // its exact decimal expansion (a float has at most 112 significant digits),
    // so the rounding below sees the true value, not a pre-rounded one.
    const std::string text = FloatChars::Scientific(std::fabs(static_cast<double>(value)), 120);
    const std::size_t ePos = text.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.') {
            mantissa += text[i];
        }
    }
    Decimal result;
    result.exponent = std::atoi(text.c_str() + ePos + 1);
    std::string kept = mantissa.substr(0, Precision);
    if (mantissa[Precision] >= '5') {
        int i = Precision - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++result.exponent;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }
    result.digits = kept;
    return result;
}

std::string Fixed(const Decimal& d, const std::string& separator) {
    const int pointAfter = d.exponent + 1; // digits before the point
    const int count = static_cast<int>(d.digits.size());
    if (pointAfter <= 0) {
        return "0" + separator + std::string(static_cast<std::size_t>(-pointAfter), '0') + d.digits;
    }
    if (pointAfter >= count) {
        return d.digits + std::string(static_cast<std::size_t>(pointAfter - count), '0');
    }
    const auto split = static_cast<std::size_t>(pointAfter);
    return d.digits.substr(0, split) + separator + d.digits.substr(split);
}

std::string Scientific(const Decimal& d, const std::string& separator) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += separator + d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

} // namespace

std::string FloatText::General(float value) {
    return General(value, Culture::Current());
}

std::string FloatText::General(float value, const Culture& culture) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0) {
        return "0";
    }
    const Decimal d = RoundToPrecision(value);
    const std::string& separator = culture.NumberDecimalSeparator();
    const std::string body = (d.exponent > -5 && d.exponent < Precision) ? Fixed(d, separator)
                                                                         : Scientific(d, separator);
    return value < 0 ? "-" + body : body;
}

} // namespace tessivane
