// Office-growth fields of a loaded record held to what the game can show,
// through the record intake's rules.

#include "growth/GrowthRecordRules.hpp"

#include "state/GameData.hpp"
#include "state/save/SaveRecordRepairs.hpp"
#include "state/save/SaveRecordRules.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace tessivane {
namespace {

// The repaired record, and whether `field` was reported.
struct Outcome {
    // The record as it stands after the rules have run, with the held values in it.
    GameInformation game;
    bool reported;
};

// Starts from a fresh GameData at each call, applies the change and then runs the whole rule set,
// not just the growth rules. The test thus sees a record as the intake would leave it. The field
// is named without its "GameInformation." prefix, which is added for the comparison.
Outcome Intake(const std::function<void(GameInformation&)>& change, const std::string& field) {
    GameData data;
    change(data.gameInfo);
    SaveRecordRepairs repairs;
    SaveRecordRules::Apply(data, repairs);
    bool reported = false;
    for (const SaveRecordRepairs::Repair& repair : repairs.All()) {
        // Other fields may be reported as well, so the flag stays true once a match has been seen.
        reported = reported || repair.field == "GameInformation." + field;
    }
    return {data.gameInfo, reported};
}

TEST(GrowthRecordRulesTest, ChoicesOutsideTheTablesKeepTheNearestOne) {
    struct Case {
        std::int32_t floor, colour;
        std::int32_t heldFloor, heldColour;
    };
    // Floors are held to 0 to 5 and colours to 0 to 11, so 6 and 12 become 5 and 11. The last two
    // rows pair a bad value with a good one, to show that the fields are held separately. The
    // smallest integer is written as a subtraction because 2147483648 does not fit a 32-bit int
    // before the minus sign applies.
    const std::vector<Case> cases = {
        {0, 0, 0, 0},   {5, 11, 5, 11},        {6, 12, 5, 11},
        {-1, -1, 0, 0}, {2147483647, 4, 5, 4}, {1, -2147483647 - 1, 1, 0},
    };
    for (const Case& c : cases) {
        const auto set = [&c](GameInformation& g) {
            g.playerFloorChoice = c.floor;
            g.playerColorChoice = c.colour;
        };
        // An Outcome tells about one field only, so the same change goes through the intake once
        // for each.
        const Outcome floor = Intake(set, "playerFloorChoice");
        EXPECT_EQ(floor.game.playerFloorChoice, c.heldFloor) << c.floor;
        // A report is expected exactly when the value changed: a value already in range must pass
        // without one.
        EXPECT_EQ(floor.reported, c.floor != c.heldFloor) << c.floor;
        const Outcome colour = Intake(set, "playerColorChoice");
        EXPECT_EQ(colour.game.playerColorChoice, c.heldColour) << c.colour;
        EXPECT_EQ(colour.reported, c.colour != c.heldColour) << c.colour;
    }
}

// The franchise count bounds loops over the franchises (the welcome-back
// sum visits each one): it is held to the five there are, levels to the five
// tickets buy.
TEST(GrowthRecordRulesTest, FranchiseCountsAreHeldToTheFranchisesThereAre) {
    struct Case {
        std::int32_t stored, held;
    };
    // 5 is the last value kept as it is and 6 the first one lowered; negative values rise to 0.
    // The unlock count and the level share these bounds, so one table serves both.
    const std::vector<Case> cases = {
        {0, 0}, {3, 3}, {5, 5}, {6, 5}, {2147483647, 5}, {-1, 0}, {-2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        const Outcome unlocked = Intake(
            [&c](GameInformation& g) { g.FranchisesUnlocked = c.stored; }, "FranchisesUnlocked");
        EXPECT_EQ(unlocked.game.FranchisesUnlocked, c.held) << c.stored;
        EXPECT_EQ(unlocked.reported, c.stored != c.held) << c.stored;
        const Outcome level = Intake([&c](GameInformation& g) { g.FranchiseFourLevel = c.stored; },
                                     "FranchiseFourLevel");
        EXPECT_EQ(level.game.FranchiseFourLevel, c.held) << c.stored;
        EXPECT_EQ(level.reported, c.stored != c.held) << c.stored;
    }
}

TEST(GrowthRecordRulesTest, LongerTablesInTheRecordDoNotWidenTheChoice) {
    const Outcome outcome = Intake(
        [](GameInformation& g) {
            // The record claims forty open colours, but the limit comes from the twelve schemes
            // the game has and not from the length of the stored table, so 30 still becomes 11.
            g.isColorOpen = std::make_shared<std::vector<bool>>(40, true);
            g.playerColorChoice = 30;
        },
        "playerColorChoice");
    EXPECT_EQ(outcome.game.playerColorChoice, 11);
    EXPECT_TRUE(outcome.reported);
}

TEST(GrowthRecordRulesTest, TimeLeftIsHeldToTheConstructionsLength) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::int32_t floor;
        float left;
        std::int32_t heldFloor;
        float heldLeft;
    };
    // The time is held between 0 and the building floor's length: 1800 seconds for floor 1, 3600
    // for floor 2. With no floor building the length is 0, so 120 seconds become 0. A floor number
    // outside the table turns into 0, no construction, and not into the nearest floor as a choice
    // does: 9 becomes 0, not 5.
    const std::vector<Case> cases = {
        {1, 900.0f, 1, 900.0f},
        {1, 0.0f, 1, 0.0f}, // a finished floor waits for its claim
        {5, 28800.0f, 5, 28800.0f},
        {0, 0.0f, 0, 0.0f},
        {2, -5.0f, 2, 0.0f},
        {2, 1e30f, 2, 3600.0f},
        // Not a number and infinity are a fresh game's time, as every time of the record.
        {3, kNaN, 3, 0.0f},
        {4, kInfinity, 4, 0.0f},
        {1, 1800.5f, 1, 1800.0f},
        {0, 120.0f, 0, 0.0f},
        {9, 100.0f, 0, 0.0f},
        {-1, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const auto set = [&c](GameInformation& g) {
            g.whichFloorBuilding = c.floor;
            g.timeLeftToBuildFloor = c.left;
        };
        const Outcome building = Intake(set, "whichFloorBuilding");
        EXPECT_EQ(building.game.whichFloorBuilding, c.heldFloor) << c.floor;
        EXPECT_EQ(building.reported, c.floor != c.heldFloor) << c.floor;
        const Outcome left = Intake(set, "timeLeftToBuildFloor");
        EXPECT_FLOAT_EQ(left.game.timeLeftToBuildFloor, c.heldLeft) << c.floor << "/" << c.left;
        // NaN equals nothing, itself included, so the NaN row expects a report just like the other
        // rows whose time is replaced.
        EXPECT_EQ(left.reported, !(c.left == c.heldLeft)) << c.floor << "/" << c.left;
    }
}

} // namespace
} // namespace tessivane
