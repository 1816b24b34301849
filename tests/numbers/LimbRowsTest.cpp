// The product rows against GMP's own (mpn_addmul_1, mpn_submul_1): the rows
// the processor runs here and the portable loops, over every length up to
// a few turns, odd and even, with the limbs that carry the most.

#include "numbers/LimbRows.hpp"

#include <array>
#include <gmp.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tessivane::bigint_limbs {
namespace {

using Limb = uint64_t;
using Row = Limb (*)(Limb*, const Limb*, int32_t, Limb);
using GmpRow = mp_limb_t (*)(mp_ptr, mp_srcptr, mp_size_t, mp_limb_t);

// Runs each row function and a GMP row on identical copies of the same numbers, then compares both
// the limbs left in place and the limb returned. The generators in Patterns are crossed with
// lengths and factors by ExpectSameAsGmp, and each test hands that helper one of our functions
// together with its GMP counterpart. Random limbs come from one generator that runs on through the
// whole helper call, so a case depends on those before it.
constexpr Limb AllOnes = ~Limb{0};

struct Pattern {
    const char* name;
    Limb (*limb)(std::mt19937_64&);
};

const std::array<Pattern, 4> Patterns = {{
    {"zeros", [](std::mt19937_64&) { return Limb{0}; }},
    {"all ones", [](std::mt19937_64&) { return AllOnes; }},
    {"random", [](std::mt19937_64& random) { return static_cast<Limb>(random()); }},
    {"mixed",
     [](std::mt19937_64& random) {
         const uint64_t pick = random() % 3;
         return pick == 0 ? Limb{0} : pick == 1 ? AllOnes : static_cast<Limb>(random());
     }},
}};

// The largest step fits two limbs exactly: AllOnes * AllOnes plus an all-ones limb of r plus an
// all-ones carry is 2^128 - 1, which is why these patterns and factors meet here.
void ExpectSameAsGmp(Row ours, GmpRow gmp, const char* name) {
    static_assert(sizeof(mp_limb_t) == sizeof(Limb));
    // The fixed seed makes a failing case come back on the next run.
    std::mt19937_64 random(7);
    const std::array<Limb, 6> factors = {
        0, 1, AllOnes, AllOnes - 1, 0x8000000000000000u, 0x123456789abcdefu};
    for (int32_t n = 1; n <= 21; ++n) {
        for (const Pattern& vPattern : Patterns) {
            for (const Pattern& rPattern : Patterns) {
                for (const Limb q : factors) {
                    std::vector<Limb> v(static_cast<std::size_t>(n));
                    std::vector<Limb> r(static_cast<std::size_t>(n));
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        v[i] = vPattern.limb(random);
                        r[i] = rPattern.limb(random);
                    }
                    // Both rows overwrite their first argument, so the reference needs its own
                    // copy of r, taken before either one runs.
                    std::vector<Limb> expected = r;
                    const Limb expectedTop = gmp(expected.data(), v.data(), n, q);
                    const Limb top = ours(r.data(), v.data(), n, q);
                    const std::string context = std::string(name) + " n=" + std::to_string(n) +
                                                " v " + vPattern.name + ", r " + rPattern.name +
                                                ", q=" + std::to_string(q);
                    // A mismatch leaves only this helper; the next call in the test still runs.
                    ASSERT_EQ(r, expected) << context;
                    ASSERT_EQ(top, expectedTop) << context;
                }
            }
        }
    }
}

TEST(LimbRowsTest, AddMultipleAsGmp) {
    RecordProperty("carry_chains", RowsUseCarryChains() ? "yes" : "no");
    ExpectSameAsGmp(&AddMultiple, &mpn_addmul_1, "add");
    ExpectSameAsGmp(&AddMultiplePortable, &mpn_addmul_1, "add (portable)");
}

TEST(LimbRowsTest, SubtractMultipleAsGmp) {
    ExpectSameAsGmp(&SubtractMultiple, &mpn_submul_1, "subtract");
    ExpectSameAsGmp(&SubtractMultiplePortable, &mpn_submul_1, "subtract (portable)");
}

} // namespace
} // namespace tessivane::bigint_limbs
