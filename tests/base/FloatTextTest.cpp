/*
 * Checks FloatText::General, the display form of a float with at most seven significant digits.
 * Tables fix the choice between plain and exponent notation, the rounding and the special values,
 * and German and default cultures show which part of the text depends on the culture. A last test
 * draws random magnitudes and checks properties of the text instead of exact strings.
 */
#include "base/FloatText.hpp"

#include "base/Culture.hpp"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace tessivane {
namespace {

TEST(FloatTextTest, GeneralFormWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation runs from 0.0001 up to below 10000000; outside that the exponent form takes
    // over. The choice follows rounding: 9.9999999e-5f rounds up to 0.0001 and so stays plain.
    // Digits come from the stored value: 0.99999997f is held as about 0.99999994, hence 0.9999999.
    const Case cases[] = {
        {2.9f, "2.9"},
        {3.0000002f, "3"},
        {4.8f, "4.8"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1e10f, "1E+10"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {0.99999997f, "0.9999999"},
        {1e11f, "1E+11"}, // the float is 99999997952: rounding carries into a new digit
        {9.9999999e-5f, "0.0001"},
        {3.4028235e38f, "3.402823E+38"},
        {-3.4028235e38f, "-3.402823E+38"},
        {1.17549435e-38f, "1.175494E-38"},
        {1.4e-45f, "1.401298E-45"},
        {0.02f, "0.02"},
        {1.05f, "1.05"},
        {4.35f, "4.35"},
    };
    const Culture& invariant = Culture::Invariant();
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::General(c.value, invariant), c.text) << c.text;
    }
}

TEST(FloatTextTest, ExactTiesRoundHalfAwayFromZero) {
    // Integers below 2^24 are exact floats, so these eighth digits are exact fives.
    EXPECT_EQ(FloatText::General(12345665.0f, Culture::Invariant()), "1.234567E+07");
    // This tie ends in 8 under half-to-even as well; 12345665 is the case that tells the rules
    // apart, as half-to-even would give 1.234566.
    EXPECT_EQ(FloatText::General(12345675.0f, Culture::Invariant()), "1.234568E+07");
    EXPECT_EQ(FloatText::General(-12345665.0f, Culture::Invariant()), "-1.234567E+07");
}

TEST(FloatTextTest, SpecialValues) {
    const Culture& invariant = Culture::Invariant();
    EXPECT_EQ(FloatText::General(std::numeric_limits<float>::quiet_NaN(), invariant), "NaN");
    EXPECT_EQ(FloatText::General(std::numeric_limits<float>::infinity(), invariant), "Infinity");
    EXPECT_EQ(FloatText::General(-std::numeric_limits<float>::infinity(), invariant), "-Infinity");
}

TEST(FloatTextTest, DecimalSeparatorFollowsTheCulture) {
    EXPECT_EQ(FloatText::General(2.9f, Culture::Get("de-DE")), "2,9");
    // The separator changes in the exponent form too, while the exponent keeps its two digits.
    EXPECT_EQ(FloatText::General(1.5e-7f, Culture::Get("de-DE")), "1,5E-07");
    EXPECT_EQ(FloatText::General(2.9f), "2.9"); // the default culture is en-US
}

TEST(FloatTextTest, TextReadsBackWithinSevenDigits) {
    // Whatever the value, the text is a float within half a unit of the
    // seventh digit, and never more than seven significant digits long.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 3000; ++i) {
        const float value =
            mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
        // strtod expects a point in the default C locale, so the invariant culture is used.
        const std::string text = FloatText::General(value, Culture::Invariant());
        const double back = std::strtod(text.c_str(), nullptr);
        // Half a unit of the seventh digit is at most 5e-7 of the value; the slight excess allows
        // for floating-point error.
        ASSERT_NEAR(back, value, std::fabs(value) * 5.0000001e-7) << text;
        std::size_t digits = 0;
        // Exponent digits do not count. Without an E, find returns npos and substr keeps the whole
        // text.
        for (const char c : text.substr(0, text.find('E'))) {
            digits += (c >= '0' && c <= '9') ? 1 : 0;
        }
        const bool leadingZero = text.rfind("0.", 0) == 0;
        // Zeros before the first significant digit are allowed on top of the seven. In 0.001234567
        // that digit is at index 4, so the limit is 7 + 4 - 1 = 10: three zeros and seven digits.
        ASSERT_LE(digits, leadingZero ? 7 + text.find_first_not_of("0.") - 1 : 7) << text;
    }
}

} // namespace
} // namespace tessivane
