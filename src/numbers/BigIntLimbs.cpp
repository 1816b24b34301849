#include "numbers/BigIntLimbs.hpp"

#include "numbers/LimbRows.hpp"
#include "numbers/Scratch.hpp"

#include <algorithm>
#include <bit>

namespace tessivane::bigint_limbs {

namespace {

__extension__ typedef unsigned __int128 Wide; // NOLINT(modernize-use-using): needs __extension__

std::size_t Size(int32_t count) {
    return static_cast<std::size_t>(count);
}

// --- limb loops ---

// r = a + b over n limbs; returns the carry. r may be a.
Limb AddN(Limb* r, const Limb* a, const Limb* b, int32_t n) {
    Limb carry = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Wide sum = static_cast<Wide>(a[i]) + b[i] + carry;
        r[i] = static_cast<Limb>(sum);
        carry = static_cast<Limb>(sum >> 64);
    }
    return carry;
}

// r[0 .. nr) += a[0 .. na) with na <= nr; returns the carry out of the top.
Limb AddInto(Limb* r, int32_t nr, const Limb* a, int32_t na) {
    Limb carry = AddN(r, r, a, na);
    for (int32_t i = na; carry != 0 && i < nr; ++i) {
        r[i] += 1;
        carry = r[i] == 0 ? 1 : 0;
    }
    return carry;
}

// r[0 .. nr) -= a[0 .. na) with na <= nr; returns the borrow out of the top.
Limb SubtractFrom(Limb* r, int32_t nr, const Limb* a, int32_t na) {
    Limb borrow = 0;
    for (int32_t i = 0; i < na; ++i) {
        const Limb x = r[i];
        const Limb d = x - a[i];
        const Limb borrowed = (x < a[i] ? 1 : 0) | (d < borrow ? 1 : 0);
        r[i] = d - borrow;
        borrow = borrowed;
    }
    for (int32_t i = na; borrow != 0 && i < nr; ++i) {
        borrow = r[i] == 0 ? 1 : 0;
        r[i] -= 1;
    }
    return borrow;
}

int CompareN(const Limb* a, const Limb* b, int32_t n) {
    for (int32_t i = n; i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

// r (nx limbs) = |x - y| for ny <= nx; returns whether x < y.
bool AbsoluteDifference(const Limb* x, int32_t nx, const Limb* y, int32_t ny, Limb* r) {
    bool less = false;
    bool decided = false;
    for (int32_t i = nx; i-- > ny;) {
        if (x[i] != 0) {
            decided = true; // x has a limb above y's
            break;
        }
    }
    if (!decided) {
        less = CompareN(x, y, ny) < 0;
    }
    if (!less) {
        std::copy_n(x, nx, r);
        SubtractFrom(r, nx, y, ny);
    } else {
        std::copy_n(y, ny, r);
        std::fill(r + ny, r + nx, Limb{0});
        SubtractFrom(r, nx, x, nx);
    }
    return less;
}

// --- multiplication ---

// out[0 .. ny] += x * y for one limb x; out[ny] must be zero.
void AddRow(Limb x, const Limb* y, int32_t ny, Limb* out) {
    out[ny] = AddMultiple(out, y, ny, x);
}

// out[0 .. nx + ny) = x * y, row by row over the limbs of x.
void MultiplySchoolbook(const Limb* x, int32_t nx, const Limb* y, int32_t ny, Limb* out) {
    if (nx == 0) {
        std::fill(out, out + ny, Limb{0});
        return;
    }
    // The first row is written, not added.
    Limb first = 0;
    for (int32_t j = 0; j < ny; ++j) {
        const Wide t = static_cast<Wide>(x[0]) * y[j] + first;
        out[j] = static_cast<Limb>(t);
        first = static_cast<Limb>(t >> 64);
    }
    out[ny] = first;
    std::fill(out + ny + 1, out + nx + ny, Limb{0});
    for (int32_t i = 1; i < nx; ++i) {
        if (x[i] != 0) {
            AddRow(x[i], y, ny, out + i);
        }
    }
}

// Limbs of scratch that a Karatsuba product of n limbs needs.
std::size_t KaratsubaScratch(int32_t n) {
    std::size_t total = 0;
    while (n >= KaratsubaThreshold) {
        const int32_t half = (n + 1) / 2;
        total += 6 * Size(half) + 2;
        n = half;
    }
    return total;
}

// out[0 .. 2n) = a * b for two n-limb operands: with a = a1 B + a0 and
// b = b1 B + b0, the middle term is a0 b0 + a1 b1 - (a0 - a1)(b0 - b1).
void Karatsuba(const Limb* a, const Limb* b, int32_t n, Limb* out, Limb* scratch) {
    if (n < KaratsubaThreshold) {
        MultiplySchoolbook(a, n, b, n, out);
        return;
    }
    const int32_t h = (n + 1) / 2; // limbs of the low halves
    const int32_t l = n - h;       // limbs of the high halves
    Limb* da = scratch;
    Limb* db = da + h;
    Limb* middle = db + h;
    Limb* sum = middle + 2 * h;
    Limb* next = sum + 2 * h + 2;
    const bool aLess = AbsoluteDifference(a, h, a + h, l, da);
    const bool bLess = AbsoluteDifference(b, h, b + h, l, db);
    Karatsuba(a, b, h, out, next);
    Karatsuba(a + h, b + h, l, out + 2 * h, next);
    Karatsuba(da, db, h, middle, next);
    std::copy_n(out, 2 * h, sum);
    sum[2 * h] = 0;
    AddInto(sum, 2 * h + 1, out + 2 * h, 2 * l);
    if (aLess == bLess) {
        SubtractFrom(sum, 2 * h + 1, middle, 2 * h);
    } else {
        AddInto(sum, 2 * h + 1, middle, 2 * h);
    }
    const int32_t above = 2 * n - h;
    AddInto(out + h, above, sum, std::min(2 * h + 1, above));
}

// --- division ---

// (hi:lo) / d for hi < d, so that the quotient fits one limb.
Limb Divide128(Limb hi, Limb lo, Limb d, Limb* rest) {
#if defined(__x86_64__)
    Limb quotient = 0;
    Limb remainder = 0;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d));
    *rest = remainder;
    return quotient;
#else
    const Wide n = (static_cast<Wide>(hi) << 64) | lo;
    *rest = static_cast<Limb>(n % d);
    return static_cast<Limb>(n / d);
#endif
}

// (u1:u0) / d for a divisor with its top bit set and u1 < d, by the
// precomputed reciprocal v (Moeller and Granlund): a multiplication in
// place of a division instruction.
Limb DivideByReciprocal(Limb u1, Limb u0, Limb d, Limb v, Limb* rest) {
    Wide q = static_cast<Wide>(v) * u1;
    q += (static_cast<Wide>(u1) << 64) | u0;
    Limb q1 = static_cast<Limb>(q >> 64) + 1;
    const auto q0 = static_cast<Limb>(q);
    Limb r = u0 - q1 * d;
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

void DecrementN(Limb* a, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (a[i]-- != 0) {
            return;
        }
    }
}

void DivideTwoByOne(const Limb* a, const Limb* b, int32_t n, Limb* q, Limb* r);

// A (3h limbs) by B (2h limbs, top bit set) with A < B * B^h: q gets h
// limbs, r 2h limbs. The top two thirds are divided by B's top half; the
// estimate is at most two too large and is corrected against B's low half.
void DivideThreeByTwo(const Limb* a, const Limb* b, int32_t h, Limb* q, Limb* r) {
    const Limb* bLow = b;
    const Limb* bHigh = b + h;
    Limbs rest(2 * Size(h) + 1, 0); // the running remainder R1 * B^h + A3
    if (CompareN(a + 2 * h, bHigh, h) < 0) {
        DivideTwoByOne(a + h, bHigh, h, q, rest.data() + h);
    } else {
        std::fill(q, q + h, ~Limb{0}); // B^h - 1; then R1 = A2 + B1
        rest[2 * Size(h)] = AddN(rest.data() + h, a + h, bHigh, h);
    }
    std::copy_n(a, h, rest.data());
    Limbs product(2 * Size(h));
    Multiply(q, h, bLow, h, product.data());
    Limb negative = SubtractFrom(rest.data(), 2 * h + 1, product.data(), 2 * h);
    while (negative != 0) {
        DecrementN(q, h);
        if (AddInto(rest.data(), 2 * h + 1, b, 2 * h) != 0) {
            negative = 0;
        }
    }
    std::copy_n(rest.data(), 2 * h, r);
}

// A (2n limbs) by B (n limbs, top bit set) with A < B * B^n: q gets n
// limbs, r n limbs.
void DivideTwoByOne(const Limb* a, const Limb* b, int32_t n, Limb* q, Limb* r) {
    if (n % 2 != 0 || n < RecursiveDivisionThreshold) {
        Limbs quotient(Size(n) + 1);
        DivideSchoolbook(a, 2 * n, b, n, quotient.data(), r);
        std::copy_n(quotient.data(), n, q);
        return;
    }
    const int32_t h = n / 2;
    Limbs lower(3 * Size(h));
    DivideThreeByTwo(a + h, b, h, q + h, lower.data() + h);
    std::copy_n(a, h, lower.data());
    DivideThreeByTwo(lower.data(), b, h, q, r);
}

// Recursive division for a long divisor and quotient. The divisor is
// shifted so that its top bit is set and padded with low zero limbs to a
// length that halves evenly down to the schoolbook size; the dividend is
// then divided in blocks of that length, top down.
void DivideRecursive(const Limb* u, int32_t lu, const Limb* v, int32_t lv, Limb* q, Limb* r) {
    int32_t blocks = lv;
    int32_t halvings = 0;
    while (blocks >= RecursiveDivisionThreshold) {
        blocks = (blocks + 1) / 2;
        ++halvings;
    }
    const int32_t n = blocks << halvings;
    const int32_t pad = n - lv;
    const int s = std::countl_zero(v[lv - 1]);
    const auto high = [s](Limb limb) { return s == 0 ? Limb{0} : limb >> (64 - s); };

    Limbs divisor(Size(n), 0);
    for (int32_t i = lv - 1; i > 0; --i) {
        divisor[Size(pad + i)] = (v[i] << s) | high(v[i - 1]);
    }
    divisor[Size(pad)] = v[0] << s;

    const int32_t length = lu + pad + 1;
    const int32_t count = std::max(2, (length + 1 + n - 1) / n);
    Limbs dividend(Size(count) * Size(n), 0);
    dividend[Size(pad + lu)] = high(u[lu - 1]);
    for (int32_t i = lu - 1; i > 0; --i) {
        dividend[Size(pad + i)] = (u[i] << s) | high(u[i - 1]);
    }
    dividend[Size(pad)] = u[0] << s;

    Limbs quotient(Size(count - 1) * Size(n), 0);
    Limbs work(2 * Size(n));
    std::copy_n(dividend.data() + Size(count - 1) * Size(n), n, work.data() + n);
    for (int32_t block = count - 2; block >= 0; --block) {
        std::copy_n(dividend.data() + Size(block) * Size(n), n, work.data());
        Limbs rest(Size(n));
        DivideTwoByOne(work.data(), divisor.data(), n, quotient.data() + Size(block) * Size(n),
                       rest.data());
        std::copy(rest.begin(), rest.end(), work.begin() + n);
    }
    if (q != nullptr) {
        std::copy_n(quotient.data(), lu - lv + 1, q);
    }
    if (r != nullptr) {
        const Limb* rest = work.data() + n + pad;
        for (int32_t i = 0; i < lv; ++i) {
            const Limb above = i + 1 < lv ? rest[i + 1] : 0;
            r[i] = s == 0 ? rest[i] : (rest[i] >> s) | (above << (64 - s));
        }
    }
}

// --- conversions ---

constexpr Limb DecimalChunk = 10000000000000000000u; // 10^19, top bit set
constexpr int DecimalChunkDigits = 19;

// Digits of a short magnitude by repeated division by 10^19 (its
// reciprocal in place of the division instruction); the limbs are used up.
void AppendDecimalShort(Limb* limb, int32_t count, std::string& reversed) {
    constexpr auto Reciprocal =
        static_cast<Limb>(~static_cast<Wide>(0) / DecimalChunk - (static_cast<Wide>(1) << 64));
    int32_t used = Trimmed(limb, count);
    while (used > 0) {
        Limb rest = 0;
        for (int32_t i = used; i-- > 0;) {
            limb[i] = DivideByReciprocal(rest, limb[i], DecimalChunk, Reciprocal, &rest);
        }
        used = Trimmed(limb, used);
        const bool last = used == 0;
        for (int digit = 0; digit < DecimalChunkDigits && (!last || rest != 0); ++digit) {
            reversed.push_back(static_cast<char>('0' + rest % 10));
            rest /= 10;
        }
    }
}

// Digits of x (below powers[level]^2), exactly `width` of them with leading
// zeros when width > 0: the value splits at powers[level] = 10^(19 * 2^level).
void AppendDecimalSplit(Limb* x, int32_t count, const std::vector<Limbs>& powers, int level,
                        std::size_t width, std::string& reversed) {
    count = Trimmed(x, count);
    const auto below = [&](const Limbs& power) {
        const auto np = static_cast<int32_t>(power.size());
        return count < np || (count == np && CompareN(x, power.data(), np) < 0);
    };
    while (level >= 0 && below(powers[Size(level)])) {
        --level; // below the power: no split at this level
    }
    const std::size_t start = reversed.size();
    if (level < 0 || count < DecimalSplitThreshold) {
        AppendDecimalShort(x, count, reversed);
    } else {
        const Limbs& power = powers[Size(level)];
        const auto np = static_cast<int32_t>(power.size());
        // The power ends in `zeros` zero limbs: the limbs of x above them are
        // divided by the rest of the power, and x's low limbs stay below
        // that remainder.
        int32_t zeros = 0;
        while (zeros < np - 1 && power[Size(zeros)] == 0) {
            ++zeros;
        }
        Limbs quotient(Size(count - np + 1));
        Limbs rest(Size(np));
        std::copy_n(x, zeros, rest.data());
        Divide(x + zeros, count - zeros, power.data() + zeros, np - zeros, quotient.data(),
               rest.data() + zeros);
        const std::size_t lowWidth = static_cast<std::size_t>(DecimalChunkDigits) << level;
        AppendDecimalSplit(rest.data(), np, powers, level - 1, lowWidth, reversed);
        AppendDecimalSplit(quotient.data(), static_cast<int32_t>(quotient.size()), powers,
                           level - 1, width == 0 ? 0 : width - lowWidth, reversed);
    }
    while (width > 0 && reversed.size() - start < width) {
        reversed.push_back('0');
    }
}

Limbs Product(const Limbs& a, const Limbs& b) {
    Limbs out(a.size() + b.size());
    Multiply(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
             out.data());
    out.resize(Size(std::max(Trimmed(out.data(), static_cast<int32_t>(out.size())), 1)));
    return out;
}

// The powers 10^(19 * 2^k) that decimal conversions split at, kept per
// thread between conversions: squaring up to them again costs about a
// tenth of a long conversion. Only the short ones are kept; a conversion
// of an unusually long value computes the long ones itself.
class DecimalPowers {
public:
    static DecimalPowers& ForThisThread() {
        thread_local DecimalPowers powers;
        return powers;
    }
    // powers[k] for every k a conversion asks for, grown on demand.
    std::vector<Limbs>& Table() { return m_powers; }
    const Limbs& Level(std::size_t k) {
        while (m_powers.size() <= k) {
            m_powers.push_back(Product(m_powers.back(), m_powers.back()));
        }
        return m_powers[k];
    }
    // Drops the powers too long to keep.
    void Trim() {
        while (m_powers.size() > 1 && m_powers.back().size() > KeptLimbs) {
            m_powers.pop_back();
        }
    }

private:
    static constexpr std::size_t KeptLimbs = 2048;
    std::vector<Limbs> m_powers{Limbs{DecimalChunk}};
};

// Digits per 64-bit chunk of a radix, and radix ^ that.
struct Chunking {
    Limb base;
    std::size_t digits;
};

Chunking ChunkingOf(uint32_t radix) {
    Chunking c{radix, 1};
    while (c.base <= ~Limb{0} / radix) {
        c.base *= radix;
        ++c.digits;
    }
    return c;
}

// Horner's rule over chunks of as many digits as fit one limb.
Limbs FromDigitsShort(const uint32_t* values, std::size_t count, uint32_t radix,
                      std::size_t chunkDigits) {
    Limbs result;
    result.reserve(count / chunkDigits + 2);
    result.push_back(0);
    std::size_t i = 0;
    while (i < count) {
        const std::size_t take = std::min(chunkDigits, count - i);
        Limb chunk = 0;
        Limb scale = 1;
        for (std::size_t k = 0; k < take; ++k) {
            chunk = chunk * radix + values[i + k];
            scale *= radix;
        }
        Limb carry = chunk;
        for (Limb& limb : result) {
            const Wide t = static_cast<Wide>(limb) * scale + carry;
            limb = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
        if (carry != 0) {
            result.push_back(carry);
        }
        i += take;
    }
    return result;
}

// The value of `count` digits, split so that the low part has
// chunk digits * 2^level digits: high * powers[level] + low.
Limbs FromDigitsSplit(const uint32_t* values, std::size_t count, uint32_t radix,
                      std::size_t chunkDigits, std::vector<Limbs>& powers) {
    if (count <= ParseSplitThreshold) {
        return FromDigitsShort(values, count, radix, chunkDigits);
    }
    std::size_t level = 0;
    while ((chunkDigits << (level + 1)) < count) {
        ++level;
    }
    while (powers.size() <= level) {
        powers.push_back(Product(powers.back(), powers.back()));
    }
    const std::size_t lowCount = chunkDigits << level;
    const Limbs high = FromDigitsSplit(values, count - lowCount, radix, chunkDigits, powers);
    const Limbs low =
        FromDigitsSplit(values + (count - lowCount), lowCount, radix, chunkDigits, powers);
    // A power of ten ends in as many zero bits as its exponent: the product
    // skips those limbs and starts that far up.
    const Limbs& power = powers[level];
    const auto np = static_cast<int32_t>(power.size());
    int32_t zeros = 0;
    while (zeros < np - 1 && power[Size(zeros)] == 0) {
        ++zeros;
    }
    const auto nh = static_cast<int32_t>(high.size());
    Limbs result(std::max(Size(nh + np), low.size()) + 1, 0);
    Multiply(high.data(), nh, power.data() + zeros, np - zeros, result.data() + zeros);
    AddInto(result.data(), static_cast<int32_t>(result.size()), low.data(),
            static_cast<int32_t>(low.size()));
    result.resize(Size(std::max(Trimmed(result.data(), static_cast<int32_t>(result.size())), 1)));
    return result;
}

} // namespace

Limbs FromWords(const uint32_t* words, std::size_t count) {
    Limbs limbs((count + 1) / 2, 0);
    for (std::size_t i = 0; i < count; ++i) {
        limbs[i / 2] |= static_cast<Limb>(words[i]) << (32 * (i & 1));
    }
    return limbs;
}

void ToWords(const Limb* limbs, std::size_t count, uint32_t* words, std::size_t wordCount) {
    // Limb by limb, as the words are mostly few (see Pack).
    const std::size_t pairs = std::min(count, wordCount / 2);
    for (std::size_t i = 0; i < pairs; ++i) {
        words[2 * i] = static_cast<uint32_t>(limbs[i]);
        words[2 * i + 1] = static_cast<uint32_t>(limbs[i] >> 32);
    }
    std::size_t k = 2 * pairs;
    if (k < wordCount && pairs < count) {
        words[k++] = static_cast<uint32_t>(limbs[pairs]);
    }
    std::fill(words + k, words + wordCount, 0u);
}

int32_t Trimmed(const Limb* limbs, int32_t length) {
    while (length > 0 && limbs[length - 1] == 0) {
        --length;
    }
    return length;
}

void Multiply(const Limb* a, int32_t na, const Limb* b, int32_t nb, Limb* out) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < KaratsubaThreshold) {
        MultiplySchoolbook(b, nb, a, na, out);
        return;
    }
    Limbs scratch(KaratsubaScratch(nb));
    if (na == nb) {
        Karatsuba(a, b, nb, out, scratch.data());
        return;
    }
    // A long operand times a shorter one: blocks of the shorter length.
    std::fill(out, out + na + nb, Limb{0});
    Limbs part(2 * Size(nb));
    for (int32_t offset = 0; offset < na; offset += nb) {
        const int32_t length = std::min(nb, na - offset);
        if (length == nb) {
            Karatsuba(a + offset, b, nb, part.data(), scratch.data());
        } else {
            Multiply(b, nb, a + offset, length, part.data());
        }
        AddInto(out + offset, na + nb - offset, part.data(), nb + length);
    }
}

