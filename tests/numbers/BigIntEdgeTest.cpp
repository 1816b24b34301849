// Edge cases of BigInt: storage of small results, signs of division,
// text in and out, bytes, shifts and the absent value.

#include "base/ArgumentNullException.hpp"
#include "base/ArgumentOutOfRangeException.hpp"
#include "base/DivideByZeroException.hpp"
#include "base/IndexOutOfRangeException.hpp"
#include "base/InvalidCastException.hpp"
#include "base/OverflowException.hpp"
#include "numbers/BigInt.hpp"
#include "numbers/BigIntExtension.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using Words = std::vector<uint32_t>;

// The exact internal state expected of a BigInt, not just its numeric value. Words run from least
// to most significant, in two's complement: 1 << 100 puts 16 into words[3], because 100 = 3 * 32 +
// 4.
struct Storage {
    Words words;
    // Number of words in use, which can be less than words.size(). A small negative value counts
    // one sign word as well, so -5 uses 2 words where 5 uses 1.
    int32_t used;
    // The side text kept next to the digits. It need not spell the value: in the cases below
    // signed 5 carries "0", signed -5 carries "-1" and computed results carry "DigitsArray". An
    // empty optional means there is no text at all, which differs from an empty string.
    std::optional<std::string> text;
};

// Compares the whole vector, so the number of spare words past m_dataUsed is part of the
// expectation. Two BigInts that are equal as numbers can still fail here.
void ExpectStorage(const BigInt& value, const Storage& expected) {
    EXPECT_EQ(value.GetDigitsArray().m_data, expected.words);
    EXPECT_EQ(value.GetDigitsArray().m_dataUsed, expected.used);
    EXPECT_EQ(value.GetStringWrapper(), expected.text);
}

// Runs the action and turns the outcome into a string that EXPECT_EQ can compare. Only Error and
// types derived from it are caught; another exception type leaves this function and fails the test
// by itself.
template <typename Error>
std::string ParamNameOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.ParamName();
    }
    // Reached only when the action threw nothing. The marker matches none of the argument names
    // the tests expect, so a missing exception shows up as a readable mismatch.
    return "<no error>";
}

constexpr uint32_t F = 0xFFFFFFFFu;

