// Income rules of the game state and the bookkeeping of earned money.

#include "StateTestSupport.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace tessivane::test {
namespace {

// Checks how the live game state turns its fields into income and where earned money is booked.
// The calculation tests set multipliers in the floor and game records and compare the resulting
// BigInt, with divisions dropping their remainder before any multiplication. The bookkeeping tests
// then send money in through a tap, a mission reward or a franchise payout. All three credit the
// same balances, but they differ in whether the profit counter and the money missions move too.
class IncomeTest : public StateTest {
protected:
    static FloorInformation& Floor() { return Live().floorInfo; }
    static GameInformation& Info() { return Live().gameInfo; }

    // Puts a mission of the given kind into a slot.
    static MissionInfo& Mission(std::size_t slot, std::int32_t type) {
        MissionInfo& mission = (*Info().missionList)[slot];
        mission.missionType = type;
        return mission;
    }
};

struct BoxPriceCase {
    int boxPrice;
    int temporary;
    int factor;
};

class BoxPriceTest : public IncomeTest, public ::testing::WithParamInterface<BoxPriceCase> {};

TEST_P(BoxPriceTest, FactorOfTheBoxPriceAndTheTemporaryBonus) {
    Floor().BoxPrice = GetParam().boxPrice;
    Floor().TemporaryBoxPriceModifier = GetParam().temporary;
    EXPECT_EQ(BigInt(GetParam().factor), Live().CalculateBoxPrice());
}

// The factor is twice the box price, but 1 when the box price is 0, so an unimproved company still
// earns. The temporary bonus then multiplies it: 3 * 2 * 2 = 12.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPriceTest,
                         ::testing::Values(BoxPriceCase{0, 1, 1}, BoxPriceCase{1, 1, 2},
                                           BoxPriceCase{2, 1, 4}, BoxPriceCase{3, 1, 6},
                                           BoxPriceCase{3, 2, 12}, BoxPriceCase{0, 2, 2}));

TEST_F(IncomeTest, FreshCompanyEarnsOneByTapAndFiveBySaleOnceProductionRuns) {
    EXPECT_EQ(BigInt(1), Live().CalculateManualProduction());
    EXPECT_EQ(BigInt(0), Live().CalculateAutoProduction()); // production locked
    Floor().AutoProductionLevel = 1;
    EXPECT_EQ(BigInt(5), Live().CalculateAutoProduction());
}

// The argument of the second form replaces only the stored tap base; research, milestone and box
// price still come from the state. This allows a preview of a purchase that has not been made.
TEST_F(IncomeTest, TapIncomeMultipliesBaseResearchMilestoneAndBoxPrice) {
    Floor().ManualProduction = 8;
    Floor().MarketResearchBonus = 2;
    Info().ClickMilestoneMultiplier = 3;
    Floor().BoxPrice = 1;
    EXPECT_EQ(BigInt(60), Live().CalculateManualProduction());            // (8 + 2) * 3 * 2
    EXPECT_EQ(BigInt(108), Live().CalculateManualProduction(BigInt(16))); // (16 + 2) * 3 * 2
}

struct AutoCase {
    int production;
    int boxPrice;
    int level;
    int instanceLevel;
    int floorMilestone;
    int expected;
};

class AutoProductionTest : public IncomeTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoProductionTest, SaleIncomeTruncatesTheTenthBeforeMultiplying) {
    const AutoCase& c = GetParam();
    Floor().AutoProduction = c.production;
    Floor().BoxPrice = c.boxPrice;
    Floor().AutoProductionLevel = c.level;
    Floor().AutoProductionInstanceLevel = c.instanceLevel;
    Info().FloorMilestoneMultiplier = c.floorMilestone;
    EXPECT_EQ(BigInt(c.expected), Live().CalculateAutoProduction());
}

// The diamond level adds tenths of the base, and the sum is then multiplied by box price, level
// and milestone. For 25 at diamond level 3 that is 25 + 2 * 3 = 31, where multiplying before
// dividing would give 32. Level 0 makes the whole product zero.
INSTANTIATE_TEST_SUITE_P(Cases, AutoProductionTest,
                         ::testing::Values(AutoCase{25, 0, 1, 3, 1, 31},  // 25 + (25 / 10) * 3
                                           AutoCase{25, 0, 1, 0, 1, 25},  // no diamond level
                                           AutoCase{9, 0, 1, 5, 1, 9},    // the tenth of 9 is 0
                                           AutoCase{5, 1, 3, 0, 1, 30},   // 5 * 2 * 3
                                           AutoCase{25, 0, 1, 3, 4, 124}, // 31 * 4
                                           AutoCase{25, 0, 0, 3, 4, 0})); // locked

TEST_F(IncomeTest, SaleIncomePreviewUsesTheGivenBase) {
    Floor().AutoProductionLevel = 2;
    EXPECT_EQ(BigInt(12), Live().CalculateAutoProduction(BigInt(6)));
}

struct ProfitCase {
    float cycle;
    int saleValue;
    int expected;
};

class ProfitPerSecondTest : public IncomeTest, public ::testing::WithParamInterface<ProfitCase> {};

