/*
 * Checks how a SessionPlan turns text into stretches of playing and being away, and how it answers
 * for a given second: which stretch holds it and how much of that stretch is left. A default plan
 * plays without end, and malformed text is reported through the error string.
 */
#include "sim/SessionPlan.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

TEST(SessionPlanTest, TheStretchesRepeatFromTheStart) {
    std::string error;
    const SessionPlan plan = SessionPlan::Parse("10m on, 8h off,30s on", error);
    ASSERT_EQ(error, "");
    const double cycle = 600 + 8 * 3600 + 30;
    const struct {
        double at;
        bool playing;
        double left;
    } cases[] = {
        {0, true, 600},
        {599.5, true, 0.5},
        {600, false, 8 * 3600},
        {600 + 8 * 3600, true, 30},
        {cycle, true, 600}, // the plan starts again
        {3 * cycle + 700, false, 8 * 3600 - 100},
    };
    // A boundary belongs to the stretch that begins there: 600 s is already the break. In the last
    // case, 700 s into the fourth round is 100 s into the break.
    for (const auto& c : cases) {
        double left = 0;
        const SessionPlan::Stretch stretch = plan.At(c.at, left);
        EXPECT_EQ(stretch.playing, c.playing) << c.at;
        EXPECT_NEAR(left, c.left, 1e-6) << c.at;
    }
    EXPECT_TRUE(plan.HasBreaks());
}

TEST(SessionPlanTest, WithoutAPlanThePlayerNeverLeaves) {
    const SessionPlan always;
    double left = 0;
    EXPECT_TRUE(always.At(1e9, left).playing);
    EXPECT_TRUE(std::isinf(left));
    EXPECT_FALSE(always.HasBreaks());
}

TEST(SessionPlanTest, RefusesPlansThatAreNotStretches) {
    // Among them are a plan with only a break, stretches without a comma between them, an empty
    // stretch, and a number too large for a double.
    for (const char* text : {"", "on", "10m", "10 on", "10m maybe", "-5m on", "0h on", "1h off",
                             "1h on 2h off", "1x on", "1h on,,1h off", "1e999h on"}) {
        std::string error;
        (void)SessionPlan::Parse(text, error);
        EXPECT_NE(error, "") << text;
    }
}

} // namespace
} // namespace tessivane
