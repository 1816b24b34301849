// BigInt against GMP on seeded random operands of 1 to 64 words.
//
// Every result is checked twice: its value against GMP, and its whole
// storage (stored words, m_dataUsed, side text) against a model of the
// storage rules written here from the values alone: how many words each
// kind of result asks for, and the canonical used count of a value.

#include "numbers/BigInt.hpp"

#include <algorithm>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using Words = std::vector<uint32_t>;

struct Storage {
    Words words;
    int32_t used = 0;
    std::optional<std::string> text;

    bool operator==(const Storage&) const = default;
};

void PrintTo(const Storage& storage, std::ostream* os) {
    *os << "used " << storage.used << " text "
        << (storage.text ? "\"" + *storage.text + "\"" : std::string("null")) << " words";
    for (const uint32_t w : storage.words) {
        *os << ' ' << std::hex << w << std::dec;
    }
}

// --- the model ---

// Number of 32-bit words of |v| (0 for zero).
std::size_t WordCount(const mpz_class& v) {
    return v == 0 ? 0 : (mpz_sizeinbase(v.get_mpz_t(), 2) + 31) / 32;
}

// The canonical m_dataUsed of a value: non-negative values use their words
// (at least one); negative values use the words of -v-1 (at least one) plus
// one all-ones word.
int32_t CanonicalUsed(const mpz_class& v) {
    if (v >= 0) {
        return static_cast<int32_t>(std::max<std::size_t>(WordCount(v), 1));
    }
    const mpz_class complement = -v - 1;
    return static_cast<int32_t>(std::max<std::size_t>(WordCount(complement), 1) + 1);
}

// Fewest words that hold v in two's complement.
int32_t TwosComplementWords(const mpz_class& v) {
    const mpz_class m = v >= 0 ? mpz_class(v) : mpz_class(-v - 1);
    const std::size_t bits = m == 0 ? 0 : mpz_sizeinbase(m.get_mpz_t(), 2);
    return static_cast<int32_t>(bits / 32 + 1);
}

Words TwosComplement(const mpz_class& v, std::size_t count) {
    mpz_class u = v;
    if (u < 0) {
        mpz_class modulus;
        mpz_ui_pow_ui(modulus.get_mpz_t(), 2, 32 * count);
        u += modulus;
    }
    Words words(count, 0u);
    std::size_t written = 0;
    mpz_export(words.data(), &written, -1, sizeof(uint32_t), 0, 0, u.get_mpz_t());
    EXPECT_LE(written, count) << "model value does not fit its storage";
    return words;
}

Storage Model(const mpz_class& v, int32_t storedWords,
              std::optional<std::string> text = std::string("DigitsArray")) {
    return {TwosComplement(v, static_cast<std::size_t>(storedWords)), CanonicalUsed(v),
            std::move(text)};
}

// The fresh zero of the signed 64-bit constructor.
Storage FreshZero() {
    return {{0, 0, 0, 0}, 1, std::string("0")};
}

Storage Actual(const BigInt& value) {
    return {value.GetDigitsArray().m_data.ToVector(), value.GetDigitsArray().m_dataUsed,
            value.GetStringWrapper()};
}

// The value a storage denotes: its used words, sign-extended.
mpz_class ValueOf(const BigInt& value) {
    const DigitsArray& digits = value.GetDigitsArray();
    mpz_class result;
    mpz_import(result.get_mpz_t(), static_cast<std::size_t>(digits.m_dataUsed), -1,
               sizeof(uint32_t), 0, 0, digits.m_data.data());
    if (digits.IsNegative()) {
        mpz_class modulus;
        mpz_ui_pow_ui(modulus.get_mpz_t(), 2, 32 * static_cast<unsigned long>(digits.m_dataUsed));
        result -= modulus;
    }
    return result;
}

int32_t CountOf(const BigInt& value) {
    return value.GetDigitsArray().Count();
}
int32_t UsedOf(const BigInt& value) {
    return value.GetDigitsArray().m_dataUsed;
}