TEST(BigIntStorageTest, SmallResultsAreStoredAsTheRulesSay) {
    struct Case {
        const char* name;
        std::function<BigInt()> make;
        Storage expected;
    };
    // Cases with equal values but different routes are deliberate, since the spare words and the
    // text depend on the route. Compare -1 from 0 - 1, {F, F, F}, with unsigned max, {F, F, 0, 0}:
    // both use 2 words with the same content, and only the words past m_dataUsed tell them apart.
    // Changing how much an operation allocates therefore breaks this table even if the arithmetic
    // stays right.
    const std::vector<Case> cases = {
        {"zero", [] { return BigInt(); }, {{0, 0}, 1, "0"}},
        {"3 - 5", [] { return BigInt(3) - BigInt(5); }, {{0xFFFFFFFEu, F, F}, 2, "DigitsArray"}},
        {"-1 from 0 - 1", [] { return BigInt(0) - 1; }, {{F, F, F}, 2, "DigitsArray"}},
        {"signed -5", [] { return BigInt(int64_t{-5}); }, {{0xFFFFFFFBu, F, F, F}, 2, "-1"}},
        {"signed 5", [] { return BigInt(int64_t{5}); }, {{5, 0, 0, 0}, 1, "0"}},
        {"unsigned max", [] { return BigInt(~uint64_t{0}); }, {{F, F, 0, 0}, 2, "0"}},
        {"int min",
         [] { return BigInt(int32_t{-2147483647 - 1}); },
         {{0x80000000u, F, F, F}, 2, "-1"}},
        {"2 * 3", [] { return BigInt(2) * BigInt(3); }, {{6, 0, 0}, 1, "DigitsArray"}},
        {"-2 * 3", [] { return BigInt(-2) * BigInt(3); }, {{0xFFFFFFFAu, F, F}, 2, "DigitsArray"}},
        {"0 * -5 is a fresh zero", [] { return BigInt(0) * BigInt(-5); }, {{0, 0, 0, 0}, 1, "0"}},
        {"-(5)", [] { return -BigInt(5); }, {{0xFFFFFFFBu, F, F}, 2, "DigitsArray"}},
        {"-(0)", [] { return -BigInt(); }, {{0, 0, 0, 0}, 1, "0"}},
        {"5 / 7", [] { return BigInt(5) / BigInt(7); }, {{0, 0, 0, 0}, 1, "0"}},
        {"7 / 2", [] { return BigInt(7) / BigInt(2); }, {{3, 0, 0}, 1, "DigitsArray"}},
        {"7 % 2", [] { return BigInt(7) % BigInt(2); }, {{1, 0, 0, 0, 0}, 1, "DigitsArray"}},
        {"-6 % 3 is a fresh zero", [] { return BigInt(-6) % BigInt(3); }, {{0, 0, 0, 0}, 1, "0"}},
        {"5 & 3", [] { return BigInt(5) & BigInt(3); }, {{1, 0}, 1, "DigitsArray"}},
        {"~5", [] { return ~BigInt(5); }, {{0xFFFFFFFAu, F, F, F, F}, 2, "DigitsArray"}},
        {"1 << 100", [] { return BigInt(1) << 100; }, {{0, 0, 0, 16, 0}, 4, "DigitsArray"}},
        {"parse ff", [] { return BigInt(" ff ", 16); }, {{255, 0, 0}, 1, "FF"}},
        {"parse -", [] { return BigInt("-"); }, {{0, 0, 0, 0}, 1, "-"}},
        {"parse -12", [] { return BigInt("-12"); }, {{0xFFFFFFF4u, F, F}, 2, "-12"}},
        {"parse empty", [] { return BigInt(""); }, {{0, 0, 0}, 1, "0"}},
        {"bytes 01..05",
         [] {
             // Bytes are read most significant first: 01 02 03 04 05 is 0x0102030405, so word 0
             // holds 0x02030405 and word 1 holds 1.
             return BigInt(std::vector<uint8_t>{1, 2, 3, 4, 5});
         },
         {{0x02030405u, 1, 0, 0}, 2, std::nullopt}},
    };
    for (const Case& c : cases) {
        // The cases share one assertion helper, so the trace name is what identifies the failing
        // row.
        SCOPED_TRACE(c.name);
        ExpectStorage(c.make(), c.expected);
    }
}

// The remainder takes the sign of the dividend, which keeps a = quotient * b + remainder. For -7
// by 2 that is -3 * 2 + -1 = -7; rounding down would give -4 and 1 instead.
TEST(BigIntArithmeticTest, DivisionTruncatesTowardZero) {
    struct Case {
        int64_t a, b, quotient, remainder;
    };
    const std::vector<Case> cases = {
        {7, -2, -3, 1}, {-7, 2, -3, -1}, {-3, 5, 0, -3}, {3, -5, 0, 3}, {5, 7, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " by " + std::to_string(c.b));
        EXPECT_EQ((BigInt(c.a) / BigInt(c.b)).ToString(), std::to_string(c.quotient));
        EXPECT_EQ((BigInt(c.a) % BigInt(c.b)).ToString(), std::to_string(c.remainder));
    }
}

// SameObject looks at identity, not value. When nothing has to be computed, as in 5 % 7 or Abs(5),
// the operand itself comes back; Abs(-5) needs a new value and so must not share with its operand.
TEST(BigIntArithmeticTest, RemainderOfASmallerNonNegativeDividendIsTheDividendItself) {
    const BigInt five = 5;
    EXPECT_TRUE((five % BigInt(7)).SameObject(five));
    EXPECT_TRUE(BigInt::Abs(five).SameObject(five));
    const BigInt minusFive = -5;
    EXPECT_FALSE(BigInt::Abs(minusFive).SameObject(minusFive));
}

