#include "numbers/BigIntWords.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tessivane::bigint_words {

namespace {

__extension__ typedef unsigned __int128 Wide; // NOLINT(modernize-use-using): needs __extension__

// A word buffer on the stack for the usual sizes, on the heap beyond. Its
// contents start undefined unless `zeroed` is asked for.
template <typename T, std::size_t N>
class Scratch {
public:
    Scratch(std::size_t size, bool zeroed) {
        if (size > N) {
            m_heap.assign(size, T{});
            m_data = m_heap.data();
        } else {
            m_data = m_stack.data();
            if (zeroed) {
                for (std::size_t i = 0; i < size; ++i) {
                    m_data[i] = T{};
                }
            }
        }
    }
    T* data() { return m_data; }

private:
    std::array<T, N> m_stack; // only what the user writes is defined
    std::vector<T> m_heap;
    T* m_data = nullptr;
};

// Pack 32-bit words into 64-bit limbs (the last limb zero-padded).
void Pack(const uint32_t* words, int32_t count, uint64_t* limbs) {
    const int32_t pairs = count / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        const std::size_t low = 2 * static_cast<std::size_t>(i);
        limbs[i] =
            static_cast<uint64_t>(words[low]) | (static_cast<uint64_t>(words[low + 1]) << 32);
    }
    if ((count & 1) != 0) {
        limbs[pairs] = words[count - 1];
    }
}

void MultiplyNarrow(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    for (int32_t i = 0; i < na; ++i) {
        if (a[i] == 0) {
            continue; // a zero row adds nothing
        }
        uint64_t carry = 0;
        for (int32_t j = 0; j < nb; ++j) {
            const uint64_t t = static_cast<uint64_t>(a[i]) * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        out[i + nb] = static_cast<uint32_t>(carry);
    }
}

// Schoolbook product over 64-bit limbs: a quarter of the word products.
void MultiplyWide(const uint32_t* a, int32_t na, const uint32_t* b, int32_t nb, uint32_t* out) {
    const int32_t la = (na + 1) / 2;
    const int32_t lb = (nb + 1) / 2;
    Scratch<uint64_t, 72> limbs(static_cast<std::size_t>(la + lb + la + lb), true);
    uint64_t* pa = limbs.data();
    uint64_t* pb = pa + la;
    uint64_t* product = pb + lb;
    Pack(a, na, pa);
    Pack(b, nb, pb);
    for (int32_t i = 0; i < la; ++i) {
        if (pa[i] == 0) {
            continue;
        }
        uint64_t carry = 0;
        for (int32_t j = 0; j < lb; ++j) {
            const Wide t = static_cast<Wide>(pa[i]) * pb[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + lb] = carry;
    }
    // The product fits na + nb words; the limbs above are zero.
    for (int32_t k = 0; k < na + nb; ++k) {
        out[k] = static_cast<uint32_t>(product[k / 2] >> (32 * (k & 1)));
    }
}

// (hi:lo) / d for hi < d, so that the quotient fits one limb.
uint64_t Divide128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rest) {
#if defined(__x86_64__)
    uint64_t quotient = 0;
    uint64_t remainder = 0;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d));
    *rest = remainder;
    return quotient;
#else
    const Wide n = (static_cast<Wide>(hi) << 64) | lo;
    *rest = static_cast<uint64_t>(n % d);
    return static_cast<uint64_t>(n / d);
#endif
}

