// The price rules: money prices with their next bases and the discount, the
// office-level price, the diamond prices and the game's own tables.

#include "economy/FormulaManager.hpp"

#include "StateTestSupport.hpp"
#include "base/IndexOutOfRangeException.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

// Exercises the price rules by writing the inputs into the live game state and then calling
// FormulaManager, which reads them from there. A rule returns the price to pay, discount already
// taken off, and as a side effect leaves the base for the next purchase in its own aux field, the
// price in its canUp field and the base it read in the shared auxNum. The tests therefore call a
// rule before they look at those fields. Arithmetic is whole-number BigInt, so the order of
// division and multiplication decides the expected values.
class FormulaManagerTest : public StateTest {
protected:
    static FloorInformation& Floor() { return Live().floorInfo; }
    static GameInformation& Info() { return Live().gameInfo; }

    FormulaManager prices;
};

// With no resets and no discount, the tap base 3000 gives a price of 3000 * 2 and a next base of
// 3000 * 10. Marketing goes from 75 to 75 + 15 * 2 = 105, offline income from 60 to 60 + 12 = 72.
// The level price at office level 1 comes straight from the table.
TEST_F(FormulaManagerTest, FreshCompanyPrices) {
    EXPECT_EQ(BigInt(6000), prices.ProductLevelFormula());
    EXPECT_EQ(BigInt(30000), prices.auxManualFormula);
    EXPECT_EQ(BigInt(50), prices.AutoProductionFormula()); // production locked
    EXPECT_EQ(BigInt(150), prices.MarketingFormula());
    EXPECT_EQ(BigInt(105), prices.auxMarketingFormula);
    EXPECT_EQ(BigInt(120), prices.OfflineIncomeFormula());
    EXPECT_EQ(BigInt(72), prices.auxOfflineIncomeFormula);
    EXPECT_EQ(BigInt(FormulaManager::DefaultLevelPrice()[1]), prices.LevelFormula());

    Floor().AutoProductionLevel = 1; // bought by the first-run tutorial
    EXPECT_EQ(BigInt(200), prices.AutoProductionFormula());
    EXPECT_EQ(BigInt(160), prices.auxAutoFormula);
}

// Member pointers let one loop run the five rules and find the field in which each leaves its
// price. Production must be unlocked first, since the locked rule returns before it stores
// anything.
TEST_F(FormulaManagerTest, EachRuleKeepsItsPriceAndTheBaseItRead) {
    Floor().AutoProductionLevel = 1;
    const struct {
        BigInt (FormulaManager::*rule)();
        BigInt FormulaManager::*lastPrice;
        BigInt base;
    } rules[] = {
        {&FormulaManager::ProductLevelFormula, &FormulaManager::canUpManual, 3000},
        {&FormulaManager::AutoProductionFormula, &FormulaManager::canUpAuto, 100},
        {&FormulaManager::MarketingFormula, &FormulaManager::canUpMarketing, 75},
        {&FormulaManager::OfflineIncomeFormula, &FormulaManager::canUpOfflineIncome, 60},
        {&FormulaManager::LevelFormula, &FormulaManager::canUpLevel, 300},
    };
    // auxNum is shared and overwritten by each rule, so it has to be checked right after the call.
    // The level rule also stores its base, 300, although at this office level the price comes from
    // the table.
    for (const auto& r : rules) {
        const BigInt price = (prices.*r.rule)();
        EXPECT_EQ(price, prices.*r.lastPrice);
        EXPECT_EQ(r.base, prices.auxNum);
    }
}

// At production level 0 the rule returns a flat 50. Discount level 6 would take most of it and 123
// marks auxNum, so the test shows that neither the discount nor the stored results come into play.
TEST_F(FormulaManagerTest, LockedProductionPriceTouchesNothing) {
    Floor().DiscountResetLevel = 6;
    prices.auxNum = 123;
    EXPECT_EQ(BigInt(50), prices.AutoProductionFormula());
    EXPECT_EQ(BigInt(123), prices.auxNum);
    EXPECT_TRUE(prices.auxAutoFormula.IsNull());
    EXPECT_TRUE(prices.canUpAuto.IsNull());
}

// A null BigInt is not the same as zero here: Start gives the listed prices a real 0, while the
// marketing price stays null until its rule has run.
TEST_F(FormulaManagerTest, StartClearsTheLastPricesButMarketing) {
    prices.Start();
    for (const BigInt* price : {&prices.canUpManual, &prices.canUpAuto, &prices.canUpBoxPrice,
                                &prices.canUpOfflineIncome, &prices.canUpLevel}) {
        EXPECT_EQ(BigInt(0), *price);
    }
    EXPECT_TRUE(prices.canUpMarketing.IsNull());
    EXPECT_EQ(BigInt(0), prices.auxNum);
}