// Words of the magnitude storage that Abs gives: the operand's own for a
// non-negative value, the negation's (used + 2 words) otherwise.
int32_t MagnitudeCount(const BigInt& value, const mpz_class& v) {
    return v >= 0 ? CountOf(value) : UsedOf(value) + 2;
}
int32_t MagnitudeUsed(const BigInt& value, const mpz_class& v) {
    return v >= 0 ? UsedOf(value) : CanonicalUsed(-v);
}

// --- operands ---

class Operands {
public:
    explicit Operands(uint64_t seed) : m_random(seed) {}

    uint32_t Word() {
        switch (m_random() % 8) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        case 2:
            return 0x80000000u;
        case 3:
            return 0x7FFFFFFFu;
        case 4:
            return 1;
        default:
            return static_cast<uint32_t>(m_random());
        }
    }

    mpz_class Magnitude(std::size_t words) {
        Words w(words);
        for (uint32_t& x : w) {
            x = Word();
        }
        mpz_class v;
        mpz_import(v.get_mpz_t(), w.size(), -1, sizeof(uint32_t), 0, 0, w.data());
        return v;
    }

    std::size_t Size(std::size_t maxWords = 64) {
        // Mostly short operands, with the long ones well represented.
        return m_random() % 3 == 0 ? 1 + m_random() % maxWords : 1 + m_random() % 4;
    }

    // A value with its BigInt, made in one of several ways so that the
    // operands' storage sizes vary as they do in use.
    std::pair<BigInt, mpz_class> Next(bool allowNegative = true, std::size_t maxWords = 64) {
        return Made(Magnitude(Size(maxWords)), allowNegative);
    }

    // A long operand of minWords to maxWords words, made as Next makes them.
    std::pair<BigInt, mpz_class> NextLong(std::size_t minWords, std::size_t maxWords) {
        return Made(Magnitude(minWords + m_random() % (maxWords - minWords + 1)), true);
    }

    std::pair<BigInt, mpz_class> Made(mpz_class v, bool allowNegative) {
        std::vector<uint8_t> bytes;
        if (v != 0) {
            bytes.resize((mpz_sizeinbase(v.get_mpz_t(), 2) + 7) / 8);
            std::size_t written = 0;
            mpz_export(bytes.data(), &written, 1, 1, 0, 0, v.get_mpz_t());
            bytes.resize(written);
        }
        BigInt b = BigInt(bytes);
        switch (m_random() % 4) {
        case 0:
            break;
        case 1:
            b = BigInt(v.get_str(10));
            break;
        case 2:
            b = b + BigInt(0);
            break;
        default:
            b = b * BigInt(1);
            break;
        }
        if (allowNegative && m_random() % 2 == 0) {
            v = -v;
            b = m_random() % 2 == 0 ? -b : BigInt(0) - b;
        }
        return {b, v};
    }

    int Below(int n) { return static_cast<int>(m_random() % static_cast<uint64_t>(n)); }

private:
    std::mt19937_64 m_random;
};

constexpr int Rounds = 1500;

#define EXPECT_STORAGE(actual, expected, context)                                                  \
    do {                                                                                           \
        const Storage a_ = Actual(actual);                                                         \
        const Storage e_ = (expected);                                                             \
        EXPECT_EQ(a_, e_) << context;                                                              \
        if (a_ != e_) {                                                                            \
            return;                                                                                \
        }                                                                                          \
    } while (0)

std::string Context(const char* op, const mpz_class& a, const mpz_class& b) {
    return std::string(op) + " of " + a.get_str(16) + " and " + b.get_str(16);
}

TEST(BigIntDifferentialTest, OperandsDenoteTheirValues) {
    Operands operands(1);
    for (int i = 0; i < Rounds; ++i) {
        const auto [b, v] = operands.Next();
        ASSERT_EQ(ValueOf(b), v);
        ASSERT_EQ(UsedOf(b), CanonicalUsed(v)) << v.get_str(16);
    }
}

