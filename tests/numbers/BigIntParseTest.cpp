/*
 * Checks the short notation that writes a BigInt as leading digits plus a unit. The first tests
 * build tiny tables by hand and compare fixed texts; the later ones use long generated tables or
 * the table loaded from units.json and compare with decimal text produced by GMP. The rule under
 * test picks the last definition whose Digit does not exceed the number of decimal digits, writes
 * length - Digit + 1 whole digits, and adds a fraction only while fewer than DigitsToShow digits
 * are shown. Digits that do not fit are dropped, not rounded.
 */
#include "numbers/BigIntParse.hpp"

#include "base/ArgumentOutOfRangeException.hpp"
#include "numbers/BigIntParseLoader.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <random>

namespace tessivane {
namespace {

BigInt Big(const std::string& decimal) {
    return BigInt(decimal, 10);
}

// The result has exponent + 1 digits, so a unit with Digit d starts at PowerOfTen(d - 1). The
// exponent must not be negative, as the cast would turn it into a huge length.
std::string PowerOfTen(int exponent) {
    return "1" + std::string(static_cast<std::size_t>(exponent), '0');
}

struct Case {
    std::string value;
    std::string text;
};

// Uses EXPECT so that every row runs, and prints the input value because the line number is the
// same for all rows.
void ExpectAll(const BigIntParse& notation, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(notation.Parse(Big(c.value)), c.text) << c.value;
    }
}

// One unit "u" for four digits and more, three digits shown.
BigIntParse SingleUnit() {
    // The fields are unit, Digit and DigitsToShow. For 12345 the whole part has 5 - 4 + 1 = 2
    // digits and one more makes up the three: "12.3u".
    return BigIntParse({{"u", 4, 3}});
}

TEST(BigIntParseTest, CutDigitsAreDroppedNeverRounded) {
    ExpectAll(SingleUnit(), {
                                {"999", "999"},
                                {"1234", "1.23u"},
                                {"12345", "12.3u"},
                                {"123456", "123u"},
                                {"1234567", "1234u"}, // more whole digits than shown: no point
                                {"1000", "1.00u"},    // trailing zeros are written
                                {"1999", "1.99u"},
                                {"9999", "9.99u"},
                                {"99999", "99.9u"},
                                {"999999", "999u"},
                                {"1005", "1.00u"},
                            });
}

TEST(BigIntParseTest, ValuesBelowTheFirstUnitAreWrittenInFull) {
    ExpectAll(SingleUnit(), {{"0", "0"}, {"1", "1"}, {"10", "10"}, {"999", "999"}});
}

// The sign does not count as a digit: -999 has three digits and stays without a unit, while -1000
// has four and takes "u".
TEST(BigIntParseTest, NegativeValuesTakeTheUnitOfTheirMagnitude) {
    ExpectAll(SingleUnit(), {
                                {"-1", "-1"},
                                {"-999", "-999"},
                                {"-1000", "-1.00u"},
                                {"-1234", "-1.23u"},
                                {"-1234567", "-1234u"},
                            });
}

// Zero is written with one digit, so it reaches only a definition with Digit 1. With such a unit
// every digit is whole: 999 has 3 - 1 + 1 = 3 of them.
TEST(BigIntParseTest, ZeroTakesAUnitOnlyFromAOneDigitDefinition) {
    const BigIntParse ones({{"x", 1, 1}, {"u", 4, 3}});
    ExpectAll(ones, {{"0", "0x"}, {"7", "7x"}, {"-7", "-7x"}, {"999", "999x"}, {"1000", "1.00u"}});
}

TEST(BigIntParseTest, EmptyTableWritesEveryValueInFull) {
    const BigIntParse empty;
    ExpectAll(empty, {{"0", "0"},
                      {"123456789012345678901234567890", "123456789012345678901234567890"},
                      {"-42", "-42"}});
}

// For 10^40 there are 41 digits, and 41 - 7 + 1 = 35 of them are whole, which is the text of
// 10^34.
TEST(BigIntParseTest, ValueBetweenTwoDefinitionsUsesTheLowerOne) {
    const BigIntParse two({{"u", 4, 3}, {"v", 7, 3}});
    ExpectAll(two, {
                       {"999999", "999u"},
                       {"1000000", "1.00v"},
                       {"12345678", "12.3v"},
                       {"10000000000", "10000v"}, // past the last unit the whole part grows
                       {PowerOfTen(40), PowerOfTen(34) + "v"},
                   });
}

// A definition without a unit text is still chosen and then switches the notation off for its
// range. 1234567 does not fall back to "u", although "u" is reached as well.
TEST(BigIntParseTest, EmptyOrAbsentUnitWritesTheFullNumber) {
    const BigIntParse gaps({{"u", 4, 3}, {"", 7, 3}, {std::nullopt, 10, 3}, {"w", 13, 3}});
    ExpectAll(gaps, {
                        {"123456", "123u"},
                        {"1234567", "1234567"},
                        {"1234567890", "1234567890"},
                        {"-1234567890", "-1234567890"},
                        {"1234567890123", "1.23w"},
                    });
}

TEST(BigIntParseTest, GetMoreCloseUnitFillsTheChosenDefinition) {
    const BigIntParse two({{"u", 4, 3}, {"v", 7, 2}});
    // Filled with stale values so that the next call has to overwrite them: with no unit reached,
    // the output is reset to a default reference and the returned text is empty.
    BigIntParseReference chosen("stale", 99, 99);
    EXPECT_EQ(two.GetMoreCloseUnit(chosen, 3), "");
    EXPECT_EQ(chosen, BigIntParseReference());
    EXPECT_FALSE(chosen.Unit.has_value());
    EXPECT_EQ(two.GetMoreCloseUnit(chosen, 4), "u");
    EXPECT_EQ(chosen, BigIntParseReference("u", 4, 3));
    EXPECT_EQ(two.GetMoreCloseUnit(chosen, 6), "u");
    EXPECT_EQ(two.GetMoreCloseUnit(chosen, 7), "v");
    EXPECT_EQ(chosen, BigIntParseReference("v", 7, 2));
    // There is no upper limit: any digit count past the last definition keeps using it.
    EXPECT_EQ(two.GetMoreCloseUnit(chosen, 500), "v");
}

// For 5 with Digit 0 the whole part would need 1 - 0 + 1 = 2 digits, and for 1234 with
// DigitsToShow 6 two digits are lacking. 123456 has three whole digits and three more to show, so
// it works.
TEST(BigIntParseTest, UnusableDefinitionsFailInsteadOfWritingWrongText) {
    // Digit below 1 or DigitsToShow above Digit would cut digits that do not exist.
    EXPECT_THROW((void)BigIntParse({{"z", 0, 1}}).Parse(Big("5")), ArgumentOutOfRangeException);
    EXPECT_THROW((void)BigIntParse({{"u", 4, 6}}).Parse(Big("1234")), ArgumentOutOfRangeException);
    // The same definition is fine for values long enough to supply the digits.
    EXPECT_EQ(BigIntParse({{"u", 4, 6}}).Parse(Big("123456")), "123.456u");
}

TEST(BigIntParseTest, WorksThroughTheInterface) {
    const BigIntParse notation = SingleUnit();
    const IBigIntParse& formatter = notation;
    EXPECT_EQ(formatter.Parse(BigInt(1234)), "1.23u");
    EXPECT_EQ(formatter.Parse(BigInt(-5)), "-5");
}

// The notation as the rule states it, from GMP's decimal text.
std::string ByTheRule(const BigIntParse& notation, const mpz_class& value) {
    const std::string sign = value < 0 ? "-" : "";
    const std::string digits = mpz_class(abs(value)).get_str(10);
    const BigIntParseReference* unit = nullptr;
    // Each match replaces the one before, so the last one wins. This gives the largest unit only
    // because the definitions are in ascending order of Digit.
    for (const auto& definition : notation.Definitions) {
        if (definition.Digit <= static_cast<int>(digits.size())) {
            unit = &definition;
        }
    }
    if (unit == nullptr) {
        return sign + digits;
    }
    // At least 1, since the chosen Digit is not above the digit count; the subtraction cannot wrap
    // around.
    const std::size_t whole = digits.size() - static_cast<std::size_t>(unit->Digit) + 1;
    const auto toShow = static_cast<std::size_t>(unit->DigitsToShow);
    std::string text = sign + digits.substr(0, whole);
    if (whole < toShow) {
        text += "." + digits.substr(whole, toShow - whole);
    }
    // The optional is read without a check, so the tables passed in must give every definition a
    // unit text.
    return text + *unit->Unit;
}

// Long values take their length and leading digits from powers of ten:
// around every power of ten, with few and with many digits shown, and
// beyond the largest unit.
TEST(BigIntParseTest, LongValuesAroundPowersOfTen) {
    std::vector<BigIntParseReference> definitions;
    // Digits run 4, 7, ... up to 5998. The one at 2998 shows 50 digits, so that k = 2998 and 3000
    // also cover a long fraction.
    for (int digit = 4; digit <= 6000; digit += 3) {
        definitions.emplace_back("u" + std::to_string(digit), digit, digit == 2998 ? 50 : 4);
    }
    const BigIntParse notation(definitions);
    // A fixed seed, so that a failure can be repeated with the same values.
    std::mt19937 random(5);
    for (const unsigned long k : {60ul, 77ul, 78ul, 300ul, 2998ul, 3000ul, 5999ul, 7000ul}) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, k);
        // Starts with the digit 3 and lies far from a power of ten, in contrast to its neighbours
        // in the list.
        mpz_class middle = power * 3 + static_cast<unsigned long>(random());
        // GMP arithmetic yields expression objects; the explicit mpz_class gives all entries the
        // one type the list needs. 1 - power is the negative of power - 1, so the drop to one
        // digit fewer is tried with a sign too.
        for (const mpz_class& v : {mpz_class(power - 1), power, mpz_class(power + 1), middle,
                                   mpz_class(-power), mpz_class(1 - power)}) {
            EXPECT_EQ(notation.Parse(BigInt(v.get_str(10))), ByTheRule(notation, v))
                << k << " digits";
        }
    }
}

