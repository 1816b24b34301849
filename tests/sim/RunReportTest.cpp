/*
 * Feeds hand-made rows to a RunReport and checks what it derives from them: named figures, the
 * list of resets, the Markdown text and a table comparing two runs. The rows go in by ascending
 * time, since waits, resets and time away are worked out from a row's own time or its distance to
 * the row before.
 */
#include "sim/RunReport.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace tessivane {
namespace {

// A row at `seconds` with the balance `money` against a cheapest price of 100.
RunSample Row(double seconds, int money, bool playing = true) {
    // Production level and floor count stay at 1, so a new floor shows up only where a test raises
    // the count itself.
    RunSample row;
    row.seconds = seconds;
    row.playing = playing;
    row.money = BigInt(money);
    row.cheapest = BigInt(100);
    row.productionLevel = 1;
    row.floors = 1;
    return row;
}

// A name that matches nothing yields a text no figure has, so a renamed figure fails the
// comparison visibly.
std::string FigureOf(const RunReport& report, const std::string& name) {
    for (const RunReport::Figure& figure : report.Figures()) {
        if (figure.name == name) {
            return figure.value;
        }
    }
    return "(no such figure)";
}

TEST(RunReportTest, TheLongestWaitIsTheLongestARowEndsWithItsStart) {
    RunReport report;
    EXPECT_EQ(FigureOf(report, "longest wait with nothing affordable"),
              "none as long as the rows' interval");
    for (const auto& [seconds, wait] :
         std::vector<std::pair<double, double>>{{10, 0}, {70, 45}, {200, 90}, {300, 20}}) {
        RunSample row = Row(seconds, 5);
        // A row carries the length of the wait that ended at it, so the start is derived: 200 - 90
        // = 110 s, or 1 min 50 s.
        row.waitEnded = wait;
        report.Add(row);
    }
    EXPECT_EQ(FigureOf(report, "longest wait with nothing affordable"),
              "1 min 30 s (from 1 min 50 s)");
    EXPECT_EQ(FigureOf(report, "first production level"), "10 s");
}

TEST(RunReportTest, ResetsCountedInTheRunWithTheirTapsAndTimeAtTheGame) {
    RunReport report;
    RunSample row = Row(0, 500);
    // The first row is the baseline: its 3 resets are not counted, and the step to 4 at 100 s is
    // the run's first.
    row.resets = 3; // a stored company that was reset before the run
    report.Add(row);
    row.seconds = 100;
    row.taps = 70;
    row.resets = 4;
    report.Add(row);
    RunSample away = row;
    away.seconds = 1000;
    // The flag covers the span up to this row, so 100 to 1000 s counts as 900 s away.
    away.playing = false;
    report.Add(away);
    row.seconds = 1100;
    row.taps = 100;
    // A rise from 4 to 6 gives two entries: the first takes the 1000 s and 30 taps since the last
    // reset, the second a span of 0.
    row.resets = 6; // two at once
    row.floors = 2;
    report.Add(row);

    ASSERT_EQ(report.resets().size(), 3U);
    EXPECT_EQ(report.resets()[0].seconds, 100);
    EXPECT_EQ(report.resets()[0].taps, 70);
    EXPECT_EQ(report.resets()[1].sinceBefore, 1000);
    EXPECT_EQ(report.resets()[1].played, 100); // 900 s of it away
    EXPECT_EQ(report.resets()[1].taps, 30);
    EXPECT_EQ(report.resets()[2].sinceBefore, 0);
    EXPECT_EQ(FigureOf(report, "first reset"), "1 min 40 s");
    EXPECT_EQ(FigureOf(report, "first new floor"), "18 min 20 s");
    EXPECT_EQ(FigureOf(report, "away"), "15 min 00 s");
    std::ostringstream markdown;
    report.Write(markdown, "t", "s");
    // Time at the game leaves out the absence: 1100 - 900 = 200 s.
    EXPECT_NE(markdown.str().find("The first new floor opened at 18 min 20 s, after 3 min 20 s at "
                                  "the game."),
              std::string::npos)
        << markdown.str();
}

TEST(RunReportTest, RunsSideBySideOneColumnEach) {
    RunReport first;
    RunReport second;
    first.Add(Row(0, 500));
    first.Add(Row(3600, 500));
    RunSample row = Row(0, 500);
    second.Add(row);
    // Both runs span one hour, so the hourly rate equals the 30 diamonds earned.
    row.seconds = 3600;
    row.diamondsEarned = 30;
    second.Add(row);
    std::ostringstream table;
    RunReport::WriteComparison(table, {{"a", &first}, {"b", &second}});
    EXPECT_NE(table.str().find("| figure | a | b |\n|---|---|---|\n"), std::string::npos)
        << table.str();
    EXPECT_NE(table.str().find("| diamonds per hour | 0.00 (0 earned) | 30.00 (30 earned) |"),
              std::string::npos)
        << table.str();
}

} // namespace
} // namespace tessivane