TEST(BigIntComparisonTest, NegativeValuesOrderByMagnitudeReversed) {
    const BigInt minusOne = -1;
    // This is -(2^40), whose magnitude needs two words while that of -1 needs one. A comparison
    // that went by word count or magnitude without reversing it for negatives would put these two
    // the wrong way round.
    const BigInt minusBig = -(BigInt(1) << 40);
    EXPECT_FALSE(minusOne < minusBig);
    EXPECT_TRUE(minusBig < minusOne);
    EXPECT_TRUE(minusOne > minusBig);
    EXPECT_EQ(BigInt::Compare(minusBig, minusOne), -1);
    EXPECT_EQ(BigInt::Compare(minusOne, minusOne), 0);
}

TEST(BigIntTextTest, ToStringAndHexCases) {
    struct Case {
        BigInt value;
        int32_t radix;
        std::string text;
    };
    // Only radix 10 writes the sign here: -255 gives "-255" in radix 10 but "ff" in radix 16, and
    // -7 gives "111" in radix 2. Digits above 9 are lower-case letters.
    const std::vector<Case> cases = {
        {BigInt(-255), 16, "ff"}, {BigInt(-255), 10, "-255"}, {BigInt(5), 2, "101"},
        {BigInt(0), 36, "0"},     {BigInt(35), 36, "z"},      {BigInt(-7), 2, "111"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(c.radix), c.text);
    }
    EXPECT_EQ((BigInt(1) << 32).ToHexString(), "100000000");
    // ToHexString writes the two's complement words in upper case instead of sign and magnitude.
    // -1 uses two words, so it gives 2 * 8 = 16 F digits.
    EXPECT_EQ(BigInt(-1).ToHexString(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(BigInt(0xABCu).ToHexString(), "ABC");
}

TEST(BigIntTextTest, ParsingFailuresNameTheirArgument) {
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { BigInt("12a"); }), "digits");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { BigInt("+5"); }), "digits");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { BigInt("1 2"); }), "digits");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { BigInt("g", 16); }), "digits");
    // Blank text fails with a different exception type from a bad digit, while completely empty
    // text is accepted as zero in the storage table above.
    EXPECT_THROW(BigInt("   "), IndexOutOfRangeException);
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { (void)BigInt(5).ToString(37); }),
              "radix");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([] { (void)BigInt(5).ToString(1); }),
              "radix");
    EXPECT_EQ(BigInt("-").ToString(), "0");
    // The digit z stands for 35, so the value is 35 * 100 + 35 = 3535.
    EXPECT_EQ(BigInt("zz", 100).ToString(), "3535"); // the radix itself is not checked
    EXPECT_EQ(BigInt::FromText(std::nullopt).GetStringWrapper(), std::optional<std::string>("0"));
}

TEST(BigIntBytesTest, RangeErrorsNameTheirArgument) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    // The null check comes before the range checks: offset 0 and length 0 do not excuse a null
    // array.
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([] { BigInt::FromBytes(nullptr, 0, 0); }),
              "array");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([&] { BigInt(bytes, 6, 0); }), "offset");
    // A length greater than the whole array is reported under "offset". In the next case the
    // length 3 fits the array but runs past its end from offset 3 (3 + 3 > 5), and that is
    // reported under "length".
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([&] { BigInt(bytes, 0, 6); }), "offset");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([&] { BigInt(bytes, 3, 3); }), "length");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([&] { BigInt(bytes, -1, 2); }), "offset");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>([&] { BigInt(bytes, 0, -1); }), "length");
    EXPECT_EQ(BigInt(bytes, 1, 3).ToHexString(), "20304");
    // With two arguments the number is a length counted from the start, not an offset: the first
    // two bytes, 01 02, give 0x102.
    EXPECT_EQ(BigInt(bytes, 2).ToHexString(), "102");
    ExpectStorage(BigInt(std::vector<uint8_t>{}), {{0, 0}, 1, std::nullopt});
    // Bytes are an unsigned magnitude, so a set top bit does not make the value negative.
    EXPECT_FALSE(BigInt(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}).IsNegative());
}

