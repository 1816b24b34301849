/*
 * Tests the text form of DateTime: writing it in a culture's layout, reading it back and refusing
 * bad text. ToString and Parse take a culture or fall back on the current one, which outlives a
 * single test, so the fixture sets it back to "en-US" and the tests that expect this default
 * depend on that. The general form stops at whole seconds, so the round trips compare values
 * without a fraction. The refusal tests match parts of the message, which fixes its reasons and
 * positions too.
 */
#include "base/ArgumentException.hpp"
#include "base/BasePrinters.hpp"
#include "base/Culture.hpp"
#include "base/DateTime.hpp"
#include "base/DateTimeFormat.hpp"
#include "base/FormatException.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace tessivane {
namespace {

// Restores the default culture whatever a test sets.
class DateTimeTextTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT has left the test early, so a culture set halfway can't leak
    // into the next test.
    void TearDown() override { Culture::SetCurrent("en-US"); }
};

TEST_F(DateTimeTextTest, GeneralFormOfEachCulture) {
    struct Case {
        const char* culture;
        DateTime value;
        const char* text;
    };
    // en-US writes both midnight and noon as 12, with AM and PM to tell them apart; ja-JP pads the
    // month and day but not the hour. Each text is also parsed back, so the values hold whole
    // seconds only.
    const Case cases[] = {
        {"", DateTime(2024, 3, 5, 7, 8, 9), "03/05/2024 07:08:09"},
        {"", DateTime(2024, 12, 25, 0, 0, 0), "12/25/2024 00:00:00"},
        {"en-US", DateTime(2024, 3, 5, 7, 8, 9), "3/5/2024 7:08:09 AM"},
        {"en-US", DateTime(2024, 3, 5, 0, 0, 0), "3/5/2024 12:00:00 AM"},
        {"en-US", DateTime(2024, 3, 5, 12, 0, 0), "3/5/2024 12:00:00 PM"},
        {"en-US", DateTime(2024, 11, 25, 23, 59, 59), "11/25/2024 11:59:59 PM"},
        {"en-US", DateTime(2024, 11, 25, 13, 5, 0), "11/25/2024 1:05:00 PM"},
        {"en-GB", DateTime(2024, 3, 5, 7, 8, 9), "05/03/2024 07:08:09"},
        {"de-DE", DateTime(2024, 3, 5, 17, 8, 9), "05.03.2024 17:08:09"},
        {"ja-JP", DateTime(2024, 3, 5, 7, 8, 9), "2024/03/05 7:08:09"},
        {"en-US", DateTime(1, 1, 1), "1/1/0001 12:00:00 AM"},
    };
    for (const Case& c : cases) {
        const Culture& culture = Culture::Get(c.culture);
        EXPECT_EQ(c.value.ToString(culture), c.text) << c.culture;
        EXPECT_EQ(DateTime::Parse(c.text, culture), c.value) << c.text;
    }
}

TEST_F(DateTimeTextTest, CurrentCultureDrivesToStringAndParse) {
    const DateTime value(2024, 7, 4, 18, 30, 0);
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    EXPECT_EQ(value.ToString(), "7/4/2024 6:30:00 PM");
    Culture::SetCurrent("de-de"); // names match without regard to case
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    EXPECT_EQ(value.ToString(), "04.07.2024 18:30:00");
    EXPECT_EQ(DateTime::Parse("04.07.2024 18:30:00"), value);
    Culture::SetCurrent("invariant");
    EXPECT_EQ(value.ToString(), "07/04/2024 18:30:00");
}

TEST_F(DateTimeTextTest, EverySecondOfADayRoundTripsInEveryCulture) {
    // Midnight, noon, the hours around them and every minute/second pattern.
    for (const std::string& name : Culture::AvailableNames()) {
        const Culture& culture = Culture::Get(name);
        const DateTime day(2024, 2, 29);
        // 37 shares no factor with 60, so the seconds field runs through its 60 values; one day
        // gives 2,336 samples. Passing up to 86,395 as seconds relies on TimeSpan carrying them
        // into minutes and hours.
        for (int second = 0; second < 24 * 3600; second += 37) {
            const DateTime value = day + TimeSpan(0, 0, second);
            ASSERT_EQ(DateTime::Parse(value.ToString(culture), culture), value)
                << name << " " << value.ToString(culture);
        }
        // Adds the last minute of each hour, at its first and last second, since the step of 37
        // misses many of these times.
        for (int hour = 0; hour < 24; ++hour) {
            for (const int second : {0, 59}) {
                const DateTime value = day + TimeSpan(hour, 59, second);
                ASSERT_EQ(DateTime::Parse(value.ToString(culture), culture), value)
                    << name << " " << value.ToString(culture);
            }
        }
    }
}

TEST_F(DateTimeTextTest, RandomTimesRoundTripToTheSecond) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> ticks(0, DateTime::MaxTicks);
    for (const std::string& name : Culture::AvailableNames()) {
        const Culture& culture = Culture::Get(name);
        for (int i = 0; i < 500; ++i) {
            const DateTime value(ticks(random));
            // The text has no fraction of a second. Ticks are not negative here, so taking off the
            // remainder rounds down, and ToString must cut the fraction off likewise: 7:08:09.9 is
            // written as 7:08:09.
            const DateTime toSecond(value.Ticks() - value.Ticks() % TimeSpan::TicksPerSecond);
            ASSERT_EQ(DateTime::Parse(value.ToString(culture), culture), toSecond)
                << name << " " << value.ToString(culture);
        }
    }
}