void DivideSchoolbook(const Limb* u, int32_t lu, const Limb* v, int32_t lv, Limb* q, Limb* r) {
    const int s = std::countl_zero(v[lv - 1]);
    const auto high = [s](Limb limb) { return s == 0 ? Limb{0} : limb >> (64 - s); };
    Scratch<Limb, 160> buffer(Size(lv + lu + 1), false);
    Limb* vn = buffer.data();
    Limb* un = vn + lv;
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

    const Limb top = vn[lv - 1];
    const Limb second = vn[lv - 2];
    // The reciprocal of the normalised top limb, floor((B^2 - 1) / top) - B,
    // turns each quotient estimate into multiplications.
    Limb ignored = 0;
    const Limb reciprocal = Divide128(~top, ~Limb{0}, top, &ignored);
    for (int32_t j = lu - lv; j >= 0; --j) {
        Limb qhat = 0;
        Limb rhat = 0;
        bool rhatFits = true;
        if (un[j + lv] >= top) {
            // The estimate would not fit a limb: start from the largest one.
            qhat = ~Limb{0};
            const Wide sum = static_cast<Wide>(un[j + lv - 1]) + top;
            rhat = static_cast<Limb>(sum);
            rhatFits = (sum >> 64) == 0;
        } else {
            qhat = DivideByReciprocal(un[j + lv], un[j + lv - 1], top, reciprocal, &rhat);
        }
        while (rhatFits && static_cast<Wide>(qhat) * second >
                               ((static_cast<Wide>(rhat) << 64) | un[j + lv - 2])) {
            --qhat;
            const Limb before = rhat;
            rhat += top;
            rhatFits = rhat >= before;
        }
        const Limb carry = SubtractMultiple(un + j, vn, lv, qhat);
        const Limb x = un[j + lv];
        const bool negative = x < carry;
        un[j + lv] = x - carry;
        if (negative) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            un[j + lv] += AddN(un + j, un + j, vn, lv);
        }
        q[j] = qhat;
    }
    for (int32_t i = 0; i < lv; ++i) {
        r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (64 - s));
    }
}

