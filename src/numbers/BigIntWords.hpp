#pragma once

// BigIntWords: arithmetic on plain magnitudes of 32-bit words.
//
// These are the inner loops behind BigInt: they work on unsigned word
// arrays, least significant first, and know nothing of storage sizes or
// signs. BigInt decides how large each result's storage is; these only
// compute the values, so a faster loop here never changes a stored record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessivane::bigint_words {

// Length with zero words trimmed from the top, at least one.
int32_t SignificantLength(const uint32_t* words, int32_t length);
bool IsZero(const uint32_t* words, int32_t length);
inline bool IsZero(const std::vector<uint32_t>& words) {
    return IsZero(words.data(), static_cast<int32_t>(words.size()));
}

// Minimal number of words that hold the two's complement value whose words
// are `words` followed by endless `sign` words: every word from there up is
// the sign word and the top bit of the word below agrees with the sign.
int32_t TwosComplementLength(const std::vector<uint32_t>& words, uint32_t sign);

// words = -words over all `count` words (two's complement).
void NegateInPlace(uint32_t* words, std::size_t count);
// words + 1 from the bottom, stopping after the first word that was not all ones.
void IncrementInPlace(uint32_t* words, std::size_t count);
// words *= factor, growing as needed.
void MultiplySmall(std::vector<uint32_t>& words, uint32_t factor);
// words += addend, growing as needed.
void AddInto(std::vector<uint32_t>& words, const std::vector<uint32_t>& addend);
// words /= divisor (not zero); returns the remainder. Zero words left at
// the top are removed.
uint32_t DivideSmall(std::vector<uint32_t>& words, uint32_t divisor);

// Appends the decimal digits of a magnitude (count words), least
// significant first; nothing for zero.
void AppendDecimalReversed(const uint32_t* words, int32_t count, std::string& reversed);

// The magnitude that the digit values (most significant first) denote.
std::vector<uint32_t> FromDigits(const uint32_t* values, std::size_t count, uint32_t radix);
// radix ^ exponent (radix >= 1).
std::vector<uint32_t> Power(uint32_t radix, std::size_t exponent);

// out[0 .. na + nb) = a * b; out must hold zeros there.
void Multiply(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out);

// Long division of u (nu words) by v (nv >= 2 words, top word non-zero,
// nu >= nv): q gets nu - nv + 1 words, r gets nv words; either may be
// nullptr when it is not wanted.
void DivideLong(const uint32_t* u, int32_t nu, const uint32_t* v, int32_t nv, uint32_t* q,
                uint32_t* r);

} // namespace tessivane::bigint_words