class GameUnitTableTest : public ::testing::Test {
protected:
    static const BigIntParse& Table() {
        // Loaded on first use and then shared by all tests of this fixture. It is const, so no
        // test can alter it for another.
        static const BigIntParse table =
            BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json");
        return table;
    }
};

TEST_F(GameUnitTableTest, KnownTexts) {
    // The number of digits shown depends on the unit: K, M and T show four here, aa and later ones
    // three. 10^330 has 331 digits, six more than 10^324 where dz starts, hence seven whole
    // digits.
    ExpectAll(Table(), {
                           {"0", "0"},
                           {"999", "999"},
                           {"1000", "1.000K"},
                           {"1234", "1.234K"},
                           {"999999", "999.9K"},
                           {"1234567", "1.234M"},
                           {"999999999999999", "999.9T"},
                           {PowerOfTen(15), "1.00aa"},
                           {"-" + PowerOfTen(15), "-1.00aa"},
                           {PowerOfTen(18), "1.00ab"},
                           {PowerOfTen(303), "1.00ds"},
                           {PowerOfTen(324), "1.00dz"},
                           {PowerOfTen(330), "1000000dz"}, // beyond the largest unit
                       });
}

TEST_F(GameUnitTableTest, EveryUnitStartsExactlyAtItsBoundary) {
    const auto& definitions = Table().Definitions;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const BigIntParseReference& unit = definitions[i];
        // The smallest number with unit.Digit digits, so exactly one whole digit is written and
        // the other DigitsToShow - 1 digits are zeros. If only one digit is shown there is no
        // point either.
        const std::string first = PowerOfTen(unit.Digit - 1);
        const std::string expected =
            "1" +
            (unit.DigitsToShow > 1
                 ? "." + std::string(static_cast<std::size_t>(unit.DigitsToShow - 1), '0')
                 : "") +
            *unit.Unit;
        EXPECT_EQ(Table().Parse(Big(first)), expected) << first.size() << " digits";
        // One less has one digit fewer and falls to the previous unit (or none).
        const std::string below(static_cast<std::size_t>(unit.Digit - 1), '9');
        const std::string belowText = Table().Parse(Big(below));
        if (i == 0) {
            EXPECT_EQ(belowText, below);
        } else {
            const std::string& previous = *definitions[i - 1].Unit;
            // Must stop the test here: if the text were shorter than the previous unit, the length
            // computed on the next line would wrap around.
            ASSERT_TRUE(belowText.ends_with(previous)) << belowText;
            const std::string number = belowText.substr(0, belowText.size() - previous.size());
            // Only nines and the point may remain. A single rounded digit would bring in a 1 or a
            // 0.
            EXPECT_EQ(number.find_first_not_of("9."), std::string::npos) << belowText;
        }
    }
}

