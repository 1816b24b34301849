/*
 * Checks the float-to-text routines of FloatChars in two ways. A small table pins the expected
 * text of both the portable and the default shortest form. Where TESSIVANE_FLOAT_TO_CHARS is
 * defined, the portable routines are also compared character for character with std::to_chars,
 * over a list of awkward floats and a repeatable random sample. The reference functions and value
 * generators serve only those comparisons, so they sit under the same macro.
 */
#include "base/FloatChars.hpp"

#include "base/BitCast.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tessivane {
namespace {

#ifdef TESSIVANE_FLOAT_TO_CHARS
// The reference forms: the standard library's own floating-point to_chars.
std::string ReferenceShortest(float value) {
    std::string text(64, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no terminator; result.ptr is one past the last character, so the unused
    // padding is cut off here.
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

std::string ReferenceScientific(double value, int precision) {
    std::string text(static_cast<std::size_t>(precision) + 32, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::scientific, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

// Values where shortest-text algorithms go wrong: zeros, the ends of the
// range, subnormals, powers of two (a lopsided round-trip interval) and their
// neighbours, powers of ten, and the values the display text rounds.
std::vector<float> HardFloats() {
    std::vector<float> values = {
        0.0f,
        -0.0f,
        0.1f,
        0.2f,
        0.3f,
        1.0f / 3.0f,
        2.0f / 3.0f,
        2.9f,
        3.0000002f,
        4.35f,
        1.05f,
        0.02f,
        123456.7f,
        1234567.0f,
        9999999.0f,
        16777216.0f,
        12345665.0f,
        12345675.0f,
        0.00012345f,
        0.99999997f,
        1e11f,
        9.9999999e-5f,
        1.17549435e-38f,
        1.4e-45f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::epsilon(),
    };
    // 2^-149 is the smallest subnormal and 2^127 the largest power of two a float holds. Both
    // neighbours are added because the gap below a power of two can be half the gap above it.
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0f));
        values.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
    for (int e = -45; e <= 38; ++e) {
        const float power = std::pow(10.0f, static_cast<float>(e));
        // Near 1e-45 the power may come out as zero, which the list already holds, so only usable
        // results are kept.
        if (std::isfinite(power) && power != 0) {
            values.push_back(power);
            values.push_back(std::nextafter(power, 0.0f));
        }
    }
    return values;
}

// Finite floats of every magnitude, drawn from their bit patterns.
std::vector<float> RandomFloats(std::size_t count) {
    std::mt19937 generator(20);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::vector<float> values;
    while (values.size() < count) {
        const float value = BitCast<float>(bits(generator));
        // Patterns with all exponent bits set are infinities or NaNs. They are drawn again, so the
        // result still holds exactly count values.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

#endif

TEST(FloatCharsTest, ShortestTextLooksLikeToChars) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of plain and exponent notation wins, and plain wins a tie: 0.001 and 1e-03 both
    // take five characters, while 1e-04 beats 0.0001. Plain integers are written exactly: 67108870
    // would read back as 67108872, since floats there are 8 apart, but the exact digits are
    // expected.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {123456.0f, "123456"},
        {1e10f, "1e+10"},
        {1e-5f, "1e-05"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {67108872.0f, "67108872"},
        {1.4e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatChars::PortableShortest(c.value), c.text) << c.text;
        EXPECT_EQ(FloatChars::Shortest(c.value), c.text) << c.text;
    }
}

#ifdef TESSIVANE_FLOAT_TO_CHARS
TEST(FloatCharsTest, PortableShortestMatchesToCharsExactly) {
    for (const auto& values : {HardFloats(), RandomFloats(20000)}) {
        for (const float value : values) {
            // Negating covers the sign without doubling the lists.
            for (const float signedValue : {value, -value}) {
                ASSERT_EQ(FloatChars::PortableShortest(signedValue), ReferenceShortest(signedValue))
                    << "bits 0x" << std::hex << BitCast<std::uint32_t>(signedValue);
            }
        }
    }
}

TEST(FloatCharsTest, PortableScientificMatchesToCharsExactly) {
    // The display text reads a float's exact expansion at 120 digits; shorter
    // precisions round, including on ties of the exact binary value.
    for (const auto& values : {HardFloats(), RandomFloats(3000)}) {
        for (const float value : values) {
            // Widening a float to double is exact, so both sides format the same binary value.
            const double wide = std::fabs(static_cast<double>(value));
            // Precision counts the digits after the point. 0 leaves no fraction, 6 gives seven
            // significant digits, and 120 exceeds the 112 significant digits a float can need, so
            // nothing is rounded there.
            for (const int precision : {0, 6, 7, 17, 120}) {
                ASSERT_EQ(FloatChars::PortableScientific(wide, precision),
                          ReferenceScientific(wide, precision))
                    << "bits 0x" << std::hex << BitCast<std::uint32_t>(value) << std::dec
                    << " precision " << precision;
            }
        }
    }
    EXPECT_EQ(FloatChars::PortableScientific(0.125, 1), "1.2e-01"); // a tie goes to even
    // 3.75 lies midway between 3.7 and 3.8 and goes up to the even 8, where 1.25 went down to 1.2.
    // Together they rule out rounding ties in one fixed direction.
    EXPECT_EQ(FloatChars::PortableScientific(0.375, 1), "3.8e-01");
}
#endif

} // namespace
} // namespace tessivane