Limb DivideWide(Limb hi, Limb lo, Limb d, Limb* rest) {
    return Divide128(hi, lo, d, rest);
}

void Divide(const Limb* u, int32_t lu, const Limb* v, int32_t lv, Limb* q, Limb* r) {
    if (lv == 1) {
        Limb rest = 0;
        int32_t i = lu;
        if (u[lu - 1] < v[0]) {
            // The top limb is below the divisor: its quotient limb is zero
            // and it is the first remainder, with no division.
            --i;
            rest = u[i];
            if (q != nullptr) {
                q[i] = 0;
            }
        }
        while (i-- > 0) {
            const Limb digit = Divide128(rest, u[i], v[0], &rest);
            if (q != nullptr) {
                q[i] = digit;
            }
        }
        if (r != nullptr) {
            r[0] = rest;
        }
        return;
    }
    if (lv >= RecursiveDivisionThreshold && lu - lv >= RecursiveDivisionThreshold) {
        DivideRecursive(u, lu, v, lv, q, r);
        return;
    }
    Limbs quotient(q == nullptr ? Size(lu - lv + 1) : 0);
    Limbs rest(r == nullptr ? Size(lv) : 0);
    DivideSchoolbook(u, lu, v, lv, q != nullptr ? q : quotient.data(),
                     r != nullptr ? r : rest.data());
}