// Each division drops its remainder, in the order the rule states.
struct MoneyRuleCase {
    // The name becomes part of the test's name, so gtest needs it to be unique within the suite
    // and made of letters and digits.
    const char* name;
    BigInt (FormulaManager::*rule)();
    BigInt FormulaManager::*nextBase;
    BigInt FloorInformation::*base;
    std::int32_t FloorInformation::*level; // nullptr: the rule has none
    int baseValue;
    int levelValue;
    int resets;
    int discount;
    // The next base comes before the price in the case rows, although the price is what the rule
    // returns. The next base is expected without any discount.
    int expectedNextBase;
    int expectedPrice;
};

// The fixture already brings in gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class MoneyRuleTest : public FormulaManagerTest,
                      public ::testing::WithParamInterface<MoneyRuleCase> {};

TEST_P(MoneyRuleTest, PriceAndNextBase) {
    const MoneyRuleCase& c = GetParam();
    Floor().*c.base = c.baseValue;
    if (c.level != nullptr) {
        Floor().*c.level = c.levelValue;
    }
    Info().resetCount = c.resets;
    Floor().DiscountResetLevel = c.discount;

    // This call also fills the next base, so it has to come before the check below it.
    EXPECT_EQ(BigInt(c.expectedPrice), (prices.*c.rule)());
    EXPECT_EQ(BigInt(c.expectedNextBase), prices.*c.nextBase);
}

using FM = FormulaManager;
using FI = FloorInformation;

// At discount level 1, a price of 6666 loses (6666 / 20) * 3 = 999 and becomes 5667.
// ProductionTruncatesTheFifth has 103 / 5 = 20, so the next base is 103 + 60 + 2 = 165;
// multiplying by 3 before dividing would give 61 and 166. A discounted case keeps the next base of
// its undiscounted twin, so a discount never lowers later prices.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyRuleTest,
    ::testing::Values(
        // Am * (r + 10), Am * (r + 2), less (price / 20) * 3 at discount level 1
        MoneyRuleCase{"TapAfterTwoResets", &FM::ProductLevelFormula, &FM::auxManualFormula,
                      &FI::ManualProductionFormulaAssist, nullptr, 3000, 0, 2, 0, 36000, 12000},
        MoneyRuleCase{"TapDiscounted", &FM::ProductLevelFormula, &FM::auxManualFormula,
                      &FI::ManualProductionFormulaAssist, nullptr, 3333, 0, 0, 1, 33330, 5667},
        // Aa + ((Aa / 5) * 3 + r); Aa * La * (r + 2)
        MoneyRuleCase{"ProductionTruncatesTheFifth", &FM::AutoProductionFormula,
                      &FM::auxAutoFormula, &FI::AutoProductionFormulaAssist,
                      &FI::AutoProductionLevel, 103, 1, 2, 0, 165, 412},
        MoneyRuleCase{"ProductionDiscounted", &FM::AutoProductionFormula, &FM::auxAutoFormula,
                      &FI::AutoProductionFormulaAssist, &FI::AutoProductionLevel, 103, 1, 2, 1, 165,
                      352},
        MoneyRuleCase{"ProductionLevelThree", &FM::AutoProductionFormula, &FM::auxAutoFormula,
                      &FI::AutoProductionFormulaAssist, &FI::AutoProductionLevel, 160, 3, 0, 0, 256,
                      960},
        // Ak + ((Ak / 5) * 2 + r); Ak * Lk * (r + 2)
        MoneyRuleCase{"Marketing", &FM::MarketingFormula, &FM::auxMarketingFormula,
                      &FI::MarketingFormulaAssist, &FI::MarketingLevel, 107, 2, 1, 0, 150, 642},
        MoneyRuleCase{"MarketingDiscounted", &FM::MarketingFormula, &FM::auxMarketingFormula,
                      &FI::MarketingFormulaAssist, &FI::MarketingLevel, 107, 2, 1, 6, 150, 66},
        // Ao + ((Ao / 5) * 1 + r); Ao * Lo * (r + 2)
        MoneyRuleCase{"OfflineIncome", &FM::OfflineIncomeFormula, &FM::auxOfflineIncomeFormula,
                      &FI::OfflineIncomeFormulaAssist, &FI::OfflineIncomeLevel, 74, 4, 3, 0, 91,
                      1480},
        MoneyRuleCase{"OfflineIncomeDiscounted", &FM::OfflineIncomeFormula,
                      &FM::auxOfflineIncomeFormula, &FI::OfflineIncomeFormulaAssist,
                      &FI::OfflineIncomeLevel, 74, 4, 3, 4, 91, 592}),
    [](const auto& testCase) { return testCase.param.name; });