TEST(BigIntBitsTest, ComplementAndShifts) {
    EXPECT_EQ((~BigInt(5)).ToString(), "-6");
    EXPECT_EQ((~BigInt(-6)).ToString(), "5");
    EXPECT_EQ((BigInt(1) << 100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ(((BigInt(1) << 100) >> 99).ToString(), "2");
    // A shift that reaches the top bit of the stored words keeps the value positive.
    const BigInt one = BigInt(std::vector<uint8_t>{1});
    // 95 = 2 * 32 + 31, so the single bit lands on bit 31 of word 2.
    const BigInt shifted = one << 95;
    EXPECT_FALSE(shifted.IsNegative());
    EXPECT_EQ(shifted, BigInt(1) << 95);
}

TEST(BigIntExtensionTest, SquareRoot) {
    struct Case {
        int64_t value, root;
    };
    // The root is rounded down: 10 gives 3 and 99 gives 9. Zero and one are included because they
    // are their own roots.
    for (const Case& c : std::vector<Case>{{10, 3}, {16, 4}, {2, 1}, {0, 0}, {1, 1}, {99, 9}}) {
        EXPECT_EQ(BigIntExtension::BigIntSqrt(BigInt(c.value)).ToString(), std::to_string(c.root));
    }
}

TEST(BigIntNullTest, AbsentValues) {
    const BigInt absent = BigInt::Null();
    const BigInt five = 5;
    // Equality accepts absent values and does not throw: two absent values are equal, and an
    // absent one differs from every present one tested here. Arithmetic and ordering throw instead
    // and name the absent side.
    EXPECT_TRUE(absent == BigInt::Null());
    EXPECT_FALSE(absent == five);
    EXPECT_FALSE(five == absent);
    EXPECT_TRUE(absent != five);
    // Compare gives 0 for two absent values, yet throws when just one side is absent, as the check
    // further down with "rightSide" shows.
    EXPECT_EQ(BigInt::Compare(absent, absent), 0);
    EXPECT_EQ(BigInt::Compare(five, five), 0);
    EXPECT_FALSE(five.Equals(absent));
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(absent * five); }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(five / absent); }), "rightSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(five % absent); }), "rightSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(absent < five); }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(five > absent); }), "rightSide");
    // Unary operations report their single operand as "leftSide", like the left operand of the
    // binary ones.
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)-absent; }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)BigInt::Abs(absent); }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(absent << 2); }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { (void)(absent >> 2); }), "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { BigInt::Compare(five, absent); }),
              "rightSide");
    EXPECT_EQ(ParamNameOf<ArgumentNullException>([&] { BigInt::ToInt32(absent); }), "value");
}

TEST(BigIntErrorsTest, DivisionByZeroAndCasts) {
    EXPECT_THROW((void)(BigInt(5) / BigInt(0)), DivideByZeroException);
    EXPECT_THROW((void)(BigInt(5) % BigInt()), DivideByZeroException);
    BigInt q;
    BigInt r;
    EXPECT_THROW(BigInt::SingleDivide(BigInt(5), BigInt(0), q, r), DivideByZeroException);
    EXPECT_THROW(BigInt::MultiDivide(BigInt(5), BigInt(0), q, r), DivideByZeroException);
    // std::any(5) holds an int, not a BigInt, and EqualsObject does not convert it, so the
    // mismatch is an error. An empty std::any is simply unequal.
    EXPECT_THROW((void)BigInt(5).EqualsObject(std::any(5)), InvalidCastException);
    EXPECT_TRUE(BigInt(5).EqualsObject(std::any(BigInt(5))));
    EXPECT_FALSE(BigInt(5).EqualsObject(std::any()));
    // Division of a zero dividend gives two fresh zeros without looking at the divisor.
    BigInt::Divide(BigInt(0), BigInt(0), q, r);
    ExpectStorage(q, {{0, 0}, 1, "0"});
    ExpectStorage(r, {{0, 0}, 1, "0"});
}