void AppendDecimalReversed(Limb* limbs, int32_t count, std::string& reversed) {
    count = Trimmed(limbs, count);
    if (count < DecimalSplitThreshold) {
        AppendDecimalShort(limbs, count, reversed);
        return;
    }
    // 10^(19 * 2^k) up to the first whose square exceeds the value.
    DecimalPowers& cache = DecimalPowers::ForThisThread();
    std::vector<Limbs>& powers = cache.Table();
    std::size_t top = 0;
    while (2 * static_cast<int32_t>(cache.Level(top).size()) - 2 < count) {
        ++top;
    }
    AppendDecimalSplit(limbs, count, powers, static_cast<int>(top), 0, reversed);
    cache.Trim();
}

Limbs FromDigits(const uint32_t* values, std::size_t count, uint32_t radix) {
    const Chunking chunking = ChunkingOf(radix);
    if (radix == 10) {
        DecimalPowers& powers = DecimalPowers::ForThisThread();
        Limbs result = FromDigitsSplit(values, count, radix, chunking.digits, powers.Table());
        powers.Trim();
        return result;
    }
    std::vector<Limbs> powers{Limbs{chunking.base}};
    return FromDigitsSplit(values, count, radix, chunking.digits, powers);
}

Limbs Power(uint32_t radix, std::size_t exponent) {
    Limbs result{1};
    Limbs square{radix};
    while (exponent > 0) {
        if ((exponent & 1) != 0) {
            result = Product(result, square);
        }
        exponent >>= 1;
        if (exponent > 0) {
            square = Product(square, square);
        }
    }
    return result;
}

} // namespace tessivane::bigint_limbs