// Knuth's long division over 64-bit limbs: u (lu limbs) by v (lv >= 2
// limbs, top limb non-zero, lu >= lv); q gets lu - lv + 1 limbs, r lv limbs.
void DivideLimbs(const uint64_t* u, int32_t lu, const uint64_t* v, int32_t lv, uint64_t* q,
                 uint64_t* r) {
    const int s = std::countl_zero(v[lv - 1]);
    const auto high = [s](uint64_t limb) { return s == 0 ? uint64_t{0} : limb >> (64 - s); };
    Scratch<uint64_t, 160> buffer(static_cast<std::size_t>(lv + lu + 1), false);
    uint64_t* vn = buffer.data();
    uint64_t* un = vn + lv;
    // Normalise so that the divisor's top limb has its high bit set.
    for (int32_t i = lv - 1; i > 0; --i) {
        vn[i] = (v[i] << s) | high(v[i - 1]);
    }
    vn[0] = v[0] << s;
    un[lu] = high(u[lu - 1]);
    for (int32_t i = lu - 1; i > 0; --i) {
        un[i] = (u[i] << s) | high(u[i - 1]);
    }
    un[0] = u[0] << s;

    const uint64_t top = vn[lv - 1];
    const uint64_t second = vn[lv - 2];
    for (int32_t j = lu - lv; j >= 0; --j) {
        uint64_t qhat = 0;
        uint64_t rhat = 0;
        bool rhatFits = true;
        if (un[j + lv] >= top) {
            // The estimate would not fit a limb: start from the largest one.
            qhat = ~uint64_t{0};
            const Wide sum = static_cast<Wide>(un[j + lv - 1]) + top;
            rhat = static_cast<uint64_t>(sum);
            rhatFits = (sum >> 64) == 0;
        } else {
            qhat = Divide128(un[j + lv], un[j + lv - 1], top, &rhat);
        }
        while (rhatFits && static_cast<Wide>(qhat) * second >
                               ((static_cast<Wide>(rhat) << 64) | un[j + lv - 2])) {
            --qhat;
            const uint64_t before = rhat;
            rhat += top;
            rhatFits = rhat >= before;
        }
        // Multiply and subtract.
        uint64_t carry = 0;
        uint64_t borrow = 0;
        for (int32_t i = 0; i < lv; ++i) {
            const Wide p = static_cast<Wide>(qhat) * vn[i] + carry;
            carry = static_cast<uint64_t>(p >> 64);
            const auto low = static_cast<uint64_t>(p);
            const uint64_t x = un[i + j];
            un[i + j] = x - low - borrow;
            borrow = (x < low || x - low < borrow) ? 1 : 0;
        }
        const uint64_t x = un[j + lv];
        const bool negative = x < carry + borrow;
        un[j + lv] = x - carry - borrow;
        if (negative) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            uint64_t c = 0;
            for (int32_t i = 0; i < lv; ++i) {
                const Wide sum = static_cast<Wide>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<uint64_t>(sum);
                c = static_cast<uint64_t>(sum >> 64);
            }
            un[j + lv] += c;
        }
        q[j] = qhat;
    }
    for (int32_t i = 0; i < lv; ++i) {
        r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (64 - s));
    }
}

// (u1:u0) / d for a divisor with its top bit set and u1 < d, by the
// precomputed reciprocal v (Moeller and Granlund): a multiplication in
// place of a division instruction.
uint64_t DivideByReciprocal(uint64_t u1, uint64_t u0, uint64_t d, uint64_t v, uint64_t* rest) {
    Wide q = static_cast<Wide>(v) * u1;
    q += (static_cast<Wide>(u1) << 64) | u0;
    uint64_t q1 = static_cast<uint64_t>(q >> 64) + 1;
    const auto q0 = static_cast<uint64_t>(q);
    uint64_t r = u0 - q1 * d;
    if (r > q0) {
        --q1;
        r += d;
    }
    if (r >= d) {
        ++q1;
        r -= d;
    }
    *rest = r;
    return q1;
}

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
    while (length > 1 && words[static_cast<std::size_t>(length - 1)] == sign &&
           ((words[static_cast<std::size_t>(length - 2)] ^ sign) & 0x80000000u) == 0) {
        --length;
    }
    if (length == static_cast<int32_t>(words.size()) && !words.empty() &&
        ((words.back() ^ sign) & 0x80000000u) != 0) {
        ++length; // the top word's sign bit disagrees: one more sign word
    }
    return std::max(length, 1);
}

void NegateInPlace(std::vector<uint32_t>& words) {
    for (uint32_t& word : words) {
        word = ~word;
    }
    IncrementInPlace(words);
}

