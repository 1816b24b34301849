#pragma once

// BigIntLimbs: the fast algorithms for long magnitudes over 64-bit limbs.
//
// Products above a few dozen limbs split in Karatsuba's way, long
// divisions split recursively (Burnikel and Ziegler), and conversions
// between digits and limbs split at powers of the radix, so that a value of
// thousands of digits costs a few multiplications, not a quadratic walk.
// Like BigIntWords these compute values only; the storage of a result is
// BigInt's business.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessivane::bigint_limbs {

using Limb = uint64_t;
using Limbs = std::vector<Limb>;

// Sizes (in limbs) above which the splitting algorithms take over.
inline constexpr int32_t KaratsubaThreshold = 24;
inline constexpr int32_t RecursiveDivisionThreshold = 40;
inline constexpr int32_t DecimalSplitThreshold = 24;
// Digits above which parsing splits the text.
inline constexpr std::size_t ParseSplitThreshold = 400;

// Words (32-bit, least significant first) packed into limbs and back.
Limbs FromWords(const uint32_t* words, std::size_t count);
// The words of `count` limbs; `wordCount` of them are written.
void ToWords(const Limb* limbs, std::size_t count, uint32_t* words, std::size_t wordCount);
// Length with zero limbs trimmed from the top (possibly 0).
int32_t Trimmed(const Limb* limbs, int32_t length);

// out[0 .. na + nb) = a * b (out must not overlap a or b).
void Multiply(const Limb* a, int32_t na, const Limb* b, int32_t nb, Limb* out);

// (hi:lo) / d for hi < d, so that the quotient fits one limb; *rest gets
// the remainder.
Limb DivideWide(Limb hi, Limb lo, Limb d, Limb* rest);
// Knuth's long division: u (lu limbs) by v (lv >= 2 limbs, top limb not
// zero, lu >= lv); q gets lu - lv + 1 limbs, r lv limbs.
void DivideSchoolbook(const Limb* u, int32_t lu, const Limb* v, int32_t lv, Limb* q, Limb* r);
// The same contract as DivideSchoolbook for any lv >= 1, choosing the
// algorithm by size; q or r may be nullptr when that result is unwanted.
void Divide(const Limb* u, int32_t lu, const Limb* v, int32_t lv, Limb* q, Limb* r);

// Appends the decimal digits of a magnitude of `count` limbs, least
// significant first; nothing for zero. The limbs are used up.
void AppendDecimalReversed(Limb* limbs, int32_t count, std::string& reversed);

// The magnitude that the digit values (most significant first, each below
// the radix) denote, trimmed (at least one limb).
Limbs FromDigits(const uint32_t* values, std::size_t count, uint32_t radix);
// radix ^ exponent (radix >= 2), trimmed.
Limbs Power(uint32_t radix, std::size_t exponent);

} // namespace tessivane::bigint_limbs