TEST(BigIntDifferentialTest, AddSubtractNegate) {
    Operands operands(2);
    for (int i = 0; i < Rounds; ++i) {
        const auto [a, va] = operands.Next();
        const auto [b, vb] = operands.Next();
        const int32_t sumWords = std::max(UsedOf(a), UsedOf(b)) + 2;
        EXPECT_STORAGE(a + b, Model(va + vb, sumWords), Context("+", va, vb));
        EXPECT_STORAGE(a - b, Model(va - vb, sumWords), Context("-", va, vb));
        EXPECT_STORAGE(BigInt::Increment(a), Model(va + 1, UsedOf(a) + 2), Context("++", va, 1));
        EXPECT_STORAGE(BigInt::Decrement(a), Model(va - 1, UsedOf(a) + 2), Context("--", va, 1));
        EXPECT_STORAGE(-a, va == 0 ? FreshZero() : Model(-va, UsedOf(a) + 2),
                       Context("negate", va, 0));
        const BigInt abs = BigInt::Abs(a);
        if (va >= 0) {
            EXPECT_TRUE(abs.SameObject(a));
        } else {
            EXPECT_STORAGE(abs, Model(-va, UsedOf(a) + 2), Context("abs", va, 0));
        }
    }
}

// The storage of a product as the Multiply test models it.
Storage ModelProduct(const BigInt& a, const mpz_class& va, const BigInt& b, const mpz_class& vb) {
    const mpz_class product = va * vb;
    if ((va < 0) != (vb < 0)) {
        return product == 0 ? FreshZero() : Model(product, CanonicalUsed(-product) + 2);
    }
    return Model(product, MagnitudeUsed(a, va) + MagnitudeUsed(b, vb) + 1);
}

TEST(BigIntDifferentialTest, Multiply) {
    Operands operands(3);
    for (int i = 0; i < Rounds; ++i) {
        const auto [a, va] = operands.Next();
        const auto [b, vb] = operands.Next();
        EXPECT_STORAGE(a * b, ModelProduct(a, va, b, vb), Context("*", va, vb));
    }
}

// Storage of the quotient and remainder of magnitudes |a| / |b| (|a| >= |b|).
struct DivisionModel {
    Storage quotient;
    Storage remainder;
};

DivisionModel ModelDivision(const BigInt& a, const mpz_class& va, const mpz_class& vb) {
    const mpz_class ma = abs(va);
    const mpz_class mb = abs(vb);
    const mpz_class q = ma / mb;
    const mpz_class r = ma % mb;
    const int32_t dividendCount = MagnitudeCount(a, va);
    if (WordCount(mb) == 1) {
        const int32_t used = CanonicalUsed(ma);
        const mpz_class top = ma >> (32 * (used - 1));
        const int32_t quotientWords = used - 1 + (top >= mb ? 1 : 0);
        return {Model(q, quotientWords + 2), Model(r, dividendCount + 1)};
    }
    return {Model(q, dividendCount + 2), Model(r, CanonicalUsed(r) + 1)};
}

TEST(BigIntDifferentialTest, DivideAndModulus) {
    Operands operands(4);
    for (int i = 0; i < 2 * Rounds; ++i) {
        auto [a, va] = operands.Next();
        auto [b, vb] = operands.Next();
        if (vb == 0) {
            continue;
        }
        if (operands.Below(4) == 0) {
            // Divisor close to the dividend: quotients of one word and
            // remainders near the divisor exercise the estimate's corrections.
            mpz_class half;
            mpz_fdiv_q_2exp(half.get_mpz_t(), vb.get_mpz_t(), 1);
            a = a * b + (b >> 1);
            va = va * vb + half;
            ASSERT_EQ(ValueOf(a), va);
        }
        const mpz_class q = va / vb; // GMP's C++ division truncates, as ours does
        const mpz_class r = va % vb;
        const BigInt quotient = a / b;
        const BigInt remainder = a % b;
        ASSERT_EQ(ValueOf(quotient), q) << Context("/", va, vb);
        ASSERT_EQ(ValueOf(remainder), r) << Context("%", va, vb);
        const bool smaller = abs(va) < abs(vb);
        if (smaller) {
            EXPECT_STORAGE(quotient, FreshZero(), Context("/", va, vb));
            if (va >= 0) {
                EXPECT_TRUE(remainder.SameObject(a));
            } else {
                EXPECT_STORAGE(remainder, Model(va, CanonicalUsed(-va) + 2), Context("%", va, vb));
            }
            continue;
        }
        const DivisionModel model = ModelDivision(a, va, vb);
        const bool negativeQuotient = (va < 0) != (vb < 0);
        EXPECT_STORAGE(quotient,
                       negativeQuotient ? Model(q, CanonicalUsed(-q) + 2) : model.quotient,
                       Context("/", va, vb));
        Storage expectedRemainder = model.remainder;
        if (va < 0) {
            expectedRemainder = r == 0 ? FreshZero() : Model(r, CanonicalUsed(-r) + 2);
        }
        EXPECT_STORAGE(remainder, expectedRemainder, Context("%", va, vb));

        if (va >= 0 && vb > 0) {
            BigInt q4;
            BigInt r4;
            BigInt::Divide(a, b, q4, r4);
            EXPECT_STORAGE(q4, model.quotient, Context("Divide", va, vb));
            EXPECT_STORAGE(r4, model.remainder, Context("Divide", va, vb));
        }
    }
}