struct LevelCase {
    int floorLevel;
    int base;
    int discount;
    // The undiscounted price is kept apart because it serves as the base for the next level.
    int undiscounted;
    int price;
};

class LevelFormulaTest : public FormulaManagerTest,
                         public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelFormulaTest, OfficeLevelPrice) {
    const LevelCase& c = GetParam();
    // Round table values replace the game's own, so a price can be traced to its index: level 8
    // has to give entry 8, which is 800.
    prices.LevelPrice = {0, 100, 200, 300, 400, 500, 600, 700, 800};
    Floor().FloorLevel = c.floorLevel;
    Floor().LevelFormulaAssist = c.base;
    Floor().DiscountResetLevel = c.discount;

    EXPECT_EQ(BigInt(c.price), prices.LevelFormula());
    EXPECT_EQ(BigInt(c.undiscounted), prices.auxLevelFormula);
    EXPECT_EQ(BigInt(c.price), prices.canUpLevel);
}

// Up to level 8 the base is ignored, which the odd 999 would reveal. From level 9 the price is
// base + (base / 100) * percent, so 1055 gives 1055 + 10 * 30 = 1355. In the last case 1150 loses
// (1150 / 20) * 15 = 855, leaving 295, while the stored base stays at 1150.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFormulaTest,
    ::testing::Values(LevelCase{1, 999, 0, 100, 100}, LevelCase{8, 999, 0, 800, 800},
                      LevelCase{8, 999, 2, 800, 560}, LevelCase{9, 1000, 0, 1300, 1300},
                      LevelCase{9, 1055, 0, 1355, 1355}, LevelCase{14, 1000, 0, 1300, 1300},
                      LevelCase{15, 1000, 0, 1380, 1380}, LevelCase{30, 1000, 0, 1330, 1330},
                      LevelCase{50, 1000, 0, 1210, 1210}, LevelCase{75, 1000, 0, 1150, 1150},
                      LevelCase{75, 1000, 5, 1150, 295}));

// An empty table together with level 0 must end in the exception, not in a read past the table or
// a price of zero.
TEST_F(FormulaManagerTest, OfficeLevelOutsideTheTableIsAClearError) {
    Floor().FloorLevel = 0;
    prices.LevelPrice = {};
    EXPECT_THROW(prices.LevelFormula(), IndexOutOfRangeException);
}

struct MultiplierCase {
    int level;
    int percent;
};

// GetLevelMultiplier is static and depends on the level alone, so no game state is set up.
class LevelMultiplierTest : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(LevelMultiplierTest, GrowthByOfficeLevel) {
    EXPECT_EQ(GetParam().percent, FormulaManager::GetLevelMultiplier(GetParam().level));
}

// The values sit on both sides of each band's edge, for example 14 and 15 or 74 and 75, so a
// comparison that is off by one fails. Below level 9 the percentage is 0.
INSTANTIATE_TEST_SUITE_P(Cases, LevelMultiplierTest,
                         ::testing::Values(MultiplierCase{-3, 0}, MultiplierCase{8, 0},
                                           MultiplierCase{9, 30}, MultiplierCase{14, 30},
                                           MultiplierCase{15, 38}, MultiplierCase{29, 38},
                                           MultiplierCase{30, 33}, MultiplierCase{49, 33},
                                           MultiplierCase{50, 21}, MultiplierCase{74, 21},
                                           MultiplierCase{75, 15}, MultiplierCase{100000, 15}));

struct DiscountCase {
    int price;
    int level;
    int taken;
};

class DiscountTest : public FormulaManagerTest,
                     public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(DiscountTest, FifteenPercentPerLevelWithTheDefaultTable) {
    EXPECT_EQ(BigInt(GetParam().taken),
              prices.CalculateDiscount(GetParam().price, GetParam().level));
}

