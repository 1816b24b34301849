#pragma once

// LimbRows: a row of a schoolbook product or division, r += q * v and
// r -= q * v over n limbs, the inner loops of long products and divisions.
//
// On x86-64 processors with the ADX and BMI2 extensions the rows run as
// two interleaved carry chains (the product's limbs, and the sum into r),
// which the compiler does not produce from portable code; elsewhere they
// are plain loops with the same results.

#include <cstdint>

namespace tessivane::bigint_limbs {

// r[0 .. n) += q * v[0 .. n) for n >= 1; returns the limb carried out of
// the top (the sum fits n + 1 limbs).
uint64_t AddMultiple(uint64_t* r, const uint64_t* v, int32_t n, uint64_t q);
// r[0 .. n) -= q * v[0 .. n) for n >= 1, modulo B^n; returns what is still
// to be subtracted above r[n - 1] (the product's top limb plus the borrow).
uint64_t SubtractMultiple(uint64_t* r, const uint64_t* v, int32_t n, uint64_t q);

// The portable loops, for tests that check the fast rows against them.
uint64_t AddMultiplePortable(uint64_t* r, const uint64_t* v, int32_t n, uint64_t q);
uint64_t SubtractMultiplePortable(uint64_t* r, const uint64_t* v, int32_t n, uint64_t q);
// Whether AddMultiple and SubtractMultiple run the two-chain rows here.
bool RowsUseCarryChains();

} // namespace tessivane::bigint_limbs