void IncrementInPlace(std::vector<uint32_t>& words) {
    for (uint32_t& word : words) {
        const bool carry = word == 0xFFFFFFFFu;
        ++word;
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
        const uint64_t n = (rest << 32) | words[i];
        words[i] = static_cast<uint32_t>(n / divisor);
        rest = n % divisor;
    }
    while (!words.empty() && words.back() == 0) {
        words.pop_back();
    }
    return static_cast<uint32_t>(rest);
}

void AppendDecimalReversed(const uint32_t* words, int32_t count, std::string& reversed) {
    // Nineteen digits per pass: 10^19 has its top bit set, so each limb
    // divides by its reciprocal.
    constexpr uint64_t Chunk = 10000000000000000000u;
    constexpr auto Reciprocal =
        static_cast<uint64_t>(~static_cast<Wide>(0) / Chunk - (static_cast<Wide>(1) << 64));
    int32_t limbs = (count + 1) / 2;
    Scratch<uint64_t, 64> buffer(static_cast<std::size_t>(limbs), false);
    uint64_t* limb = buffer.data();
    Pack(words, count, limb);
    while (limbs > 0 && limb[limbs - 1] == 0) {
        --limbs;
    }
    while (limbs > 0) {
        uint64_t rest = 0;
        for (int32_t i = limbs; i-- > 0;) {
            limb[i] = DivideByReciprocal(rest, limb[i], Chunk, Reciprocal, &rest);
        }
        while (limbs > 0 && limb[limbs - 1] == 0) {
            --limbs;
        }
        const bool last = limbs == 0;
        for (int digit = 0; digit < 19 && (!last || rest != 0); ++digit) {
            reversed.push_back(static_cast<char>('0' + rest % 10));
            rest /= 10;
        }
    }
}

std::vector<uint32_t> FromDigits(const uint32_t* values, std::size_t count, uint32_t radix) {
    std::vector<uint32_t> result{0u};
    if (radix < 2) {
        return result; // only zero digits are below such a radix
    }
    // Horner's rule over chunks of as many digits as fit one word.
    uint32_t chunkBase = radix;
    std::size_t chunkDigits = 1;
    while (static_cast<uint64_t>(chunkBase) * radix <= 0xFFFFFFFFu) {
        chunkBase *= radix;
        ++chunkDigits;
    }
    std::size_t i = 0;
    while (i < count) {
        const std::size_t take = std::min(chunkDigits, count - i);
        uint32_t chunk = 0;
        uint32_t scale = 1;
        for (std::size_t k = 0; k < take; ++k) {
            chunk = chunk * radix + values[i + k];
            scale *= radix;
        }
        MultiplySmall(result, scale);
        AddInto(result, std::vector<uint32_t>{chunk});
        i += take;
    }
    return result;
}

std::vector<uint32_t> Power(uint32_t radix, std::size_t exponent) {
    std::vector<uint32_t> result{1u};
    if (radix < 2) {
        return result;
    }
    uint32_t chunkBase = radix;
    std::size_t chunkDigits = 1;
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
    if (na <= 2 || nb <= 2) {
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
    Scratch<uint64_t, 128> buffer(static_cast<std::size_t>(lu + lv + (lu - lv + 1) + lv), false);
    uint64_t* pu = buffer.data();
    uint64_t* pv = pu + lu;
    uint64_t* pq = pv + lv;
    uint64_t* pr = pq + (lu - lv + 1);
    Pack(u, nu, pu);
    Pack(v, nv, pv);
    if (lv == 1) {
        uint64_t rest = 0;
        for (int32_t i = lu; i-- > 0;) {
            pq[i] = Divide128(rest, pu[i], pv[0], &rest);
        }
        pr[0] = rest;
    } else {
        DivideLimbs(pu, lu, pv, lv, pq, pr);
    }
    // The quotient fits nu - nv + 1 words and the remainder nv words; the
    // limbs' words above them are zero.
    for (int32_t k = 0; q != nullptr && k < nu - nv + 1; ++k) {
        q[k] = static_cast<uint32_t>(pq[k / 2] >> (32 * (k & 1)));
    }
    for (int32_t k = 0; r != nullptr && k < nv; ++k) {
        r[k] = static_cast<uint32_t>(pr[k / 2] >> (32 * (k & 1)));
    }
}

} // namespace tessivane::bigint_words
