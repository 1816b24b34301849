#include "sim/RunRecord.hpp"

#include "sim/RunCsv.hpp"
#include "sim/SampleSink.hpp"
#include "state/GameData.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace tessivane {
namespace {

// The rows as they come.
class Rows : public SampleSink {
public:
    void Add(const RunSample& sample) override { rows.push_back(sample); }
    std::vector<RunSample> rows;
};

class RunRecordTest : public ::testing::Test {
protected:
    RunRecordTest() { record.AddSink(rows); }

    GameData data;
    RunRecord::Tally tally;
    RunRecord record{10.0};
    Rows rows;
};

TEST_F(RunRecordTest, ARowIsDueEachIntervalAndAtEachMomentTheReportAsksFor) {
    record.Start(data, tally);
    record.Observe(data, 4, tally, true); // nothing happened, not due
    data.floorInfo.AutoProductionLevel = 1;
    record.Observe(data, 5, tally, true); // the first production level
    data.floorInfo.AutoProductionLevel = 2;
    record.Observe(data, 6, tally, true);  // a later level is no moment
    record.Observe(data, 10, tally, true); // the interval
    data.gameInfo.resetCount = 2;
    record.Observe(data, 12, tally, true);
    data.gameInfo.FranchisesUnlocked = 1;
    record.Observe(data, 13, tally, true);
    (*data.gameInfo.isFloorOpen)[1] = true;
    record.Observe(data, 14, tally, true);
    record.Leave(data, 15, tally);
    record.Observe(data, 15 + 3600, tally, false);
    record.Observe(data, 15 + 3600.2, tally, true); // back
    record.Finish(data, 15 + 3600.2, tally, true);  // the end: that row is there already

    std::vector<double> times;
    for (const RunSample& row : rows.rows) {
        times.push_back(row.seconds);
    }
    EXPECT_EQ(times, (std::vector<double>{0, 5, 10, 12, 13, 14, 15, 3615, 3615.2}));
    EXPECT_FALSE(rows.rows[7].playing);
    EXPECT_TRUE(rows.rows[8].playing);
    EXPECT_EQ(rows.rows[5].floors, 2);
    EXPECT_EQ(record.rows(), 9);
}

TEST_F(RunRecordTest, EarningsAreSplitBySourceAndRatedOverTheSpanSinceTheRowBefore) {
    data.gameInfo.allTimeCash = BigInt(1000); // earned before the run
    record.Start(data, tally);
    data.gameInfo.allTimeCash = BigInt(1600);
    data.gameInfo.totalCash = BigInt(450);
    tally.fromTaps = BigInt(100);
    tally.fromCollecting = BigInt(200);
    tally.taps = 40;
    tally.cheapest = BigInt(500);
    record.Finish(data, 20, tally, true);

    const RunSample& row = rows.rows.back();
    EXPECT_EQ(row.fromProduction, BigInt(300));
    // Amounts become doubles by their leading digits.
    EXPECT_NEAR(row.incomePerSecond, 600.0 / 20, 1e-9);
    EXPECT_NEAR(row.productionPerSecond, 300.0 / 20, 1e-9);
    EXPECT_NEAR(row.tapsPerSecond, 100.0 / 20, 1e-9);
    EXPECT_TRUE(row.NothingAffordable());

    std::ostringstream csv;
    RunCsv writer(csv);
    writer.Add(row);
    EXPECT_EQ(csv.str(),
              std::string(RunCsv::Header()) +
                  "\n20.00,1,450,1600,300,100,200,30,15,5,500,1,0,1,0,0,0,0,40,0,0,0.00\n");
}

TEST_F(RunRecordTest, AWaitWithNothingAffordableIsWatchedInputByInputAndEndsAtARow) {
    data.floorInfo.AutoProductionLevel = 1;
    tally.cheapest = BigInt(100);
    record.Start(data, tally); // balance 0: a wait from 0
    const auto at = [&](double seconds, int money, bool playing = true) {
        data.gameInfo.totalCash = BigInt(money);
        record.Observe(data, seconds, tally, playing);
    };
    at(3, 100);                    // affordable after 3 s: shorter than the interval, no row
    at(4, 50);                     // a wait from 4 s
    at(10, 70);                    // the interval's row, still waiting
    at(16, 120);                   // ends: 12 s
    at(17, 20);                    // from 17 s
    record.Leave(data, 30, tally); // leaving ends it: 13 s
    at(3630, 20, false);           // away is no wait
    at(3631, 20);                  // back: from 3631 s
    record.Finish(data, 3650, tally, true); // the run's end ends it: 19 s

    std::vector<std::pair<double, double>> waits; // (row, wait)
    for (const RunSample& row : rows.rows) {
        if (row.waitEnded > 0) {
            waits.emplace_back(row.seconds, row.waitEnded);
        }
    }
    EXPECT_EQ(waits, (std::vector<std::pair<double, double>>{{16, 12}, {30, 13}, {3650, 19}}));
}

TEST(RunRecordSampling, RowsFollowThePlayedTimeWithinFiveSecondsToAMinute) {
    const struct {
        double played;
        double every;
    } cases[] = {{600, 5}, {2 * 3600, 7.2}, {200 * 3600, 60}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RunRecord::SampleEvery(c.played), c.every) << c.played;
    }
}

} // namespace
} // namespace tessivane
