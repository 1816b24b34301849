#include "numbers/BigIntWords.hpp"

#include "numbers/BigIntLimbs.hpp"
#include "numbers/Scratch.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tessivane::bigint_words {

namespace {

__extension__ typedef unsigned __int128 Wide; // NOLINT(modernize-use-using): needs __extension__

std::size_t Index(int32_t i) {
    return static_cast<std::size_t>(i);
}

// Pack 32-bit words into 64-bit limbs (the last limb zero-padded), limb by
// limb: the operands are mostly a few limbs long, where a loop the compiler
// sees through is faster than a call to copy memory.
void Pack(const uint32_t* words, int32_t count, uint64_t* limbs) {
    const int32_t pairs = count / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        const std::size_t low = 2 * static_cast<std::size_t>(i);
        limbs[i] =
            static_cast<uint64_t>(words[low]) | (static_cast<uint64_t>(words[low + 1]) << 32);
    }
    // An odd count leaves one word without a partner; it becomes the low half of the last limb.
    // Words {1, 2, 3} pack to 0x0000000200000001 and 3.
    if ((count & 1) != 0) {
        limbs[pairs] = words[count - 1];
    }
}

// Schoolbook rows: row i adds a[i] * b, shifted up by i words, to what the earlier rows left in
// out.
void MultiplyNarrow(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    for (int32_t i = 0; i < na; ++i) {
        if (a[i] == 0) {
            continue; // a zero row adds nothing
        }
        uint64_t carry = 0;
        for (int32_t j = 0; j < nb; ++j) {
            // This cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
            const uint64_t t = static_cast<uint64_t>(a[i]) * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // No earlier row has reached this word, so it is assigned, not added to. A skipped zero
        // row leaves it as the caller's zero, which the next row then reads.
        out[i + nb] = static_cast<uint32_t>(carry);
    }
}

// The product over 64-bit limbs: a quarter of the word products, and
// Karatsuba's splitting for long operands.
void MultiplyWide(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    const int32_t la = (na + 1) / 2;
    const int32_t lb = (nb + 1) / 2;
    // One buffer holds both operands and then the product of la + lb limbs. Up to la + lb = 36 it
    // stays on the stack.
    Scratch<uint64_t, 72> limbs(static_cast<std::size_t>(la + lb + la + lb), false);
    uint64_t* pa = limbs.data();
    uint64_t* pb = pa + la;
    uint64_t* product = pb + lb;
    Pack(a, na, pa);
    Pack(b, nb, pb);
    bigint_limbs::Multiply(pa, la, pb, lb, product);
    // The product fits na + nb words; the limbs above are zero.
    bigint_limbs::ToWords(product, static_cast<std::size_t>(la + lb), out,
                          static_cast<std::size_t>(na + nb));
}

// The limbs of a magnitude of `count` words (count > 2 * (L - 1)), the top
// limb zero-padded when the count is odd.
template <std::size_t L>
std::array<uint64_t, L> LoadLimbs(const uint32_t* words, int32_t count) {
    std::array<uint64_t, L> limbs{};
    for (std::size_t k = 0; k + 1 < L; ++k) {
        limbs[k] =
            static_cast<uint64_t>(words[2 * k]) | (static_cast<uint64_t>(words[2 * k + 1]) << 32);
    }
    limbs[L - 1] = words[2 * L - 2];
    if (Index(count) == 2 * L) {
        limbs[L - 1] |= static_cast<uint64_t>(words[2 * L - 1]) << 32;
    }
    return limbs;
}

// A product of two short magnitudes of LA and LB limbs, with sizes known
// to the compiler: operands and product stay in registers, and no buffer is
// packed or unpacked. Writes out[0 .. na + nb).
template <std::size_t LA, std::size_t LB>
void MultiplyShort(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    const std::array<uint64_t, LA> x = LoadLimbs<LA>(a, na);
    const std::array<uint64_t, LB> y = LoadLimbs<LB>(b, nb);
    std::array<uint64_t, LA + LB> product{};
    for (std::size_t i = 0; i < LA; ++i) {
        uint64_t carry = 0;
        for (std::size_t j = 0; j < LB; ++j) {
            const Wide t = static_cast<Wide>(x[i]) * y[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + LB] = carry;
    }
    const std::size_t count = Index(na + nb);
    for (std::size_t k = 0; k < LA + LB; ++k) {
        const uint64_t limb = product[k];
        if (2 * k < count) {
            out[2 * k] = static_cast<uint32_t>(limb);
        }
        if (2 * k + 1 < count) {
            out[2 * k + 1] = static_cast<uint32_t>(limb >> 32);
        }
    }
}

// Short products by limb counts 1 .. ShortLimbs of each operand.
constexpr std::size_t ShortLimbs = 4;
using ShortProduct = void (*)(const uint32_t*, int32_t, const uint32_t*, int32_t, uint32_t*);

template <std::size_t LA, std::size_t... LB>
constexpr std::array<ShortProduct, sizeof...(LB)> ShortRow(std::index_sequence<LB...> /*sizes*/) {
    return {&MultiplyShort<LA, LB + 1>...};
}
template <std::size_t... LA>
constexpr std::array<std::array<ShortProduct, ShortLimbs>, sizeof...(LA)>
ShortTable(std::index_sequence<LA...> /*sizes*/) {
    return {ShortRow<LA + 1>(std::make_index_sequence<ShortLimbs>{})...};
}
constexpr auto ShortProducts = ShortTable(std::make_index_sequence<ShortLimbs>{});

} // namespace

int32_t SignificantLength(const uint32_t* words, int32_t length) {
    while (length > 1 && words[length - 1] == 0) {
        --length;
    }
    return std::max(length, 1);
}

bool IsZero(const uint32_t* words, int32_t length) {
    for (int32_t i = length; i-- > 0;) {
        if (words[i] != 0) {
            return false;
        }
    }
    return true;
}

int32_t TwosComplementLength(const std::vector<uint32_t>& words, uint32_t sign) {
    auto length = static_cast<int32_t>(words.size());
    // A top sign word may go only if the word below still shows the same sign. With sign 0, {5, 0}
    // shortens to 1, but {0x80000000, 0} stays at 2, because 0x80000000 alone would read as
    // negative.
    while (length > 1 && words[static_cast<std::size_t>(length - 1)] == sign &&
           ((words[static_cast<std::size_t>(length - 2)] ^ sign) & 0x80000000u) == 0) {
        --length;
    }
    // The result can exceed words.size() by one: {0x80000000} with sign 0 gives 2. The caller has
    // to supply that extra sign word itself.
    if (length == static_cast<int32_t>(words.size()) && !words.empty() &&
        ((words.back() ^ sign) & 0x80000000u) != 0) {
        ++length; // the top word's sign bit disagrees: one more sign word
    }
    return std::max(length, 1);
}

void NegateInPlace(uint32_t* words, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        words[i] = ~words[i];
    }
    IncrementInPlace(words, count);
}

