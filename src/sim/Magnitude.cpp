/*
 * Gets a big integer's size from its decimal text instead of its value, so amounts beyond a
 * double's range can still be compared and plotted.
 */
#include "sim/Magnitude.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace tessivane {

double Magnitude::Log10(const BigInt& amount) {
    if (amount.IsNull() || amount.IsNegative() || amount.IsZero()) {
        return 0;
    }
    const std::string digits = amount.ToString();
    constexpr std::size_t kKept = 17;
    const std::size_t kept = std::min(digits.size(), kKept);
    // The dropped digits count as a power of ten each: 12345678901234567890 keeps 17 of its 20
    // digits, giving 16.09 + 3 = 19.09.
    return std::log10(std::stod(digits.substr(0, kept))) +
           static_cast<double>(digits.size() - kept);
}

double Magnitude::Approximately(const BigInt& amount) {
    if (amount.IsNull() || amount.IsNegative() || amount.IsZero()) {
        return 0;
    }
    constexpr double kLargestPower = std::numeric_limits<double>::max_exponent10;
    const double power = Log10(amount);
    return power >= kLargestPower ? std::numeric_limits<double>::max() : std::pow(10.0, power);
}

} // namespace tessivane
