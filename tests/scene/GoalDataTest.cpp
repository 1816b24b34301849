// The mission and franchise tables as authored, and the errors a wrong value
// gives.

#include "scene/DataFileError.hpp"
#include "scene/FranchiseData.hpp"
#include "scene/MissionData.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

// Compares samples of missions.json and franchises.json with their designed values, then checks
// that spoiled copies are refused. Mission rows are looked up by tier, kind and variant in one
// table that the row tests share. Bad cases carry a function that edits the parsed document, and
// the file's name decides which reader receives it.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// Returns a new document on each call, so a case can change its copy freely. An unreadable file
// makes parse throw.
nlohmann::json Authored(const std::string& name) {
    std::ifstream in(kDataDir / name);
    return nlohmann::json::parse(in);
}

// The first three fields select a row; the two ranges are what it must hold, both ends compared
// exactly.
struct RowCase {
    std::int32_t tier;
    std::int32_t kind;
    std::int32_t variant;
    MissionTable::Range target;
    MissionTable::Range percent;
};

class AuthoredMissionRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(AuthoredMissionRowTest, HoldsTheDesignedRanges) {
    // Being static, the table is read by the first row tested and reused by the rest in the same
    // process.
    static const MissionTable table =
        MissionData::From(DataFile::Read(kDataDir / "missions.json")).table;
    const RowCase& c = GetParam();
    const MissionTable::Draw& draw = table.At(c.tier, c.kind, c.variant);
    EXPECT_EQ(draw.target.low, c.target.low);
    EXPECT_EQ(draw.target.high, c.target.high);
    EXPECT_EQ(draw.rewardPercent.low, c.percent.low);
    EXPECT_EQ(draw.rewardPercent.high, c.percent.high);
}

// Samples two rows from each of the four tiers, not the whole table. A range may have equal ends:
// {2, 2} leaves 2 as the only target.
INSTANTIATE_TEST_SUITE_P(
    Rows, AuthoredMissionRowTest,
    ::testing::Values(RowCase{1, 1, 1, {275, 450}, {6, 12}}, RowCase{1, 4, 2, {2, 2}, {9, 15}},
                      RowCase{2, 2, 1, {35, 49}, {6, 8}}, RowCase{2, 3, 2, {9, 13}, {9, 10}},
                      RowCase{3, 2, 2, {30, 38}, {10, 10}}, RowCase{3, 5, 1, {3, 4}, {5, 6}},
                      RowCase{4, 1, 2, {850, 1015}, {6, 8}}, RowCase{4, 5, 2, {5, 5}, {8, 9}}));

TEST(GoalDataTest, AuthoredFreeRewardsAndFranchises) {
    const MissionTable table = MissionData::From(DataFile::Read(kDataDir / "missions.json")).table;
    EXPECT_EQ(table.freeRewardPercent, (std::array<std::int32_t, 4>{5, 4, 5, 5}));
    const FranchiseData franchises =
        FranchiseData::From(DataFile::Read(kDataDir / "franchises.json"));
    // Pay-outs must rise strictly from one franchise to the next. A null predecessor counts as 0,
    // so the first pay-out must be above zero even if entry 0 holds no number.
    for (std::size_t f = 1; f <= 5; ++f) {
        EXPECT_GT(franchises.basePayOut.at(f), franchises.basePayOut.at(f - 1).IsNull()
                                                   ? BigInt(0)
                                                   : franchises.basePayOut.at(f - 1));
    }
}

struct BadCase {
    const char* name;
    const char* file;
    // A function can do what a single replaced value cannot, such as erasing a key or changing one
    // element of a list.
    std::function<void(nlohmann::json&)> spoil;
    std::string field; // named in the error
};

class BadGoalDataTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadGoalDataTest, NamesTheFieldAndValue) {
    nlohmann::json document = Authored(GetParam().file);
    // Square brackets on a JSON object add a key that is absent. A misspelt final key in a case
    // would therefore leave the authored value in place and test something else.
    GetParam().spoil(document);
    const DataFile file(GetParam().file, document);
    try {
        // The name is wrapped in std::string because == on two char pointers would compare
        // addresses. Any other name goes to the franchise reader.
        if (std::string(GetParam().file) == "missions.json") {
            (void)MissionData::From(file);
        } else {
            (void)FranchiseData::From(file);
        }
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        // Only the field's path is looked for; the rest of the wording may change freely.
        EXPECT_NE(std::string(error.what()).find(GetParam().field), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadGoalDataTest,
    ::testing::Values(
        BadCase{"ReversedRange", "missions.json",
                [](nlohmann::json& d) {
                    // The braces make a JSON array, here with the low end 5 above the high end 2.
                    d["tiers"]["tier2"]["rolls"]["variant1"]["target"] = {5, 2};
                },
                "tiers.tier2.rolls.variant1.target"},
        BadCase{"ZeroPercent", "missions.json",
                [](nlohmann::json& d) {
                    // The ends are in order, so it is the zero at the low end that gets refused.
                    d["tiers"]["tier1"]["money"]["variant2"]["rewardPercent"] = {0, 3};
                },
                "tiers.tier1.money.variant2.rewardPercent"},
        BadCase{"MissingKind", "missions.json",
                [](nlohmann::json& d) { d["tiers"]["tier4"].erase("upgrades"); },
                "tiers.tier4.upgrades"},
        BadCase{"OneEndOnly", "missions.json",
                [](nlohmann::json& d) { d["tiers"]["tier3"]["taps"]["variant1"]["target"] = {9}; },
                "tiers.tier3.taps.variant1.target"},
        BadCase{"NoFreeReward", "missions.json",
                [](nlohmann::json& d) { d["tiers"]["tier1"]["freeRewardPercent"] = 0; },
                "tiers.tier1.freeRewardPercent"},
        BadCase{"FourPrices", "franchises.json",
                [](nlohmann::json& d) {
                    // Replaces the whole price list, so the error names the list and no index. A
                    // single bad price, as in NegativePrice, is reported with its index.
                    d["franchises"]["franchise2"]["ticketPrice"] = {1, 2, 3, 4};
                },
                "franchises.franchise2.ticketPrice"},
        BadCase{"NegativePrice", "franchises.json",
                [](nlohmann::json& d) { d["franchises"]["franchise1"]["ticketPrice"][3] = -1; },
                "franchises.franchise1.ticketPrice[3]"},
        BadCase{"FirstMultiplierNotOne", "franchises.json",
                [](nlohmann::json& d) { d["franchises"]["franchise3"]["multiplier"][0] = 2; },
                "franchises.franchise3.multiplier[0]"},
        BadCase{"MultiplierFalls", "franchises.json",
                [](nlohmann::json& d) { d["franchises"]["franchise4"]["multiplier"][4] = 1; },
                "franchises.franchise4.multiplier[4]"},
        BadCase{"PayOutNotDigits", "franchises.json",
                [](nlohmann::json& d) { d["franchises"]["franchise5"]["basePayOut"] = "12e3"; },
                "franchises.franchise5.basePayOut"},
        BadCase{"PayOutZero", "franchises.json",
                [](nlohmann::json& d) { d["franchises"]["franchise1"]["basePayOut"] = "000"; },
                "franchises.franchise1.basePayOut"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tessivane