void IncrementInPlace(uint32_t* words, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const bool carry = words[i] == 0xFFFFFFFFu;
        ++words[i];
        if (!carry) {
            break;
        }
    }
}

void MultiplySmall(std::vector<uint32_t>& words, uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& word : words) {
        const uint64_t t = static_cast<uint64_t>(word) * factor + carry;
        word = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0) {
        words.push_back(static_cast<uint32_t>(carry));
    }
}

void AddInto(std::vector<uint32_t>& words, const std::vector<uint32_t>& addend) {
    if (words.size() < addend.size()) {
        words.resize(addend.size(), 0u);
    }
    uint64_t carry = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const uint64_t t =
            static_cast<uint64_t>(words[i]) + (i < addend.size() ? addend[i] : 0u) + carry;
        words[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
        // Above the addend, the first word without a carry ends the work, since the words over it
        // cannot change.
        if (carry == 0 && i >= addend.size()) {
            break;
        }
    }
    if (carry != 0) {
        words.push_back(static_cast<uint32_t>(carry));
    }
}

uint32_t DivideSmall(std::vector<uint32_t>& words, uint32_t divisor) {
    uint64_t rest = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
        // rest is below divisor, so each partial quotient fits one word. Dividing {0, 1} by 10
        // gives 0 with rest 1, then 2^32 / 10 = 429496729 with rest 6.
        const uint64_t n = (rest << 32) | words[i];
        words[i] = static_cast<uint32_t>(n / divisor);
        rest = n % divisor;
    }
    // A quotient of zero leaves the vector empty, not with one zero word.
    while (!words.empty() && words.back() == 0) {
        words.pop_back();
    }
    return static_cast<uint32_t>(rest);
}

