#include "numbers/BigIntWords.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tessivane::bigint_words {

namespace {

__extension__ typedef unsigned __int128 Wide;

// A word buffer on the stack for the usual sizes, on the heap beyond.
template <typename T, std::size_t N>
class Scratch {
public:
    explicit Scratch(std::size_t size) {
        if (size > N) {
            m_heap.assign(size, T{});
            m_data = m_heap.data();
        } else {
            std::fill_n(m_stack.begin(), size, T{});
            m_data = m_stack.data();
        }
    }
    T* data() { return m_data; }
    T& operator[](std::size_t i) { return m_data[i]; }

private:
    std::array<T, N> m_stack; // only the first `size` entries are set
    std::vector<T> m_heap;
    T* m_data = nullptr;
};

// Pack 32-bit words into 64-bit limbs (the last limb zero-padded).
void Pack(const uint32_t* words, int32_t count, uint64_t* limbs) {
    const int32_t pairs = count / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        limbs[i] =
            static_cast<uint64_t>(words[2 * i]) | (static_cast<uint64_t>(words[2 * i + 1]) << 32);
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
    Scratch<uint64_t, 72> limbs(static_cast<std::size_t>(la + lb + la + lb));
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
    int32_t length = static_cast<int32_t>(words.size());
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
    constexpr uint64_t Base = uint64_t{1} << 32;
    const int s = std::countl_zero(v[nv - 1]);
    const auto high = [s](uint32_t word) {
        return s == 0 ? 0u : static_cast<uint32_t>(static_cast<uint64_t>(word) >> (32 - s));
    };
    // Normalise so that the divisor's top word has its high bit set.
    Scratch<uint32_t, 160> buffer(static_cast<std::size_t>(nv + nu + 1));
    uint32_t* vn = buffer.data();
    uint32_t* un = vn + nv;
    for (int32_t i = nv - 1; i > 0; --i) {
        vn[i] = (v[i] << s) | high(v[i - 1]);
    }
    vn[0] = v[0] << s;
    un[nu] = high(u[nu - 1]);
    for (int32_t i = nu - 1; i > 0; --i) {
        un[i] = (u[i] << s) | high(u[i - 1]);
    }
    un[0] = u[0] << s;

    const uint64_t top = vn[nv - 1];
    const uint64_t second = vn[nv - 2];
    for (int32_t j = nu - nv; j >= 0; --j) {
        const uint64_t numerator = (static_cast<uint64_t>(un[j + nv]) << 32) | un[j + nv - 1];
        uint64_t qhat = numerator / top;
        uint64_t rhat = numerator % top;
        while (qhat >= Base || qhat * second > ((rhat << 32) | un[j + nv - 2])) {
            --qhat;
            rhat += top;
            if (rhat >= Base) {
                break;
            }
        }
        // Multiply and subtract.
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (int32_t i = 0; i < nv; ++i) {
            const uint64_t p = qhat * vn[i] + carry;
            carry = p >> 32;
            const int64_t t =
                static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const int64_t t = static_cast<int64_t>(un[j + nv]) - borrow - static_cast<int64_t>(carry);
        un[j + nv] = static_cast<uint32_t>(t);
        if (t < 0) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            uint64_t sum = 0;
            for (int32_t i = 0; i < nv; ++i) {
                sum = static_cast<uint64_t>(un[i + j]) + vn[i] + (sum >> 32);
                un[i + j] = static_cast<uint32_t>(sum);
            }
            un[j + nv] += static_cast<uint32_t>(sum >> 32);
        }
        q[j] = static_cast<uint32_t>(qhat);
    }
    for (int32_t i = 0; i < nv; ++i) {
        r[i] = s == 0 ? un[i]
                      : static_cast<uint32_t>((un[i] >> s) |
                                              (static_cast<uint64_t>(un[i + 1]) << (32 - s)));
    }
}

} // namespace tessivane::bigint_words