TEST(BigIntArithmeticTest, DirectDivisionRoutesKeepTheirStorageRules) {
    // Both outputs start out absent to show that the division replaces them and does not need a
    // value in them.
    BigInt q = BigInt::Null();
    BigInt r = BigInt::Null();
    BigInt::SingleDivide(BigInt(7), BigInt(2), q, r);
    ExpectStorage(q, {{3, 0, 0}, 1, "DigitsArray"});
    ExpectStorage(r, {{1, 0, 0, 0, 0}, 1, "DigitsArray"});
    BigInt::SingleDivide(BigInt(5), BigInt(7), q, r);
    // The direct route leaves a computed zero with the text "DigitsArray", whereas 5 / 7 through
    // the operator gives a fresh zero with the text "0".
    ExpectStorage(q, {{0, 0}, 1, "DigitsArray"});
    ExpectStorage(r, {{5, 0, 0, 0, 0}, 1, "DigitsArray"});
    BigInt::MultiDivide(BigInt(7), BigInt(2), q, r);
    ExpectStorage(q, {{3, 0, 0, 0, 0, 0}, 1, "DigitsArray"});
    ExpectStorage(r, {{1, 0}, 1, "DigitsArray"});
    // Worked out: 2^70 = 2^30 * (2^40 + 3) - 3 * 2^30, so the quotient is 2^30 - 1 = 1073741823
    // and the remainder is 2^40 + 3 - 3 * 2^30 = 1096290402307.
    const BigInt big = BigInt(1) << 70;
    BigInt::MultiDivide(big, (BigInt(1) << 40) + 3, q, r);
    EXPECT_EQ(q.ToString(), "1073741823");
    EXPECT_EQ(r.ToString(), "1096290402307");
    EXPECT_EQ(r.GetDigitsArray().Count(), 3);

    // Word 0 of 2^32 is zero: the one-word route cannot divide by it.
    EXPECT_THROW(BigInt::SingleDivide(big, BigInt(1) << 32, q, r), DivideByZeroException);
    // Divide takes non-negative operands only and names the negative one. The / and % operators do
    // accept negative operands, so signs have to be dealt with before a call to Divide.
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>(
                  [&] { BigInt::Divide(BigInt(-5), BigInt(2), q, r); }),
              "leftSide");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>(
                  [&] { BigInt::Divide(BigInt(5), BigInt(-2), q, r); }),
              "rightSide");
}

// Each range is tried at its limit, and several just past it: 32768 is one too many for 16 signed
// bits.
TEST(BigIntConversionTest, NarrowingConversionsCheckTheirRange) {
    EXPECT_EQ(BigInt::ToInt16(BigInt(-32768)), -32768);
    EXPECT_THROW(BigInt::ToInt16(BigInt(32768)), OverflowException);
    EXPECT_EQ(BigInt::ToUInt16(BigInt(65535)), 65535u);
    EXPECT_THROW(BigInt::ToUInt16(BigInt(-1)), OverflowException);
    EXPECT_EQ(BigInt::ToInt32(BigInt(-2147483647 - 1)), -2147483647 - 1);
    EXPECT_THROW(BigInt::ToInt32(BigInt(2147483648LL)), OverflowException);
    EXPECT_EQ(BigInt::ToUInt32(BigInt(4294967295u)), 4294967295u);
    EXPECT_EQ(BigInt::ToInt64(BigInt(INT64_MIN)), INT64_MIN);
    // All 64 low bits are set here, so a plain cast would yield -1; the conversion must throw
    // instead. Likewise 2^64 two lines below would be cut to 0.
    EXPECT_THROW(BigInt::ToInt64(BigInt(UINT64_MAX)), OverflowException);
    EXPECT_EQ(BigInt::ToUInt64(BigInt(UINT64_MAX)), UINT64_MAX);
    EXPECT_THROW(BigInt::ToUInt64(BigInt(UINT64_MAX) + 1), OverflowException);
}

