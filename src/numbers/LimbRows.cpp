#include "numbers/LimbRows.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace tessivane::bigint_limbs {

namespace {

using Limb = uint64_t;
__extension__ typedef unsigned __int128 Wide; // NOLINT(modernize-use-using): needs __extension__

#if defined(__x86_64__) && defined(__GNUC__)
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): chooses the code to compile
#define TESSIVANE_CARRY_CHAIN_ROWS 1

// ADX (adcx, adox) and BMI2 (mulx), from CPUID leaf 7.
bool CpuHasCarryChains() {
    static const bool has = [] {
        unsigned eax = 0;
        unsigned ebx = 0;
        unsigned ecx = 0;
        unsigned edx = 0;
        if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) {
            return false;
        }
        constexpr unsigned Bmi2 = 1u << 8;
        constexpr unsigned Adx = 1u << 19;
        return (ebx & Bmi2) != 0 && (ebx & Adx) != 0;
    }();
    return has;
}

// Each limb: mulx gives q * v[i] without touching the flags; adox adds the
// previous limb's high half into its low half (the product's own carries
// ride in OF); adcx adds that into r (the sum's carries ride in CF). Two
// limbs a turn, counting an index from -n up to zero (lea and jrcxz leave
// the flags alone); an odd count enters at the second limb of a turn.
// Subtraction adds the complement: r - p = r + ~p + 1, the 1 being a CF
// set at the start, and a final CF of 0 is a borrow.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the asm text is one literal, spliced
#define TESSIVANE_ROW_LOOP(START_CARRY, COMPLEMENT)                                                \
    "test %[odd], %[odd]\n\t"                                                                      \
    "jnz 5f\n\t"                                                                                   \
    "xor %k[zero], %k[zero]\n\t" START_CARRY "jmp 1f\n\t"                                          \
    "5:\n\t"                                                                                       \
    "xor %k[zero], %k[zero]\n\t" START_CARRY "jmp 4f\n\t"                                          \
    "1:\n\t"                                                                                       \
    "mulx (%[v],%[i],8), %[lo], %[hi]\n\t"                                                         \
    "adox %[prev], %[lo]\n\t" COMPLEMENT "adcx (%[r],%[i],8), %[lo]\n\t"                           \
    "mov %[lo], (%[r],%[i],8)\n\t"                                                                 \
    "4:\n\t"                                                                                       \
    "mulx 8(%[v],%[i],8), %[lo], %[prev]\n\t"                                                      \
    "adox %[hi], %[lo]\n\t" COMPLEMENT "adcx 8(%[r],%[i],8), %[lo]\n\t"                            \
    "mov %[lo], 8(%[r],%[i],8)\n\t"                                                                \
    "lea 2(%[i]), %[i]\n\t"                                                                        \
    "jrcxz 2f\n\t"                                                                                 \
    "jmp 1b\n\t"                                                                                   \
    "2:\n\t"                                                                                       \
    "adox %[zero], %[prev]\n\t"
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the operands of both rows' asm
#define TESSIVANE_ROW_OPERANDS                                                                     \
    : [prev] "+&r"(prev), [i] "+&c"(index), [lo] "=&r"(lo), [hi] "+&r"(hi), [zero] "=&r"(zero)     \
    : [v] "r"(vEnd), [r] "r"(rEnd), [odd] "r"(static_cast<long>(odd)), "d"(q)                      \
    : "cc", "memory"

// r += q * v, or r -= q * v; returns the top limb as AddMultiple and
// SubtractMultiple do.
template <bool Subtract>
Limb MultipleChains(Limb* r, const Limb* v, int32_t n, Limb q) {
    const bool odd = (n & 1) != 0;
    // The index addresses limb i of a turn at (i - odd): an odd count
    // starts one limb below the arrays, at the turn's second limb.
    auto index = -static_cast<long>(n) - (odd ? 1 : 0);
    Limb* const rEnd = r + n;
    const Limb* const vEnd = v + n;
    Limb prev = 0;
    Limb hi = 0;
    Limb lo = 0;
    Limb zero = 0;
    if constexpr (Subtract) {
        // The top limb takes the product's last carry and the borrow.
        __asm__(TESSIVANE_ROW_LOOP(
            "stc\n\t", "not %[lo]\n\t") "cmc\n\t"
                                        "adc %[zero], %[prev]\n\t" TESSIVANE_ROW_OPERANDS);
    } else {
        __asm__(TESSIVANE_ROW_LOOP("", "") "adc %[zero], %[prev]\n\t" TESSIVANE_ROW_OPERANDS);
    }
    return prev;
}

#undef TESSIVANE_ROW_OPERANDS
#undef TESSIVANE_ROW_LOOP
#endif

} // namespace

Limb AddMultiplePortable(Limb* r, const Limb* v, int32_t n, Limb q) {
    Limb carry = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Wide t = static_cast<Wide>(q) * v[i] + r[i] + carry;
        r[i] = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
    return carry;
}

Limb SubtractMultiplePortable(Limb* r, const Limb* v, int32_t n, Limb q) {
    // The borrow rides in the product's carry.
    Limb carry = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Wide p = static_cast<Wide>(q) * v[i] + carry;
        const auto low = static_cast<Limb>(p);
        const Limb x = r[i];
        r[i] = x - low;
        carry = static_cast<Limb>(p >> 64) + (x < low ? 1 : 0);
    }
    return carry;
}

bool RowsUseCarryChains() {
#ifdef TESSIVANE_CARRY_CHAIN_ROWS
    return CpuHasCarryChains();
#else
    return false;
#endif
}

Limb AddMultiple(Limb* r, const Limb* v, int32_t n, Limb q) {
#ifdef TESSIVANE_CARRY_CHAIN_ROWS
    if (CpuHasCarryChains()) {
        return MultipleChains<false>(r, v, n, q);
    }
#endif
    return AddMultiplePortable(r, v, n, q);
}

Limb SubtractMultiple(Limb* r, const Limb* v, int32_t n, Limb q) {
#ifdef TESSIVANE_CARRY_CHAIN_ROWS
    if (CpuHasCarryChains()) {
        return MultipleChains<true>(r, v, n, q);
    }
#endif
    return SubtractMultiplePortable(r, v, n, q);
}

} // namespace tessivane::bigint_limbs
