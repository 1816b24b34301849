#include "base/FloatChars.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tessivane {
namespace {

std::string Printed(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    return {buffer.data(), static_cast<std::size_t>(length)};
}

// A p-digit decimal: value = mantissa x 10^scale.
struct Candidate {
    long long mantissa = 0;
    int scale = 0;
};

bool ReadsBackAs(const Candidate& c, float value) {
    const std::string text = std::to_string(c.mantissa) + "e" + std::to_string(c.scale);
    return std::strtof(text.c_str(), nullptr) == value;
}

// The p-digit decimal nearest to |value|, from printf's correctly rounded form.
Candidate Nearest(float value, int digits) {
    const std::string text = Printed("%.*e", digits - 1, std::fabs(static_cast<double>(value)));
    const std::size_t ePos = text.find('e');
    Candidate c;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.') {
            c.mantissa = c.mantissa * 10 + (text[i] - '0');
        }
    }
    c.scale = std::atoi(text.c_str() + ePos + 1) - (digits - 1);
    return c;
}

// The digits and decimal exponent of the shortest round-tripping decimal.
// At each length the nearest decimal is preferred; when it falls just
// outside the (lopsided, at a power of two) round-trip interval, the next
// one on the other side may still fall inside.
Candidate ShortestDecimal(float value) {
    const float magnitude = std::fabs(value);
    for (int digits = 1;; ++digits) {
        const Candidate nearest = Nearest(magnitude, digits);
        if (ReadsBackAs(nearest, magnitude)) {
            return nearest;
        }
        for (const long long step : {-1LL, 1LL}) {
            const Candidate next{nearest.mantissa + step, nearest.scale};
            if (next.mantissa > 0 && ReadsBackAs(next, magnitude)) {
                return next;
            }
        }
    }
}

// Writes digits x 10^scale the way std::to_chars chooses: fixed notation when
// it is no longer than scientific, otherwise d.ddde[+-]XX. A whole number in
// fixed notation is written exactly (67108872, not the shortest 67108870),
// which is as long and says what the float holds.
std::string ToCharsForm(const Candidate& c, float magnitude, bool negative) {
    std::string digits = std::to_string(c.mantissa);
    int scale = c.scale;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    const int count = static_cast<int>(digits.size());
    const int exponent = scale + count - 1;

    std::string fixed;
    if (scale >= 0) {
        fixed = Printed("%.*f", 0, static_cast<double>(magnitude));
    } else if (exponent >= 0) {
        const auto split = static_cast<std::size_t>(exponent + 1);
        fixed = digits.substr(0, split) + "." + digits.substr(split);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }

    std::string scientific = digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + digits.substr(1);
    }
    const int absExponent = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (absExponent < 10) {
        scientific += '0';
    }
    scientific += std::to_string(absExponent);

    const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + chosen : chosen;
}

#ifdef TESSIVANE_FLOAT_TO_CHARS
template <typename... Args>
std::string ToChars(std::size_t capacity, Args... args) {
    std::string text(capacity, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), args...);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}
#endif

} // namespace

std::string FloatChars::Shortest(float value) {
#ifdef TESSIVANE_FLOAT_TO_CHARS
    return ToChars(32, value);
#else
    return PortableShortest(value);
#endif
}

std::string FloatChars::Scientific(double value, int precision) {
#ifdef TESSIVANE_FLOAT_TO_CHARS
    return ToChars(static_cast<std::size_t>(precision) + 16, value, std::chars_format::scientific,
                   precision);
#else
    return PortableScientific(value, precision);
#endif
}

std::string FloatChars::PortableShortest(float value) {
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    return ToCharsForm(ShortestDecimal(value), std::fabs(value), std::signbit(value));
}

std::string FloatChars::PortableScientific(double value, int precision) {
    return Printed("%.*e", precision, value);
}

} // namespace tessivane
