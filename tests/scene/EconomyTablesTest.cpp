// The economy tables as authored, and the errors a wrong value gives.

#include "scene/EconomyTables.hpp"

#include "scene/DataFileError.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// Holds economy.json to the arithmetic that other parts of the game take for granted, then checks
// that a broken table is refused with a precise error. The authored file is used twice: read
// through DataFile for the first test, and parsed raw as the base that each bad case alters. The
// last test covers the step before that, where the file is absent or is not JSON at all.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// The authored file itself is the valid document that each case spoils once.
nlohmann::json ValidDocument() {
    std::ifstream in(kDataDir / "economy.json");
    return nlohmann::json::parse(in);
}

TEST(EconomyTablesTest, AuthoredFileMeetsTheRulesThatTheTextsAssume) {
    const EconomyTables tables = EconomyTables::From(DataFile::Read(kDataDir / "economy.json"));
    // The loop below reads up to index 31, which needs 32 entries because index 0 exists but is
    // not checked.
    ASSERT_GE(tables.timeRef.size(), 32U);
    EXPECT_FLOAT_EQ(tables.timeRef[1], 5.0F); // a fresh company's cycle time is step 1
    for (std::size_t step = 2; step <= 31; ++step) {
        const float gap = tables.timeRef[step - 1] - tables.timeRef[step];
        // The gap depends on the previous step's time: from 5.0 it falls by 0.2 to reach 3.0 at
        // step 11, then by 0.1 down to 1.0 at step 31.
        const float expected = tables.timeRef[step - 1] > 3.0F ? 0.2F : 0.1F;
        EXPECT_NEAR(gap, expected, 1e-5) << "step " << step;
    }
    // Each discount level takes 15 % more: (price / divisor) * k with k = 3 3 9 3 15 9.
    const int k[] = {0, 3, 3, 9, 3, 15, 9};
    for (int level = 1; level <= 6; ++level) {
        // At level 1 the result must be 15000, so 100000 / divisor has to be 5000, which a divisor
        // of 20 gives. At level 4 it is 60000 with k = 3, so the quotient is 20000 and the divisor
        // 5.
        EXPECT_EQ(100000 / tables.discountLevelReference[static_cast<std::size_t>(level)] *
                      k[level],
                  15000 * level)
            << "level " << level;
    }
    ASSERT_GE(tables.levelPrice.size(), 9U);
    // Starts at 2 because each price is compared with the one before it; equal neighbours fail as
    // well.
    for (std::size_t level = 2; level <= 8; ++level) {
        EXPECT_GT(tables.levelPrice[level], tables.levelPrice[level - 1]);
    }
}

struct BadValue {
    const char* name;
    const char* pointer; // JSON pointer of the value to replace
    nlohmann::json value;
    const char* field; // the field the error must name
};

class EconomyTablesBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(EconomyTablesBadValueTest, NamesTheFieldAndTheValue) {
    // Built outside the try block, so trouble with the authored file is not taken for the refusal
    // under test.
    nlohmann::json document = ValidDocument();
    document[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        (void)EconomyTables::From(DataFile("economy.json", document));
        FAIL() << "accepted " << GetParam().value.dump();
    } catch (const DataFileError& error) {
        // ParamName must match the field exactly, while the message only has to contain it. Array
        // entries are written with brackets, as in LevelPrice[3].
        EXPECT_EQ(error.ParamName(), GetParam().field);
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        EXPECT_NE(message.find("economy.json"), std::string::npos) << message;
        // The message must quote a single bad value as JSON, so text appears with its quotation
        // marks. Replaced arrays and objects are exempt from this check.
        if (!GetParam().value.is_array() && !GetParam().value.is_object()) {
            EXPECT_NE(message.find(GetParam().value.dump()), std::string::npos) << message;
        }
    }
}

// RisingTime puts 3.5 at step 12, above the 3.0 of step 11, so an entry that is valid by itself is
// refused for its place in the order.
INSTANTIATE_TEST_SUITE_P(
    Cases, EconomyTablesBadValueTest,
    ::testing::Values(
        BadValue{"NegativeTime", "/floorTimeTable/timeRef/5", -1, "floorTimeTable.timeRef[5]"},
        BadValue{"ZeroTime", "/floorTimeTable/timeRef/31", 0, "floorTimeTable.timeRef[31]"},
        BadValue{"RisingTime", "/floorTimeTable/timeRef/12", 3.5, "floorTimeTable.timeRef[12]"},
        BadValue{"TextTime", "/floorTimeTable/timeRef/3", "fast", "floorTimeTable.timeRef[3]"},
        BadValue{"ShortTimeTable", "/floorTimeTable/timeRef", nlohmann::json::array({5, 4}),
                 "floorTimeTable.timeRef"},
        BadValue{"MissingTimeTable", "/floorTimeTable", nlohmann::json::object(),
                 "floorTimeTable.timeRef"},
        BadValue{"ZeroDivisor", "/discountLevelReference/4", 0, "discountLevelReference[4]"},
        BadValue{"FractionDivisor", "/discountLevelReference/2", 2.5, "discountLevelReference[2]"},
        BadValue{"NegativePrice", "/LevelPrice/3", -2000, "LevelPrice[3]"},
        BadValue{"ShortPriceTable", "/LevelPrice", nlohmann::json::array({1, 2, 3}), "LevelPrice"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DataFileTest, MissingFileAndBrokenJsonAreClearErrors) {
    EXPECT_THROW((void)DataFile::Read(kDataDir / "no-such-table.json"), DataFileError);
    // Written to the build directory, so the authored data stays untouched.
    const std::filesystem::path broken =
        std::filesystem::path(TESSIVANE_BINARY_DIR) / "broken-economy.json";
    {
        // The inner block closes the stream, which writes the text out before Read opens the file.
        std::ofstream out(broken);
        out << "{ \"LevelPrice\": [1, 2,";
    }
    EXPECT_THROW((void)DataFile::Read(broken), DataFileError);
}

} // namespace
} // namespace tessivane
