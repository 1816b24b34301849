#include "sim/RunRecord.hpp"

#include "state/GameData.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace tessivane {
namespace {

TEST(RunRecordTest, NotesTheMomentsReachedAndTheIncomeBetweenSamples) {
    GameData data;
    RunRecord record;
    record.Take(data, 0, 0);
    data.gameInfo.allTimeCash = BigInt(600);
    data.gameInfo.totalCash = BigInt(450);
    data.floorInfo.AutoProductionLevel = 1;
    record.Watch(data, 42);
    data.gameInfo.resetCount = 2; // two resets seen at once count at that moment
    data.gameInfo.allTimeCash = BigInt(1200);
    record.Take(data, 60, 3);

    EXPECT_EQ(record.firstProduction(), 42);
    EXPECT_FALSE(record.firstFloor());
    ASSERT_EQ(record.resets().size(), 2U);
    EXPECT_EQ(record.resets()[0], 60);
    ASSERT_EQ(record.samples().size(), 2U);
    EXPECT_DOUBLE_EQ(record.samples()[1].incomePerSecond, 1200.0 / 60);
    EXPECT_EQ(record.samples()[1].missions, 3);

    std::ostringstream csv;
    record.WriteCsv(csv);
    EXPECT_EQ(csv.str(),
              "time_s,money,income_per_s,office_level,resets,diamonds,missions,milestones\n"
              "0.00,0,0,1,0,0,0,0\n"
              "60.00,450,20,1,2,0,3,0\n");
}

TEST(RunRecordTest, ARunStartedLateCountsOnlyItsOwnResetsAndFloors) {
    GameData data;
    data.gameInfo.resetCount = 5;
    RunRecord record;
    record.Take(data, 0, 0);
    (*data.gameInfo.isFloorOpen)[1] = true;
    record.Watch(data, 10);
    EXPECT_TRUE(record.resets().empty());
    EXPECT_EQ(record.firstFloor(), 10);
}

} // namespace
} // namespace tessivane
