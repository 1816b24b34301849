/*
 * Checks how a JSON unit table becomes a BigIntParse and how bad input is refused. Good tables,
 * from the data directory or from inline text, are compared entry by entry with what was written.
 * Bad ones must raise UnitTableError, whose ParamName() gives the path of the offending field and
 * whose message names the source, the entry and the value. The second argument of LoadText is that
 * source name, so errors in inline text can be traced in the same way as errors in a file.
 */
#include "numbers/BigIntParseLoader.hpp"

#include "numbers/UnitTableError.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

using ::testing::HasSubstr;

TEST(BigIntParseLoaderTest, TheGameTableLoadsInAscendingOrderPastTenToThe303) {
    const BigIntParse table =
        BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json");
    // An ASSERT, because front(), back() and indexing are undefined on an empty vector and the
    // test must stop here.
    ASSERT_FALSE(table.Definitions.empty());
    EXPECT_EQ(table.Definitions.front(), BigIntParseReference("K", 4, 4));
    // With steps of three digits from Digit 4, index 4 falls on 4 + 4 * 3 = 16, the digit count of
    // 10^15.
    EXPECT_EQ(table.Definitions[4], BigIntParseReference("aa", 16, 3));
    // 10^303 is written with 304 digits, so the last unit must start there or later.
    EXPECT_GE(table.Definitions.back().Digit, 304);
    // Starts at 1 because each entry is compared with the one before it. The order is strict:
    // equal Digit values fail too.
    for (std::size_t i = 1; i < table.Definitions.size(); ++i) {
        EXPECT_GT(table.Definitions[i].Digit, table.Definitions[i - 1].Digit);
        EXPECT_NE(table.Definitions[i].Unit, table.Definitions[i - 1].Unit);
    }
}

// An empty unit text is legal and is kept as an empty string. DigitsToShow may equal Digit, as the
// 1 and 1 of the first entry show.
TEST(BigIntParseLoaderTest, ReadsUnitsAsWritten) {
    const BigIntParse table = BigIntParseLoader::LoadText(
        R"({"Definitions": [{"Unit": "", "Digit": 1, "DigitsToShow": 1},
                            {"Unit": "K", "Digit": 4, "DigitsToShow": 3}]})",
        "inline");
    ASSERT_EQ(table.Definitions.size(), 2U);
    EXPECT_EQ(table.Definitions[0], BigIntParseReference("", 1, 1));
    EXPECT_EQ(table.Definitions[1], BigIntParseReference("K", 4, 3));
    EXPECT_TRUE(
        BigIntParseLoader::LoadText(R"({"Definitions": []})", "inline").Definitions.empty());
}

TEST(BigIntParseLoaderTest, BadFilesAreRefusedNamingTheEntryAndValue) {
    struct Case {
        const char* json;
        const char* field;                // ParamName(), the field's path
        std::vector<const char*> phrases; // what the message must say
    };
    // The limits behind the refusals: Digit is at least 1 and greater than the previous one (4
    // after 4 fails, as does 5 after 7), and DigitsToShow is at least 1 and at most its own Digit
    // (8 with Digit 7 fails). Numbers must be whole and fit 32 bits. A misspelt key is reported as
    // unknown under its own name, even though the correct key is then missing. Text that is not
    // JSON has no field to name, so its path is empty.
    const Case cases[] = {
        {R"({"Definitions": [{"Unit": "K", "Digit": 0, "DigitsToShow": 0}]})",
         "Definitions[0].Digit",
         {"entry 0 (unit \"K\")", "Digit 0", "at least 1"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 3},
                             {"Unit": "M", "Digit": 7, "DigitsToShow": 8}]})",
         "Definitions[1].DigitsToShow",
         {"entry 1 (unit \"M\")", "DigitsToShow 8", "its Digit 7"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 0}]})",
         "Definitions[0].DigitsToShow",
         {"DigitsToShow 0"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 3},
                             {"Unit": "M", "Digit": 7, "DigitsToShow": 3},
                             {"Unit": "B", "Digit": 5, "DigitsToShow": 3}]})",
         "Definitions[2].Digit",
         {"entry 2 (unit \"B\")", "Digit 5", "previous entry's Digit 7"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 3},
                             {"Unit": "k", "Digit": 4, "DigitsToShow": 3}]})",
         "Definitions[1].Digit",
         {"entry 1 (unit \"k\")", "Digit 4"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": "4", "DigitsToShow": 3}]})",
         "Definitions[0].Digit",
         {"Digit \"4\"", "whole number"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4.5, "DigitsToShow": 3}]})",
         "Definitions[0].Digit",
         {"Digit 4.5", "whole number"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitsToShow": 3000000000}]})",
         "Definitions[0].DigitsToShow",
         {"3000000000", "32-bit"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": -4000000000, "DigitsToShow": 3}]})",
         "Definitions[0].Digit",
         {"-4000000000", "32-bit"}},
        {R"({"Definitions": [{"Unit": 5, "Digit": 4, "DigitsToShow": 3}]})",
         "Definitions[0].Unit",
         {"Unit 5", "expected a text"}},
        {R"({"Definitions": [{"Digit": 4, "DigitsToShow": 3}]})",
         "Definitions[0].Unit",
         {"has no Unit"}},
        {R"({"Definitions": [{"Unit": "K", "DigitsToShow": 3}]})",
         "Definitions[0].Digit",
         {"entry 0 (unit \"K\") has no Digit"}},
        {R"({"Definitions": [{"Unit": "K", "Digit": 4, "DigitToShow": 3}]})",
         "Definitions[0].DigitToShow",
         {"unknown field"}},
        {R"({"Definitions": [7]})", "Definitions[0]", {"entry 0 is 7", "expected an object"}},
        {R"({"Definitions": {"Unit": "K"}})", "Definitions", {"expected an array"}},
        {R"({"Units": []})", "Definitions", {"missing"}},
        {R"([1, 2])", "Definitions", {"missing"}},
        {R"({"Definitions": [)", "", {"not valid JSON"}},
    };
    for (const Case& c : cases) {
        try {
            (void)BigIntParseLoader::LoadText(c.json, "units-test.json");
            // ADD_FAILURE records the failure and lets the loop go on, so one accepted table does
            // not hide the remaining cases.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const UnitTableError& e) {
            // The path must match exactly, while the message is searched only for phrases, so its
            // wording may change around them.
            EXPECT_EQ(e.ParamName(), c.field) << c.json;
            EXPECT_THAT(e.what(), HasSubstr("units-test.json")) << c.json;
            for (const char* phrase : c.phrases) {
                EXPECT_THAT(e.what(), HasSubstr(phrase)) << c.json;
            }
        }
    }
}

TEST(BigIntParseLoaderTest, MissingFileIsNamed) {
    try {
        (void)BigIntParseLoader::LoadFile("/nonexistent/units.json");
        // Reached only if the load succeeded; without it a loader that returned an empty table for
        // a missing file would pass.
        FAIL();
    } catch (const UnitTableError& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/units.json"));
        EXPECT_THAT(e.what(), HasSubstr("cannot be opened"));
    }
}

} // namespace
} // namespace tessivane