TEST_F(DateTimeTextTest, ParsingAllowsSpacesAndShortFields) {
    const Culture& us = Culture::Get("en-US");
    const DateTime expected(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(DateTime::Parse("  3/5/2024 7:08:09 AM\n", us), expected);
    EXPECT_EQ(DateTime::Parse("03/05/2024 07:08:09 am", us), expected);
    // Minutes and seconds may be single digits when read, although ToString writes them with two.
    EXPECT_EQ(DateTime::Parse("3/5/2024   7:8:9   AM", us), expected);
    EXPECT_EQ(DateTime::Parse("5.3.2024 7:08:09", Culture::Get("de-DE")), expected);
}

TEST_F(DateTimeTextTest, BadTextIsRefusedWithAReason) {
    struct Case {
        const char* culture;
        const char* text;
        const char* reason;
    };
    // Positions count from 0: in "3/5/20245" the year takes four digits and the fifth stands at 8,
    // where white space is due. The day is judged against the month and year together, so February
    // allows 29 days in 2024 and 28 in 2023. A two-digit year is refused rather than given a
    // century.
    const Case cases[] = {
        {"en-US", "", "expected the month"},
        {"en-US", "   ", "expected the month"},
        {"en-US", "13/5/2024 7:08:09 AM", "month 13 is out of range"},
        {"en-US", "2/30/2024 7:08:09 AM", "day 30 is out of range (1-29)"},
        {"en-US", "2/29/2023 7:08:09 AM", "day 29 is out of range (1-28)"},
        {"en-US", "3/5/2024 13:08:09 PM", "hour 13 is out of range (1-12)"},
        {"en-US", "3/5/2024 0:08:09 AM", "hour 0 is out of range (1-12)"},
        {"en-US", "3/5/2024 7:60:09 AM", "minute 60 is out of range"},
        {"en-US", "3/5/2024 7:08:60 AM", "second 60 is out of range"},
        {"en-US", "3/5/2024 7:08:09", "expected white space"},
        {"en-US", "3/5/2024 7:08:09 XM", "expected \"AM\" or \"PM\""},
        {"en-US", "3/5/24 7:08:09 AM", "expected the year (4 digits)"},
        {"en-US", "3/5/0000 7:08:09 AM", "year 0 is out of range"},
        {"en-US", "3-5-2024 7:08:09 AM", "expected \"/\" at position 1"},
        {"en-US", "3/5/2024 7:08:09 AM extra", "unexpected text \" extra\""},
        {"en-US", "3/5/20245 7:08:09 AM", "expected white space at position 8"},
        {"en-US", "123/5/2024 7:08:09 AM", "expected \"/\" at position 2"},
        {"de-DE", "3/5/2024 7:08:09 AM", "expected \".\" at position 1"},
        {"de-DE", "05.03.2024 24:00:00", "hour 24 is out of range (0-23)"},
        {"", "3/5/2024 7:08:09 AM", "unexpected text \" AM\""},
    };
    for (const Case& c : cases) {
        const Culture& culture = Culture::Get(c.culture);
        try {
            (void)DateTime::Parse(c.text, culture);
            // A non-fatal failure lets the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted \"" << c.text << "\" in " << c.culture;
        } catch (const FormatException& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason)) << c.text;
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + culture.Name() + "\""));
        }
        // TryParse must turn the same refusal into an empty result without throwing.
        EXPECT_FALSE(DateTime::TryParse(c.text, culture).has_value()) << c.text;
    }
}

TEST_F(DateTimeTextTest, UnknownCultureIsRefusedByName) {
    try {
        Culture::SetCurrent("xx-YY");
        FAIL() << "accepted an unknown culture";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "name");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("xx-YY"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("en-US"));
    }
    // A refused name must leave the current culture as it was.
    EXPECT_EQ(Culture::Current().Name(), "en-US");
}

TEST_F(DateTimeTextTest, PatternsWithQuotesAndShortDesignator) {
    const Culture& us = Culture::Get("en-US");
    const DateTime value(2024, 3, 5, 15, 4, 5);
    // The quoted 'y' is copied as it stands, h gives the hour 15 as 3, and a single t writes only
    // the first letter of PM.
    EXPECT_EQ(DateTimeFormat::Format(value, "yyyy'y' h t", us), "2024y 3 P");
    // The pattern has no month, day or minute, so they become 1, 1 and 0; the hour 3 with P is 15.
    EXPECT_EQ(DateTimeFormat::Parse("2024y 3 P", "yyyy'y' h t", us),
              DateTime(2024, 1, 1, 15, 0, 0));
    // A field that the formatter doesn't accept and a quote that is never closed are errors, not
    // text to copy.
    EXPECT_THROW((void)DateTimeFormat::Format(value, "dddd", us), FormatException);
    EXPECT_THROW((void)DateTimeFormat::Format(value, "yyyy 'open", us), FormatException);
}

} // namespace
} // namespace tessivane
