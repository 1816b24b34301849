#pragma once

// Carry: 64-bit addition with a carry in and out, and subtraction with a
// borrow, as one instruction each where the machine has one (add with
// carry), so that a loop over limbs keeps its carry in the flags.

#include <cstdint>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace tessivane::carry {

// *sum = x + y + carry; returns the carry out (0 or 1).
inline unsigned char AddCarry(unsigned char carry, uint64_t x, uint64_t y, uint64_t* sum) {
#if defined(__x86_64__)
    unsigned long long out = 0;
    carry = _addcarry_u64(carry, x, y, &out);
    *sum = out;
    return carry;
#else
    const uint64_t partial = x + y;
    const uint64_t total = partial + carry;
    *sum = total;
    return static_cast<unsigned char>((partial < x) | (total < partial));
#endif
}

// *difference = x - y - borrow; returns the borrow out (0 or 1).
inline unsigned char SubtractBorrow(unsigned char borrow, uint64_t x, uint64_t y,
                                    uint64_t* difference) {
#if defined(__x86_64__)
    unsigned long long out = 0;
    borrow = _subborrow_u64(borrow, x, y, &out);
    *difference = out;
    return borrow;
#else
    const uint64_t partial = x - y;
    const uint64_t total = partial - borrow;
    *difference = total;
    return static_cast<unsigned char>((x < y) | (partial < borrow));
#endif
}

} // namespace tessivane::carry
