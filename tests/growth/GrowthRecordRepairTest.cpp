// Office-growth fields of a loaded record held to what the game can show.

#include "growth/GrowthRecordRepair.hpp"

#include "engine/Debug.hpp"
#include "state/GameInformation.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace tessivane {
namespace {

TEST(GrowthRecordRepairTest, ChoicesOutsideTheTablesKeepTheNearestOne) {
    struct Case {
        std::int32_t floor, colour;
        std::int32_t heldFloor, heldColour;
        bool changed;
    };
    // The last valid choices are floor 5 and colour 11. Each field is held on its own, so a bad
    // floor leaves a good colour alone. The smallest integer is written as a subtraction because
    // its digits without the sign do not fit the type.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, false},
        {5, 11, 5, 11, false},
        {3, 7, 3, 7, false},
        {6, 12, 5, 11, true},
        {-1, -1, 0, 0, true},
        {2147483647, 4, 5, 4, true},
        {1, -2147483647 - 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps a warning logged by one case from satisfying the next.
        test::SceneHarness harness;
        GameInformation game;
        game.playerFloorChoice = c.floor;
        game.playerColorChoice = c.colour;
        EXPECT_EQ(GrowthRecordRepair::RepairChoices(game), c.changed) << c.floor << "/" << c.colour;
        EXPECT_EQ(game.playerFloorChoice, c.heldFloor) << c.floor;
        EXPECT_EQ(game.playerColorChoice, c.heldColour) << c.colour;
        EXPECT_EQ(harness.Logged(LogLevel::Warning, "Saved player"), c.changed);
    }
}

TEST(GrowthRecordRepairTest, TimeLeftIsHeldToTheConstructionsLength) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::int32_t floor;
        float left;
        std::int32_t heldFloor;
        float heldLeft;
        bool changed;
    };
    // Time left must lie between zero and the floor's full length, which is 1800 seconds for floor
    // 1. Anything else, even a negative time, becomes the full length and not zero, since zero
    // means finished. NaN fails every ordered comparison, so a test for too large or too small
    // alone would let it pass. An unknown floor number clears both fields.
    const std::vector<Case> cases = {
        {1, 900.0f, 1, 900.0f, false},     {1, 0.0f, 1, 0.0f, false}, // a finished floor waits
        {5, 28800.0f, 5, 28800.0f, false}, {0, 0.0f, 0, 0.0f, false},
        {2, -5.0f, 2, 3600.0f, true},      {2, 1e30f, 2, 3600.0f, true},
        {3, kNaN, 3, 7200.0f, true},       {4, kInfinity, 4, 14400.0f, true},
        {1, 1800.5f, 1, 1800.0f, true},    {0, 120.0f, 0, 0.0f, true},
        {9, 100.0f, 0, 0.0f, true},        {-1, 0.0f, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        test::SceneHarness harness;
        GameInformation game;
        game.whichFloorBuilding = c.floor;
        game.timeLeftToBuildFloor = c.left;
        EXPECT_EQ(GrowthRecordRepair::RepairConstruction(game), c.changed)
            << c.floor << "/" << c.left;
        EXPECT_EQ(game.whichFloorBuilding, c.heldFloor) << c.floor;
        EXPECT_FLOAT_EQ(game.timeLeftToBuildFloor, c.heldLeft) << c.floor << "/" << c.left;
        EXPECT_EQ(harness.ErrorCount(), 0U);
    }
}

} // namespace
} // namespace tessivane
