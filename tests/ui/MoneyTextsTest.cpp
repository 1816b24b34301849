#include "ui/MoneyTexts.hpp"

#include "numbers/BigIntParse.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// The game's kind of notation, counting how often it is asked.
class CountingNotation : public IBigIntParse {
public:
    std::string Parse(const BigInt& number) const override {
        ++calls;
        return m_table.Parse(number);
    }
    mutable int calls = 0;

private:
    BigIntParse m_table{{{"K", 4, 4}, {"M", 7, 4}}};
};

TEST(MoneyTextsTest, AValueShownAgainIsNotFormattedAgain) {
    CountingNotation notation;
    MoneyTexts texts;
    struct Case {
        BigInt value;
        std::string text;
        int callsAfter;
    };
    // Equal values held by different objects (made by text, by arithmetic,
    // negated twice) share their text; another value, or the same digits
    // with the other sign, is formatted.
    const std::vector<Case> cases = {
        {BigInt("1234567"), "1.234M", 1},
        {BigInt(1234000) + BigInt(567), "1.234M", 1},
        {BigInt("1234568"), "1.234M", 2},
        {-BigInt("1234567"), "-1.234M", 3},
        {-(-BigInt("1234567")), "1.234M", 3},
        {BigInt(999), "999", 4},
        {BigInt(0) - BigInt("1234567"), "-1.234M", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts.Format(notation, c.value), c.text) << c.value.ToString();
        EXPECT_EQ(notation.calls, c.callsAfter) << c.value.ToString();
    }
}

TEST(MoneyTextsTest, AnotherNotationFormatsAnew) {
    CountingNotation first;
    const BigIntParse plain; // no units: the value in full
    MoneyTexts texts;
    EXPECT_EQ(texts.Format(first, BigInt(5000)), "5.000K");
    EXPECT_EQ(texts.Format(plain, BigInt(5000)), "5000");
    EXPECT_EQ(texts.Format(first, BigInt(5000)), "5.000K");
    EXPECT_EQ(first.calls, 2);
}

TEST(MoneyTextsTest, ManyValuesStayCorrectPastWhatIsKept) {
    CountingNotation notation;
    MoneyTexts texts;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) {
            const BigInt value = BigInt(1000) * BigInt(i + 1);
            ASSERT_EQ(texts.Format(notation, value), notation.Parse(value)) << i;
        }
    }
}

} // namespace
} // namespace tessivane