// Production level 1, with the other factors at their fresh values, makes the sale income equal to
// the given base, so the expected figure depends on the cycle alone.
TEST_P(ProfitPerSecondTest, OnlyTheListedCycleTimesHaveAFigure) {
    Floor().AutoProductionLevel = 1;
    Floor().AutoProduction = GetParam().saleValue;
    EXPECT_EQ(BigInt(GetParam().expected), Live().CalculateProfitPerSecond(GetParam().cycle));
}

// The cycle is matched as an exact float, so 0.9000001 gets 0 just like the unlisted 0.75 and 2.
// From 0.9 down to 0.6 the tenth is taken first: 25 / 10 = 2, times 9 is 18. At 0.5 the value is
// halved, 7 / 2 = 3.
INSTANTIATE_TEST_SUITE_P(Cases, ProfitPerSecondTest,
                         ::testing::Values(ProfitCase{1.0f, 7, 7}, ProfitCase{0.9f, 25, 18},
                                           ProfitCase{0.8f, 25, 16}, ProfitCase{0.7f, 25, 14},
                                           ProfitCase{0.6f, 25, 12}, ProfitCase{0.5f, 7, 3},
                                           ProfitCase{0.75f, 25, 0}, ProfitCase{2.0f, 25, 0},
                                           ProfitCase{0.9000001f, 25, 0}));

struct OfflineCase {
    int total;
    int percent;
    int expected;
};

class OfflineIncomeTest : public IncomeTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineIncomeTest, ShareTruncatesTheHundredthFirst) {
    Floor().OfflineIncomeMultiplier = GetParam().percent;
    EXPECT_EQ(BigInt(GetParam().expected), Live().CalculateOfflineIncome(GetParam().total));
}

// The total is divided by 100 before the percentage is applied: 12345 gives 123 * 7 = 861, and
// totals below 100 give nothing even at 65 percent.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineIncomeTest,
                         ::testing::Values(OfflineCase{199, 5, 5}, OfflineCase{99, 65, 0},
                                           OfflineCase{1000, 0, 0}, OfflineCase{12345, 7, 861}));

TEST_F(IncomeTest, ResetPaysFifteenDiamonds) {
    EXPECT_EQ(15, Live().CalculateNewDiamonds());
}

// The level base is compared with the state field itself, the others by value. 3000, 100, 75 and
// 60 are the bases a fresh company starts with.
TEST_F(IncomeTest, PriceBasesAreTheStateFields) {
    Floor().LevelFormulaAssist = 11;
    EXPECT_TRUE(Live().GetLevelFormula().SameObject(Floor().LevelFormulaAssist));
    EXPECT_EQ(BigInt(3000), Live().GetManualFormula());
    EXPECT_EQ(BigInt(100), Live().GetAutoFormula());
    EXPECT_EQ(BigInt(75), Live().GetMarketingFormula());
    EXPECT_EQ(BigInt(60), Live().GetOfflineIncomeFormula());
}

// --- bookkeeping

TEST_F(IncomeTest, AddCashCreditsAllThreeBalancesTheProfitCounterAndMoneyMissions) {
    MissionInfo& mission = Mission(1, 2);
    mission.cashThatPlayerHas = 0;
    mission.cashToComplete = 50;
    // The three balances start at different amounts, so crediting the wrong one cannot go
    // unnoticed.
    Info().totalCash = 10;
    Info().thisResetCash = 20;
    Info().allTimeCash = 30;

    // 40 stays below the mission's target of 50, so the amount reaches the mission without being
    // cut.
    Live().AddCash(40);

    EXPECT_EQ(BigInt(50), Info().totalCash);
    EXPECT_EQ(BigInt(60), Info().thisResetCash);
    EXPECT_EQ(BigInt(70), Info().allTimeCash);
    EXPECT_EQ(BigInt(40), Floor().ProfitCounter);
    EXPECT_EQ(BigInt(40), mission.cashThatPlayerHas);
}

struct ProfitCapCase {
    int counter;
    int added;
    int expected;
};

class ProfitCounterTest : public IncomeTest, public ::testing::WithParamInterface<ProfitCapCase> {};

// The limit applies to the counter alone. From 14990 only 10 of the 100 fit under the target of
// 15000, yet the player still receives the full 100.
TEST_P(ProfitCounterTest, NeverRisesAboveTheTarget) {
    Floor().ProfitToReset = 15000;
    Floor().ProfitCounter = GetParam().counter;
    Live().AddCash(GetParam().added);
    EXPECT_EQ(BigInt(GetParam().expected), Floor().ProfitCounter);
    EXPECT_EQ(BigInt(GetParam().added), Info().totalCash);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfitCounterTest,
                         ::testing::Values(ProfitCapCase{0, 100, 100},
                                           ProfitCapCase{14990, 100, 15000},
                                           ProfitCapCase{14900, 100, 15000},
                                           ProfitCapCase{15000, 100, 15000},
                                           // a loaded counter above the target stays as it is
                                           ProfitCapCase{16000, 100, 16000}));