// Levels outside 1 to 6 take nothing off. The small prices show the division coming first: 39 / 20
// = 1, times 3 is 3, where multiplying first would give 5. For 19 at level 6 the result agrees
// with (19 / 10) * 9 = 9.
INSTANTIATE_TEST_SUITE_P(Cases, DiscountTest,
                         ::testing::Values(DiscountCase{1000, 0, 0}, DiscountCase{1000, 1, 150},
                                           DiscountCase{1000, 2, 300}, DiscountCase{1000, 3, 450},
                                           DiscountCase{1000, 4, 600}, DiscountCase{1000, 5, 750},
                                           DiscountCase{1000, 6, 900}, DiscountCase{1000, 7, 0},
                                           DiscountCase{1000, -1, 0},
                                           // the share of the divided price, remainder dropped
                                           DiscountCase{39, 1, 3}, DiscountCase{19, 6, 9}));

// Only the divisor for level 5 changes: (1000 / 100) * 15 = 150, compared with 750 from the
// default table. The rule must read the table on the instance.
TEST_F(FormulaManagerTest, DiscountUsesTheAuthoredDivisor) {
    prices.discountLevelReference[5] = 100;
    EXPECT_EQ(BigInt(150), prices.CalculateDiscount(1000, 5));
}

// The first three prices are a base times the level plus one: 10 * 3, 15 * 4 and 12 * 5. The box
// price has no added one, so level 3 costs 25 * 3 = 75.
TEST_F(FormulaManagerTest, DiamondPrices) {
    EXPECT_EQ(10, prices.ManualProductionResetFormula());
    EXPECT_EQ(15, prices.AutoProductionResetFormula());
    EXPECT_EQ(12, prices.DiscountResetFormula());
    EXPECT_EQ(25, prices.BoxPriceResetFormula());

    Floor().MarketResearchBonus = 2;
    Floor().AutoProductionInstanceLevel = 3;
    Floor().DiscountResetLevel = 4;
    Floor().BoxPriceLevel = 3;
    EXPECT_EQ(30, prices.ManualProductionResetFormula());
    EXPECT_EQ(60, prices.AutoProductionResetFormula());
    EXPECT_EQ(60, prices.DiscountResetFormula());
    EXPECT_EQ(75, prices.BoxPriceResetFormula());
}

// --- the game's own tables

TEST(FormulaTablesTest, CycleTimesStepByTwoTenthsAboveThreeSecondsAndByOneTenthBelow) {
    // Entries 1 to 31 are the usable steps and entry 0 is not checked. Ten steps of 0.2 lead from
    // 5 to 3 at entry 11, then twenty of 0.1 lead to 1 at entry 31.
    const auto& times = FormulaManager::DefaultFloorTimeTable().timeRef;
    ASSERT_EQ(32U, times.size());
    EXPECT_EQ(5.0f, times[1]);
    EXPECT_EQ(3.0f, times[11]);
    EXPECT_EQ(1.0f, times[31]);
    // Starting at 2 keeps entry 0 out of the differences. Subtracting floats leaves small rounding
    // errors, hence the tolerance here and the exact comparison for single entries.
    for (std::size_t step = 2; step < times.size(); ++step) {
        const float expectedStep = times[step - 1] > 3.0f ? 0.2f : 0.1f;
        EXPECT_NEAR(expectedStep, times[step - 1] - times[step], 1e-5) << "step " << step;
    }
    // The entries are the floats nearest their decimal values.
    EXPECT_EQ(2.9f, times[12]);
    EXPECT_EQ(1.1f, times[30]);
    // A fresh game's cycle is the first step's.
    EXPECT_EQ(FloorInformation{}.TimeToAutoClick, times[1]);
}

// Up to level 8 the price is read from the table and from level 9 it is computed, so the default
// table has to follow the same 30 percent rule. The first price is 300 + 3 * 30 = 390 and the
// second 390 + 3 * 30 = 480. The loop stops at 14 because level 15 begins the 38 percent band.
TEST_F(FormulaManagerTest, OfficeLevelPriceGrowsByTheSameStepBeforeAndAfterLevelNine) {
    BigInt previous = Floor().LevelFormulaAssist;
    for (int level = 1; level <= 14; ++level) {
        const BigInt price = prices.LevelFormula();
        EXPECT_EQ(previous + (previous / 100) * 30, price) << "level " << level;
        // What the level purchase does with the price rules' results.
        Floor().LevelFormulaAssist = prices.auxLevelFormula;
        // The upgrade raises FloorLevel by one, so the next call prices the following level from
        // the base just stored.
        Live().FloorUpgrade();
        previous = price;
    }
    EXPECT_EQ(15, Floor().FloorLevel);
}

} // namespace
} // namespace tessivane::test
