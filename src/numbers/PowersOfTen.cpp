#include "numbers/PowersOfTen.hpp"

#include "numbers/BigIntWords.hpp"

#include <bit>

namespace tessivane {

namespace {

// Bits of a positive value (its canonical storage has its top word non-zero).
std::int64_t BitLength(const BigInt& positive) {
    const DigitsArray& digits = positive.GetDigitsArray();
    const std::int32_t used = std::max(digits.m_dataUsed, 1);
    const std::uint32_t top = digits.m_data[static_cast<std::size_t>(used - 1)];
    return 32 * static_cast<std::int64_t>(used - 1) + (32 - std::countl_zero(top));
}

} // namespace

const BigInt& PowersOfTen::Get(std::int64_t exponent) {
    const auto found = m_powers.find(exponent);
    if (found != m_powers.end()) {
        return found->second;
    }
    if (m_powers.size() >= MostKept) {
        m_powers.clear();
    }
    const std::vector<std::uint32_t> words =
        bigint_words::Power(10, static_cast<std::size_t>(exponent));
    return m_powers.emplace(exponent, BigInt(DigitsArray(words))).first->second;
}

std::int64_t PowersOfTen::DigitCount(const BigInt& positive) {
    // 2^(bits-1) <= value < 2^bits: the estimate is at most one off, and
    // the powers around it settle the count.
    constexpr double Log10Of2 = 0.30102999566398119521;
    auto digits =
        static_cast<std::int64_t>(static_cast<double>(BitLength(positive) - 1) * Log10Of2) + 1;
    while (positive >= Get(digits)) {
        ++digits;
    }
    while (digits > 1 && positive < Get(digits - 1)) {
        --digits;
    }
    return digits;
}

std::string PowersOfTen::Leading(const BigInt& positive, std::int64_t digits, std::int64_t count) {
    return (positive / Get(digits - count)).ToString();
}

} // namespace tessivane