// A magnitude of exactly `words` words (its top word is not zero).
mpz_class ExactMagnitude(Operands& operands, int32_t words) {
    const mpz_class low = operands.Magnitude(static_cast<std::size_t>(words - 1));
    const mpz_class top = 1 + operands.Below(0x7FFFFFFF);
    return (top << (32 * (words - 1))) + low;
}

// Results whose storage lies on either side of the words a value holds
// inside its own object (WordVector::InlineCapacity): sums, differences,
// products and quotients of operands sized so that the result's storage
// ends just below, at and just above it. Values kept after their operands
// are gone must keep their words.
TEST(BigIntDifferentialTest, StorageAroundTheInlineCapacity) {
    const auto inlineWords = static_cast<int32_t>(WordVector::InlineCapacity);
    Operands operands(11);
    std::vector<std::pair<BigInt, mpz_class>> kept;
    for (int32_t target = inlineWords - 3; target <= inlineWords + 3; ++target) {
        for (int round = 0; round < 20; ++round) {
            // Sums and differences get two words above the wider operand.
            const auto [a, va] = operands.Made(ExactMagnitude(operands, target - 2), true);
            const auto [b, vb] =
                operands.Made(ExactMagnitude(operands, 1 + operands.Below(target - 2)), true);
            const int32_t sumWords = std::max(UsedOf(a), UsedOf(b)) + 2;
            EXPECT_STORAGE(a + b, Model(va + vb, sumWords), Context("+", va, vb));
            EXPECT_STORAGE(a - b, Model(va - vb, sumWords), Context("-", va, vb));

            // Products of magnitudes get their used words plus one.
            const int32_t half = (target - 1) / 2;
            const auto [c, vc] = operands.Made(ExactMagnitude(operands, half), false);
            const auto [d, vd] = operands.Made(ExactMagnitude(operands, target - 1 - half), false);
            const BigInt product = c * d;
            EXPECT_STORAGE(product, Model(vc * vd, UsedOf(c) + UsedOf(d) + 1),
                           Context("*", vc, vd));

            // Long quotients get the dividend's storage plus two.
            const DivisionModel model = ModelDivision(product, vc * vd, vd);
            EXPECT_STORAGE(product / d, model.quotient, Context("/", vc * vd, vd));
            EXPECT_STORAGE(product % c, ModelDivision(product, vc * vd, vc).remainder,
                           Context("%", vc * vd, vc));
            kept.emplace_back(a + b, va + vb);
            kept.emplace_back(product, vc * vd);
        }
    }
    for (const auto& [value, expected] : kept) {
        ASSERT_EQ(ValueOf(value), expected);
    }
}

// Every pair of short operand lengths, odd and even word counts alike (a
// product of a few words is computed by the lengths of its operands), with
// all-ones magnitudes, whose products carry through every word, and random
// ones of either sign.
TEST(BigIntDifferentialTest, ProductsOfEveryShortLength) {
    Operands operands(17);
    for (int32_t na = 1; na <= 10; ++na) {
        for (int32_t nb = 1; nb <= 10; ++nb) {
            for (int round = 0; round < 6; ++round) {
                const bool allOnes = round == 0;
                const mpz_class ma =
                    allOnes ? (mpz_class(1) << (32 * na)) - 1 : ExactMagnitude(operands, na);
                const mpz_class mb =
                    allOnes ? (mpz_class(1) << (32 * nb)) - 1 : ExactMagnitude(operands, nb);
                const auto [a, va] = operands.Made(ma, !allOnes);
                const auto [b, vb] = operands.Made(mb, !allOnes);
                EXPECT_STORAGE(a * b, ModelProduct(a, va, b, vb), Context("*", va, vb));
            }
        }
    }
}

