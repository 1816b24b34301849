/*
 * Feeds generated run rows to PlotSeries and checks the series that comes back. One test adds up
 * to 100000 rows and sums the points: their number stays bounded, while rows, time, income and
 * production still add up to the whole run. The other adds four chosen rows and checks when resets
 * and time away are recorded. Both take their rows from Row() and add them in rising time.
 */
#include "sim/PlotSeries.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

// A row every 10 s earning 7 a second, its balance swinging between 0 and 90.
RunSample Row(int i, bool playing = true) {
    RunSample row;
    row.seconds = 10.0 * i;
    row.playing = playing;
    row.incomePerSecond = 7;
    row.productionPerSecond = 5;
    row.tapsPerSecond = 2;
    row.money = BigInt(i % 10 * 10);
    row.earned = BigInt(70 * i + 1);
    row.officeLevel = i;
    return row;
}

TEST(PlotSeriesTest, AnyNumberOfRowsBecomesABoundedSeriesThatKeepsTheMoneyEarned) {
    for (const int rows : {10, 2047, 2048, 5000, 100000}) {
        PlotSeries series;
        for (int i = 0; i < rows; ++i) {
            series.Add(Row(i));
        }
        const std::vector<PlotSeries::Point> points = series.Points();
        ASSERT_LE(points.size(), PlotSeries::kMostPoints) << rows;
        // A short run keeps a point for every row, and a longer one still fills at least half the
        // bound, so merging cannot go too far.
        ASSERT_GE(points.size(), std::min<std::size_t>(rows, PlotSeries::kMostPoints / 2)) << rows;
        double income = 0;
        double production = 0;
        double span = 0;
        std::size_t covered = 0;
        for (const PlotSeries::Point& point : points) {
            income += point.income;
            production += point.production;
            span += point.span;
            covered += point.rows;
        }
        // Rows mark moments, so 10 rows span 9 intervals: 90 s and an income of 630.
        const double seconds = 10.0 * (rows - 1);
        EXPECT_EQ(covered, static_cast<std::size_t>(rows)) << rows;
        EXPECT_DOUBLE_EQ(span, seconds) << rows;
        EXPECT_NEAR(income, 7 * seconds, 1e-6 * seconds) << rows;
        EXPECT_NEAR(production, 5 * seconds, 1e-6 * seconds) << rows;
        EXPECT_EQ(points.back().seconds, seconds) << "the last row ends the series";
        EXPECT_EQ(points.back().officeLevel, rows - 1);
        if (rows > 20000) {
            // A point of many rows keeps their lowest and highest balance: zero and 90.
            EXPECT_TRUE(std::isinf(points[1].lowestBalanceLog) && points[1].lowestBalanceLog < 0);
            // Balances are kept as log10: 90 becomes about 1.954, and zero becomes minus infinity.
            EXPECT_NEAR(points[1].highestBalanceLog, std::log10(90.0), 1e-9);
        }
    }
}

TEST(PlotSeriesTest, ResetsAndStretchesAwayAreKeptAsTheyHappened) {
    PlotSeries series;
    RunSample row = Row(0);
    row.resets = 4; // before the run: not marked
    series.Add(row);
    row = Row(1);
    row.resets = 6; // two at once
    series.Add(row);
    row = Row(400, false); // away since the row before
    row.resets = 6;
    series.Add(row);
    row = Row(401);
    row.resets = 6;
    series.Add(row);

    // The count rises from 4 to 6 at 10 s, which gives one entry per reset.
    EXPECT_EQ(series.resets(), (std::vector<double>{10, 10}));
    ASSERT_EQ(series.away().size(), 1U);
    EXPECT_EQ(series.away()[0].from, 10);
    EXPECT_EQ(series.away()[0].to, 4000);
    // Ten seconds up to the second row and ten from 4000 to 4010; the 3990 s away do not count.
    EXPECT_EQ(series.played(), 20);
    EXPECT_EQ(series.lastSeconds(), 4010);
}

} // namespace
} // namespace tessivane
