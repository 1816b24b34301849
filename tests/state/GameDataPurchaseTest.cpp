// The state changes that purchases make, and a fresh company's first buys
// with the prices the price rules give.

#include "StateTestSupport.hpp"
#include "economy/FormulaManager.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace tessivane::test {
namespace {

// Checks the purchase operations on the one live game state and the price rules that read it. The
// tests call an operation through Live(), then read the result back through Floor(), which returns
// the floor record inside that same object, so a write through either is seen by both. Expected
// numbers count from a fresh company unless a test sets the field first. Price tests also build a
// FormulaManager, whose answers follow the live floor record. The last test drives counters to the
// top of their 32-bit range.
class PurchaseTest : public StateTest {
protected:
    static FloorInformation& Floor() { return Live().floorInfo; }
};

TEST_F(PurchaseTest, TapIncomeDoublesTheBaseAndRaisesItsLevel) {
    Floor().ManualProduction = 6;
    Live().ProductLevelUpgrade();
    // 6 doubled is 12, while the level moves by one from its fresh value of 1.
    EXPECT_EQ(BigInt(12), Floor().ManualProduction);
    EXPECT_EQ(2, Floor().ManualProductionLevel);
}

TEST_F(PurchaseTest, StagedUpgradesAddToTheirFields) {
    // The argument is the amount added: 5 + 1 + 3 = 9. Marketing takes no amount and goes from 1
    // to 2, and offline income goes 5 + 2 = 7.
    Live().UpgradeAutoProduction(1);
    Live().UpgradeAutoProduction(3);
    Live().UpgradeMarketing();
    Live().UpgradeOfflineIncome(2);
    EXPECT_EQ(BigInt(9), Floor().AutoProduction);
    EXPECT_EQ(2, Floor().Marketing);
    EXPECT_EQ(BigInt(7), Floor().OfflineIncomeMultiplier);
}

TEST_F(PurchaseTest, LevelRaisesTouchOnlyTheirOwnLevel) {
    Live().AddAutoLevel();
    // The auto level is the one that starts at 0 in a fresh game, so one raise gives 1; marketing
    // and offline income start at 1.
    EXPECT_EQ(1, Floor().AutoProductionLevel);
    Live().AddMarketingLevel();
    Live().AddMarketingLevel();
    EXPECT_EQ(3, Floor().MarketingLevel);
    Live().AddOfflineIncomeLevel();
    EXPECT_EQ(2, Floor().OfflineIncomeLevel);
    EXPECT_EQ(1, Floor().ManualProductionLevel);
}

TEST_F(PurchaseTest, BoxPriceTwiceFromAFreshState) {
    FormulaManager prices;
    for (int purchase = 0; purchase < 2; ++purchase) {
        Live().UpgradeBoxPrice(1);
        // The price upgrade does not raise the level itself, so the test does. Two rounds give box
        // price 0 + 1 + 1 = 2, sales per click 1, 2, 4 and level 1 + 2 = 3.
        Floor().BoxPriceLevel += 1;
    }
    EXPECT_EQ(BigInt(2), Floor().BoxPrice);
    EXPECT_EQ(4, Floor().SalesPerClick);
    EXPECT_EQ(3, Floor().BoxPriceLevel);
    EXPECT_EQ(75, prices.BoxPriceResetFormula());
}

TEST_F(PurchaseTest, OfficeLevelCountsTowardsOfficeMissions) {
    MissionInfo& mission = (*Live().gameInfo.missionList)[0];
    mission.missionType = 5;
    // With a target of 1, a single floor upgrade must both advance the progress and finish the
    // mission.
    mission.levelToComplete = 1;
    Live().FloorUpgrade();
    EXPECT_EQ(2, Floor().FloorLevel);
    EXPECT_EQ(1, mission.levelThatPlayerHas);
    EXPECT_TRUE(mission.isDone);
}

TEST_F(PurchaseTest, ResetBonusCountsTimeUpgrades) {
    Live().TimeResetUpgrader();
    Live().TimeResetUpgrader();
    EXPECT_EQ(2, Floor().TimeUpgradeResetNumber);
}

TEST_F(PurchaseTest, FreshCompanyBuysTapIncomeAndTheNextPriceGrows) {
    FormulaManager prices;
    ASSERT_EQ(BigInt(6000), prices.ProductLevelFormula());

    // What the tap-income purchase does once the price is paid.
    Live().ProductLevelUpgrade();
    // The helper value goes into the floor record before the second price is asked for; that price
    // is 60000 after 6000.
    Floor().ManualProductionFormulaAssist = prices.auxManualFormula;

    EXPECT_EQ(BigInt(2), Floor().ManualProduction);
    EXPECT_EQ(2, Floor().ManualProductionLevel);
    EXPECT_EQ(BigInt(60000), prices.ProductLevelFormula());
    EXPECT_EQ(BigInt(2), Live().CalculateManualProduction());
}

} // namespace
} // namespace tessivane::test

namespace tessivane::test {
namespace {

// A loaded record may hold counters at the ends of their range; they stay
// there instead of wrapping to negative values.
TEST_F(PurchaseTest, CountersAtTheirLimitStayThere) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Doubling 2^30 gives 2^31, one more than the type can hold.
    Floor().SalesPerClick = 1 << 30;
    Live().UpgradeBoxPrice(1);
    EXPECT_EQ(top, Floor().SalesPerClick);

    Floor().SalesToReset = top;
    // One below the limit, and a click now adds the huge SalesPerClick left by the step above, so
    // the sum would overflow.
    Floor().SalesCounter = top - 1;
    Live().gameInfo.ClickCounter = top;
    Live().AddClick();
    EXPECT_EQ(top, Floor().SalesCounter);
    EXPECT_EQ(top, Live().gameInfo.ClickCounter);

    Floor().FloorLevel = top;
    Live().FloorUpgrade();
    EXPECT_EQ(top, Floor().FloorLevel);

    Floor().MarketResearchBonus = top;
    Floor().BoxPriceLevel = top;
    FormulaManager prices;
    EXPECT_EQ(top, prices.ManualProductionResetFormula());
    EXPECT_EQ(top, prices.BoxPriceResetFormula());

    const GameData next(top, "later", Floor(), Live().gameInfo);
    EXPECT_EQ(top, next.floorInfo.SalesToReset);
    EXPECT_EQ(top, next.floorInfo.LevelToReset);
    // The sales and level thresholds stop at the limit, but tap income is a BigInt and reaches its
    // full value of twice the reset count.
    EXPECT_EQ(BigInt(2) * BigInt(top), next.floorInfo.ManualProduction);
}

} // namespace
} // namespace tessivane::test