// Long divisions whose first quotient estimate is one too large even after
// its correction, so the divisor must be added back (words low first).
TEST(BigIntDifferentialTest, DivisionsThatAddTheDivisorBack) {
    struct Case {
        Words dividend;
        Words divisor;
    };
    const std::vector<Case> cases = {
        {{3, 0, 0x80000000u, 0x7FFFFFFFu}, {1, 0, 0x80000000u}},
        {{0, 0, 0x80000000u, 0x7FFFFFFEu}, {0, 0xFFFFFFFFu, 0x80000000u}},
        {{0, 0, 0x80000000u, 0x7FFFFFFFu}, {1, 0, 0x80000000u}},
        {{0, 0xFFFE, 0, 0x8000}, {0xFFFF, 0x8000}},
        {{0, 0, 0x8000u, 0x7FFFu}, {1, 0, 0x8000u}},
        // The same shapes over pairs of words.
        {{3, 0, 0, 0, 0, 0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}, {1, 0, 0, 0, 0, 0x80000000u}},
        {{0, 0, 0, 0, 0, 0x80000000u, 0xFFFFFFFEu, 0x7FFFFFFFu},
         {0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0x80000000u}},
    };
    for (const Case& c : cases) {
        mpz_class u;
        mpz_class v;
        mpz_import(u.get_mpz_t(), c.dividend.size(), -1, 4, 0, 0, c.dividend.data());
        mpz_import(v.get_mpz_t(), c.divisor.size(), -1, 4, 0, 0, c.divisor.data());
        const BigInt a(u.get_str(10));
        const BigInt b(v.get_str(10));
        EXPECT_EQ(ValueOf(a / b), u / v) << Context("/", u, v);
        EXPECT_EQ(ValueOf(a % b), u % v) << Context("%", u, v);
    }
}

TEST(BigIntDifferentialTest, Comparisons) {
    Operands operands(5);
    for (int i = 0; i < 2 * Rounds; ++i) {
        auto [a, va] = operands.Next();
        auto [b, vb] = operands.Next();
        if (operands.Below(4) == 0) {
            b = BigInt(va.get_str(10)); // equal values from different storage
            vb = va;
        }
        const int expected = cmp(va, vb) > 0 ? 1 : (cmp(va, vb) < 0 ? -1 : 0);
        const std::string context = Context("compare", va, vb);
        EXPECT_EQ(BigInt::Compare(a, b), expected) << context;
        EXPECT_EQ(a.CompareTo(b), expected) << context;
        EXPECT_EQ(a < b, expected < 0) << context;
        EXPECT_EQ(a > b, expected > 0) << context;
        EXPECT_EQ(a <= b, expected <= 0) << context;
        EXPECT_EQ(a >= b, expected >= 0) << context;
        EXPECT_EQ(a == b, expected == 0) << context;
        EXPECT_EQ(a != b, expected != 0) << context;
        EXPECT_EQ(a.Equals(b), expected == 0) << context;
        if (expected == 0) {
            EXPECT_EQ(a.GetHashCode(), b.GetHashCode()) << context;
        }
    }
}

TEST(BigIntDifferentialTest, BitwiseOperators) {
    Operands operands(6);
    for (int i = 0; i < Rounds; ++i) {
        // Negative operands are included: the words above the used ones
        // carry the sign, so the results are two's complement ones.
        const auto [a, va] = operands.Next();
        const auto [b, vb] = operands.Next();
        const int32_t words = std::max(UsedOf(a), UsedOf(b)) + 1;
        EXPECT_STORAGE(a & b, Model(va & vb, words), Context("&", va, vb));
        EXPECT_STORAGE(a | b, Model(va | vb, words), Context("|", va, vb));
        EXPECT_STORAGE(a ^ b, Model(va ^ vb, words), Context("^", va, vb));
        EXPECT_STORAGE(~a, Model(-va - 1, CountOf(a) + 1), Context("~", va, 0));
    }
}