void AppendDecimalReversed(const uint32_t* words, int32_t count, std::string& reversed) {
    const int32_t limbs = (count + 1) / 2;
    Scratch<uint64_t, 64> buffer(static_cast<std::size_t>(limbs), false);
    Pack(words, count, buffer.data());
    bigint_limbs::AppendDecimalReversed(buffer.data(), limbs, reversed);
}

// Words of a limb magnitude, at least one.
std::vector<uint32_t> WordsOf(const bigint_limbs::Limbs& limbs) {
    std::vector<uint32_t> words(2 * limbs.size());
    bigint_limbs::ToWords(limbs.data(), limbs.size(), words.data(), words.size());
    // For an empty limb list SignificantLength still returns 1, so this resize grows the vector to
    // a single zero word.
    words.resize(static_cast<std::size_t>(
        SignificantLength(words.data(), static_cast<int32_t>(words.size()))));
    return words;
}

std::vector<uint32_t> FromDigits(const uint32_t* values, std::size_t count, uint32_t radix) {
    if (radix < 2) {
        return {0u}; // only zero digits are below such a radix
    }
    return WordsOf(bigint_limbs::FromDigits(values, count, radix));
}

std::vector<uint32_t> Power(uint32_t radix, std::size_t exponent) {
    std::vector<uint32_t> result{1u};
    // Radix 1 has to leave here: chunkBase would stay 1 and the loop that builds it would never
    // end.
    if (radix < 2) {
        return result;
    }
    if (exponent > bigint_limbs::ParseSplitThreshold) {
        return WordsOf(bigint_limbs::Power(radix, exponent));
    }
    uint32_t chunkBase = radix;
    std::size_t chunkDigits = 1;
    // Collects the largest power of radix that fits one word, to save multiplications. Radix 10
    // reaches 10^9, so 10^20 takes two steps by 10^9 and two by 10.
    while (static_cast<uint64_t>(chunkBase) * radix <= 0xFFFFFFFFu) {
        chunkBase *= radix;
        ++chunkDigits;
    }
    for (; exponent >= chunkDigits; exponent -= chunkDigits) {
        MultiplySmall(result, chunkBase);
    }
    for (; exponent > 0; --exponent) {
        MultiplySmall(result, radix);
    }
    return result;
}

void Multiply(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    if (Index(na) <= 2 * ShortLimbs && Index(nb) <= 2 * ShortLimbs) {
        ShortProducts[Index((na + 1) / 2 - 1)][Index((nb + 1) / 2 - 1)](a, na, b, nb, out);
    } else if (na <= 2 || nb <= 2) {
        MultiplyNarrow(a, na, b, nb, out);
    } else {
        MultiplyWide(a, na, b, nb, out);
    }
}

void DivideLong(const uint32_t* u, int32_t nu, const uint32_t* v, int32_t nv, uint32_t* q,
                uint32_t* r) {
    // Long division over 64-bit limbs: a quarter of the word products and
    // half the quotient estimates of a division over 32-bit words.
    const int32_t lu = (nu + 1) / 2;
    const int32_t lv = (nv + 1) / 2;
    // Holds u, v, the quotient and the remainder in that order. nu >= nv keeps lu - lv + 1
    // positive, and that many limbs cover the quotient's words: nu = 4 and nv = 3 give one limb
    // for two words.
    Scratch<uint64_t, 128> buffer(static_cast<std::size_t>(lu + lv + (lu - lv + 1) + lv), false);
    uint64_t* pu = buffer.data();
    uint64_t* pv = pu + lu;
    uint64_t* pq = pv + lv;
    uint64_t* pr = pq + (lu - lv + 1);
    Pack(u, nu, pu);
    Pack(v, nv, pv);
    bigint_limbs::Divide(pu, lu, pv, lv, pq, pr);
    // The quotient fits nu - nv + 1 words and the remainder nv words; the
    // limbs' words above them are zero.
    if (q != nullptr) {
        bigint_limbs::ToWords(pq, static_cast<std::size_t>(lu - lv + 1), q,
                              static_cast<std::size_t>(nu - nv + 1));
    }
    if (r != nullptr) {
        bigint_limbs::ToWords(pr, static_cast<std::size_t>(lv), r, static_cast<std::size_t>(nv));
    }
}

} // namespace tessivane::bigint_words