TEST(BigIntLiteralsTest, EveryIntegerTypeConverts) {
    BigInt a = 5;
    // long and long long are distinct types even where they have the same width, so each must
    // convert without ambiguity.
    BigInt b = 5L;
    BigInt c = 5LL;
    BigInt d = 5u;
    BigInt e = 5UL;
    BigInt f = 5ULL;
    BigInt g = static_cast<int16_t>(5);
    for (const BigInt& x : {a, b, c, d, e, f, g}) {
        EXPECT_EQ(x + 1, BigInt(6));
        EXPECT_TRUE(x > 4);
        // The integer is the left operand here, so the conversion has to work on that side too.
        EXPECT_TRUE(4 < x);
    }
    // The counter goes 1 -> 2 -> 3 -> 2: the postfix form returns the old value 1, the prefix
    // forms return the new one.
    BigInt counter = 1;
    EXPECT_EQ((counter++).ToString(), "1");
    EXPECT_EQ((++counter).ToString(), "3");
    EXPECT_EQ((--counter).ToString(), "2");
}

TEST(BigIntStorageTest, RestoredStorageIsKeptAsStored) {
    DigitsArray stored;
    stored.m_data = {7, 0, 0, 0, 0};
    // The value 7 needs one word, but the count says 3. FromStorage must keep the count as given,
    // and printing and adding must cope with the unused zero words.
    stored.m_dataUsed = 3;
    const BigInt restored = BigInt::FromStorage(stored, std::nullopt);
    ExpectStorage(restored, {{7, 0, 0, 0, 0}, 3, std::nullopt});
    EXPECT_EQ(restored.ToString(), "7");
    EXPECT_EQ((restored + 1).ToString(), "8");

    DigitsArray tooLong;
    tooLong.m_data = {1};
    // The count claims more words than the vector has, which is refused under "m_dataUsed". A
    // storage without a single word is refused under "m_data".
    tooLong.m_dataUsed = 2;
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>(
                  [&] { BigInt::FromStorage(tooLong, std::nullopt); }),
              "m_dataUsed");
    EXPECT_EQ(ParamNameOf<ArgumentOutOfRangeException>(
                  [&] { BigInt::FromStorage(DigitsArray(), std::nullopt); }),
              "m_data");
}

TEST(BigIntSerialisationTest, AfterDeserializeParsesTheSideText) {
    DigitsArray stored;
    stored.m_data = {0, 0};
    stored.m_dataUsed = 1;
    BigInt authored = BigInt::FromStorage(stored, std::string(" 1234 "));
    // Copies share one value, so reparsing must give authored a new value instead of changing the
    // shared one; before has to stay 0.
    const BigInt before = authored;
    authored.OnAfterDeserialize();
    EXPECT_EQ(authored.ToString(), "1234");
    // Parsing ignores the surrounding spaces, but the text itself is kept exactly as it was
    // stored.
    EXPECT_EQ(authored.GetStringWrapper(), std::optional<std::string>(" 1234 "));
    EXPECT_EQ(before.ToString(), "0");

    BigInt empty = BigInt::FromStorage(stored, std::nullopt);
    empty.OnAfterDeserialize();
    EXPECT_EQ(empty.GetStringWrapper(), std::optional<std::string>("0"));
    // An absent text becomes "0". The digits are rebuilt as well: three words now, where the
    // stored array had two.
    ExpectStorage(empty, {{0, 0, 0}, 1, "0"});
}

TEST(BigIntIdentityTest, CopiesShareOneValue) {
    const BigInt a = BigInt(12345) * 2;
    const BigInt b = a;
    EXPECT_TRUE(a.SameObject(b));
    EXPECT_EQ(a.Identity(), b.Identity());
    // An equal value built separately is a different object, while == on the next line still
    // holds. Code that needs equality must not rely on SameObject.
    EXPECT_FALSE(a.SameObject(BigInt(24690)));
    EXPECT_TRUE(a == BigInt(24690));
}

} // namespace
} // namespace tessivane