// The left shift of a non-negative storage done step by step: the copied
// storage (one word longer) is shifted whole, at most 32 bits a step, and a
// word is appended for the bits a step carries out of the top; a top word
// whose high bit ends up set gets a zero word above it.
std::size_t StepwiseLeftShiftWords(const BigInt& value, int n) {
    Words words = value.GetDigitsArray().m_data.ToVector();
    words.push_back(0);
    for (int count = n, amount = 32; count > 0; count -= amount) {
        amount = std::min(count, 32);
        uint64_t carry = 0;
        for (uint32_t& w : words) {
            const uint64_t shifted = (static_cast<uint64_t>(w) << amount) | carry;
            w = static_cast<uint32_t>(shifted);
            carry = shifted >> 32;
        }
        if (carry != 0) {
            words.push_back(static_cast<uint32_t>(carry));
        }
    }
    if ((words.back() & 0x80000000u) != 0) {
        words.push_back(0);
    }
    return words.size();
}

TEST(BigIntDifferentialTest, Shifts) {
    Operands operands(7);
    for (int i = 0; i < Rounds; ++i) {
        const auto [a, va] = operands.Next();
        const int n = operands.Below(4) == 0 ? operands.Below(8) : operands.Below(300);
        const int32_t copyWords = CountOf(a) + 1;
        const mpz_class left = va << n;
        mpz_class right;
        mpz_fdiv_q_2exp(right.get_mpz_t(), va.get_mpz_t(), static_cast<mp_bitcnt_t>(n));
        EXPECT_STORAGE(a << n, Model(left, std::max(copyWords, TwosComplementWords(left))),
                       Context("<<", va, n));
        EXPECT_STORAGE(a >> n, Model(right, copyWords), Context(">>", va, n));
        if (va >= 0) {
            EXPECT_EQ((a << n).GetDigitsArray().m_data.size(), StepwiseLeftShiftWords(a, n))
                << Context("<<", va, n);
        }
    }
}

// The storage that parsing leaves, from the rule that the last step adds
// the leading digit's term to the value of the lower digits.
Storage ModelParse(const std::string& text, int radix) {
    const bool negative = text[0] == '-';
    const std::string digits = text.substr(negative ? 1 : 0);
    if (digits.empty()) {
        return {{0, 0, 0, 0}, 1, text};
    }
    const mpz_class total(digits, radix);
    const mpz_class low = digits.size() > 1 ? mpz_class(digits.substr(1), radix) : mpz_class(0);
    mpz_class lead;
    mpz_ui_pow_ui(lead.get_mpz_t(), static_cast<unsigned long>(radix), digits.size() - 1);
    lead *= mpz_class(digits.substr(0, 1), radix);
    if (!negative) {
        return Model(total, std::max(CanonicalUsed(low), CanonicalUsed(lead)) + 2, text);
    }
    if (total == 0) {
        return {{0, 0, 0, 0}, 1, text};
    }
    return Model(-total, CanonicalUsed(total) + 2, text);
}

TEST(BigIntDifferentialTest, TextInEveryRadix) {
    Operands operands(8);
    for (int i = 0; i < 400; ++i) {
        const auto [a, va] = operands.Next();
        for (int radix = 2; radix <= 36; ++radix) {
            const std::string expected =
                radix == 10 ? va.get_str(10) : mpz_class(abs(va)).get_str(radix);
            const std::string text = a.ToString(radix);
            ASSERT_EQ(text, expected) << "radix " << radix;

            // Upper-case the digits (as the parser keeps them) and sometimes
            // add leading zeros, a sign and blanks around.
            std::string digits = mpz_class(abs(va)).get_str(-radix);
            if (operands.Below(4) == 0) {
                digits = std::string(static_cast<std::size_t>(1 + operands.Below(3)), '0') + digits;
            }
            const bool negative = va < 0 || (va == 0 && operands.Below(4) == 0);
            const std::string trimmed = (negative ? "-" : "") + digits;
            const std::string written = operands.Below(2) == 0 ? trimmed : " \t" + trimmed + "  ";
            std::string lower = written;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const BigInt parsed(lower, radix);
            EXPECT_STORAGE(parsed, ModelParse(trimmed, radix), "parse " + written);
        }
    }
}