// One call feeds both mission kinds: the tap mission moves by 1 and the money mission by the
// income of 4. Both targets lie above what two taps reach, so no limit hides a wrong amount.
TEST_F(IncomeTest, AddClickEarnsATapCountsTheSaleAndTheTap) {
    Floor().ManualProduction = 4;
    MissionInfo& taps = Mission(0, 1);
    taps.clickToComplete = 3;
    MissionInfo& money = Mission(2, 2);
    money.cashThatPlayerHas = 0;
    money.cashToComplete = 100;

    Live().AddClick();
    Live().AddClick();

    EXPECT_EQ(BigInt(8), Info().totalCash);
    EXPECT_EQ(BigInt(8), Info().thisResetCash);
    EXPECT_EQ(BigInt(8), Info().allTimeCash);
    EXPECT_EQ(BigInt(8), Floor().ProfitCounter);
    EXPECT_EQ(2, Floor().SalesCounter);
    EXPECT_EQ(2, Info().ClickCounter);
    EXPECT_EQ(2, taps.clickThatPlayerHas);
    EXPECT_EQ(BigInt(8), money.cashThatPlayerHas);
}

struct SalesCapCase {
    int counter;
    int perClick;
    int expected;
};

class SalesCounterTest : public IncomeTest, public ::testing::WithParamInterface<SalesCapCase> {};

// SalesPerClick raises the sales counter only. Even at 4 per click the tap earns 1 and counts as
// one click, and a counter already at its target holds back neither.
TEST_P(SalesCounterTest, NeverRisesAboveTheTargetWhileTheTapStillCounts) {
    Floor().SalesToReset = 300;
    Floor().SalesCounter = GetParam().counter;
    Floor().SalesPerClick = GetParam().perClick;
    MissionInfo& taps = Mission(0, 1);
    taps.clickToComplete = 10;

    Live().AddClick();

    EXPECT_EQ(GetParam().expected, Floor().SalesCounter);
    EXPECT_EQ(BigInt(1), Info().totalCash);
    EXPECT_EQ(1, Info().ClickCounter);
    EXPECT_EQ(1, taps.clickThatPlayerHas);
}

// 299 + 4 is cut to 300, while 310, already above the target, is neither raised nor lowered.
INSTANTIATE_TEST_SUITE_P(Cases, SalesCounterTest,
                         ::testing::Values(SalesCapCase{0, 1, 1}, SalesCapCase{296, 4, 300},
                                           SalesCapCase{299, 4, 300}, SalesCapCase{300, 4, 300},
                                           SalesCapCase{310, 1, 310}));

// --- money paid outside the income rules

TEST_F(IncomeTest, MissionRewardCreditsOnlyTheBalances) {
    MissionInfo& money = Mission(0, 2);
    money.cashThatPlayerHas = 0;
    money.cashToComplete = 100;

    Live().AddCashMission(30);

    EXPECT_EQ(BigInt(30), Info().totalCash);
    EXPECT_EQ(BigInt(30), Info().thisResetCash);
    EXPECT_EQ(BigInt(30), Info().allTimeCash);
    EXPECT_EQ(BigInt(0), Floor().ProfitCounter);
    EXPECT_EQ(BigInt(0), money.cashThatPlayerHas);
}

// Unlike a mission reward, a payout does move money missions, by the same 30 that reaches the
// balances.
TEST_F(IncomeTest, FranchisePayoutAdvancesMoneyMissionsButNotTheProfitCounter) {
    MissionInfo& money = Mission(0, 2);
    money.cashThatPlayerHas = 0;
    money.cashToComplete = 100;

    Live().FranchisePayOut(30);

    EXPECT_EQ(BigInt(30), Info().totalCash);
    EXPECT_EQ(BigInt(30), Info().thisResetCash);
    EXPECT_EQ(BigInt(30), Info().allTimeCash);
    EXPECT_EQ(BigInt(0), Floor().ProfitCounter);
    EXPECT_EQ(BigInt(30), money.cashThatPlayerHas);
}

// The arguments are the franchise number, the cycles and the base, so the first line is 100 * 2 *
// 3 = 600. Numbers outside 1 to 5 pay 0 instead of failing. Franchise 2 pays 0 because its
// multiplier was left at the fresh value.
TEST_F(IncomeTest, FranchisePayoutIsBaseTimesMultiplierTimesCycles) {
    Info().FranchiseOneMutiplier = 2;
    Info().FranchiseThreeMutiplier = 5;
    Info().FranchiseFiveMutiplier = 7;
    EXPECT_EQ(BigInt(600), Live().CalculateFranchisePayOut(1, 3, 100));
    EXPECT_EQ(BigInt(500), Live().CalculateFranchisePayOut(3, 1, 100));
    EXPECT_EQ(BigInt(1400), Live().CalculateFranchisePayOut(5, 2, 100));
    EXPECT_EQ(BigInt(0), Live().CalculateFranchisePayOut(2, 4, 100)); // multiplier 0
    EXPECT_EQ(BigInt(0), Live().CalculateFranchisePayOut(0, 3, 100));
    EXPECT_EQ(BigInt(0), Live().CalculateFranchisePayOut(6, 3, 100));
}

} // namespace
} // namespace tessivane::test