TEST_F(GameUnitTableTest, ShownDigitsArePrefixesOfTheDecimalText) {
    // GMP writes the decimal text; the notation must show a prefix of it and
    // the unit of the largest definition its digit count reaches.
    std::mt19937 random(21);
    gmp_randclass gmp(gmp_randinit_default);
    gmp.seed(21);
    for (int i = 0; i < 400; ++i) {
        // 1100 bits reach 332 decimal digits, past the 325 where the dz unit starts, so values
        // beyond the largest unit can occur as well.
        const auto bits = std::uniform_int_distribution<unsigned long>(1, 1100)(random);
        mpz_class value = gmp.get_z_bits(bits);
        if (random() % 2 == 0) {
            value = -value;
        }
        const std::string decimal = value.get_str(10);
        const std::string text = Table().Parse(Big(decimal));
        // Taken from the value, not from the coin toss above: zero stays zero when negated and
        // must not get a sign.
        const bool negative = value < 0;
        const std::string magnitude = negative ? decimal.substr(1) : decimal;
        ASSERT_EQ(text.starts_with("-"), negative) << decimal;

        const BigIntParseReference* unit = nullptr;
        for (const auto& definition : Table().Definitions) {
            if (definition.Digit <= static_cast<int>(magnitude.size())) {
                unit = &definition;
            }
        }
        std::string body = negative ? text.substr(1) : text;
        if (unit == nullptr) {
            ASSERT_EQ(body, magnitude);
            continue;
        }
        ASSERT_TRUE(body.ends_with(*unit->Unit)) << text;
        // Cuts the unit off the end, which is valid only after the ASSERT above has found it
        // there.
        body.resize(body.size() - unit->Unit->size());
        std::string shown = body;
        std::erase(shown, '.');
        // With the point removed, the shown digits must be the first digits of the number;
        // rounding up would break the prefix.
        ASSERT_TRUE(magnitude.starts_with(shown)) << decimal << " -> " << text;
        const std::size_t whole = magnitude.size() - static_cast<std::size_t>(unit->Digit) + 1;
        // The point sits right after the whole digits, or is absent when they already fill
        // DigitsToShow. 999999 with K has three whole digits of four shown, so the point is at
        // index 3.
        ASSERT_EQ(body.find('.'),
                  whole < static_cast<std::size_t>(unit->DigitsToShow) ? whole : std::string::npos)
            << text;
        // A prefix alone could be too short, so the count is checked as well: all whole digits,
        // and at least DigitsToShow.
        ASSERT_EQ(shown.size(),
                  std::max<std::size_t>(whole, static_cast<std::size_t>(unit->DigitsToShow)));
    }
}

} // namespace
} // namespace tessivane