// Parsing as the digit-by-digit sum with BigInt's own operators (each of
// which the tests above check): the chunked parser must leave the same
// storage.
TEST(BigIntDifferentialTest, ParsingMatchesTheDigitByDigitSum) {
    Operands operands(10);
    for (int i = 0; i < 300; ++i) {
        const int radix = 2 + operands.Below(35);
        std::string text = operands.Below(3) == 0 ? "-" : "";
        const int length = operands.Below(5) == 0 ? 0 : 1 + operands.Below(40);
        for (int k = 0; k < length; ++k) {
            text.push_back("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[operands.Below(radix)]);
        }
        if (text.empty()) {
            continue;
        }
        BigInt multiplier = 1;
        BigInt sum;
        const std::size_t stop = text[0] == '-' ? 1 : 0;
        for (std::size_t k = text.size(); k-- > stop;) {
            const char c = text[k];
            const int digit = c <= '9' ? c - '0' : c - 'A' + 10;
            sum = sum + multiplier * BigInt(digit);
            multiplier = multiplier * BigInt(radix);
        }
        if (text[0] == '-') {
            sum = -sum;
        }
        const BigInt parsed(text, radix);
        EXPECT_EQ(parsed.GetDigitsArray().m_data, sum.GetDigitsArray().m_data) << text;
        EXPECT_EQ(parsed.GetDigitsArray().m_dataUsed, sum.GetDigitsArray().m_dataUsed) << text;
    }
}

TEST(BigIntDifferentialTest, DecimalTextAroundPowersOfTen) {
    // Chunk boundaries of the decimal conversion: 10^k - 1, 10^k, 10^k + 1.
    for (unsigned long k = 0; k <= 200; ++k) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, k);
        for (const mpz_class& v : {mpz_class(power - 1), power, mpz_class(power + 1)}) {
            ASSERT_EQ(BigInt(v.get_str(10)).ToString(), v.get_str(10));
        }
    }
}

TEST(BigIntDifferentialTest, DecimalTextOfLongValues) {
    Operands operands(9);
    for (int i = 0; i < 200; ++i) {
        const mpz_class v = operands.Magnitude(64 + static_cast<std::size_t>(operands.Below(64)));
        const BigInt b(v.get_str(10));
        ASSERT_EQ(b.ToString(), v.get_str(10));
        ASSERT_EQ((-b).ToString(), mpz_class(-v).get_str(10));
        ASSERT_EQ(b.ToHexString(), v.get_str(-16));
    }
}

// Operands long enough for the splitting algorithms (Karatsuba products,
// recursive division, conversions split at powers of ten): the values and
// the stored words must be those of the short algorithms' rules.
TEST(BigIntDifferentialTest, LongOperands) {
    Operands operands(11);
    for (int i = 0; i < 40; ++i) {
        const auto [a, va] = operands.NextLong(40, 1400);
        const auto [b, vb] = operands.NextLong(40, 1400);
        const mpz_class product = va * vb;
        const BigInt ab = a * b;
        if ((va < 0) != (vb < 0)) {
            EXPECT_STORAGE(ab, Model(product, CanonicalUsed(-product) + 2), Context("*", va, vb));
        } else {
            EXPECT_STORAGE(ab, Model(product, MagnitudeUsed(a, va) + MagnitudeUsed(b, vb) + 1),
                           Context("*", va, vb));
        }

        // A dividend of the product plus a remainder: long quotients and
        // long divisors both, and the largest remainder below the divisor.
        const auto [c, vc] = operands.NextLong(1, 1400);
        const mpz_class rest = operands.Below(2) == 0 ? mpz_class(abs(vb) - 1) : mpz_class(abs(vc));
        const mpz_class dividend = abs(va) * abs(vb) + (rest < abs(vb) ? rest : mpz_class(0));
        const BigInt u(dividend.get_str(10));
        const BigInt v = BigInt::Abs(b);
        const DivisionModel model = ModelDivision(u, dividend, abs(vb));
        BigInt q;
        BigInt r;
        BigInt::Divide(u, v, q, r);
        EXPECT_STORAGE(q, model.quotient, Context("Divide", dividend, vb));
        EXPECT_STORAGE(r, model.remainder, Context("Divide", dividend, vb));
        EXPECT_STORAGE(u / b,
                       vb < 0 ? Model(-(dividend / abs(vb)), CanonicalUsed(dividend / abs(vb)) + 2)
                              : model.quotient,
                       Context("/", dividend, vb));

        ASSERT_EQ(a.ToString(), va.get_str(10));
        ASSERT_EQ(ab.ToString(), product.get_str(10));
        const std::string text = product.get_str(10);
        EXPECT_STORAGE(BigInt(text), ModelParse(text, 10), "parse of " + text.substr(0, 40));
    }
}

// Divisions of long values made of all-ones and zero runs, where the
// recursive division's estimates are largest and need their corrections.
TEST(BigIntDifferentialTest, LongDivisionsAtTheEstimateLimits) {
    const auto ones = [](unsigned long bits) {
        mpz_class v;
        mpz_ui_pow_ui(v.get_mpz_t(), 2, bits);
        return mpz_class(v - 1);
    };
    std::vector<std::pair<mpz_class, mpz_class>> cases;
    for (const unsigned long divisorBits : {2560ul, 2600ul, 4096ul, 6000ul}) {
        const mpz_class b = ones(divisorBits);
        const mpz_class high = b << 2048;
        cases.emplace_back(b * ones(divisorBits) + b - 1, b);
        cases.emplace_back(high * ones(3000) + high - 1, high);
        cases.emplace_back((high + 1) * ones(5000), high + 1);
        cases.emplace_back(ones(3 * divisorBits), (mpz_class(1) << (divisorBits - 1)) + 1);
    }
    for (const auto& [dividend, divisor] : cases) {
        const BigInt u(dividend.get_str(10));
        const BigInt v(divisor.get_str(10));
        const DivisionModel model = ModelDivision(u, dividend, divisor);
        BigInt q;
        BigInt r;
        BigInt::Divide(u, v, q, r);
        EXPECT_STORAGE(q, model.quotient, Context("Divide", dividend, divisor));
        EXPECT_STORAGE(r, model.remainder, Context("Divide", dividend, divisor));
    }
}

// Parsing and decimal text across the lengths where the conversions split,
// in the radixes whose chunks differ.
TEST(BigIntDifferentialTest, LongTextInSeveralRadixes) {
    Operands operands(12);
    for (const int radix : {2, 7, 10, 16, 36}) {
        for (const std::size_t length : {399u, 400u, 401u, 1000u, 4097u, 10000u}) {
            std::string digits;
            for (std::size_t k = 0; k < length; ++k) {
                digits.push_back("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[operands.Below(radix)]);
            }
            digits[0] = '1';
            for (const std::string& text : {digits, "-" + digits}) {
                const BigInt parsed(text, radix);
                EXPECT_STORAGE(parsed, ModelParse(text, radix), "parse of length " << length);
                const mpz_class v(text, radix);
                ASSERT_EQ(parsed.ToString(), v.get_str(10)) << "radix " << radix;
            }
        }
    }
}

// Decimal conversions keep the powers of ten they split at between calls
// (the longest are dropped again): long and short conversions in turn,
// past the longest kept power and back, must all stay exact.
TEST(BigIntDifferentialTest, DecimalConversionsOfLengthsInTurn) {
    Operands operands(13);
    for (const std::size_t length : {90000u, 401u, 20000u, 9999u, 90000u, 450u, 39000u}) {
        std::string digits(length, '0');
        for (char& digit : digits) {
            digit = static_cast<char>('0' + operands.Below(10));
        }
        digits[0] = '9';
        const BigInt parsed(digits);
        const mpz_class v(digits, 10);
        ASSERT_EQ(ValueOf(parsed), v) << "parse of length " << length;
        ASSERT_EQ(parsed.ToString(), digits) << "text of length " << length;
    }
}

} // namespace
} // namespace tessivane
