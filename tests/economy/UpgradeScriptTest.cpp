// The upgrade menu: every purchase's price and limits, what a purchase
// changes, the level-up step, the row covers and the cycle-time table.

#include "EconomyRig.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"

#include <functional>

namespace tessivane::test {
namespace {

using Purchase = UpgradeScript::Outcome (UpgradeScript::*)();

// A purchase test writes the members it needs into the live state, calls Refresh() so the menu
// works from them, and only then buys through menu. Both table-driven suites and the sequence
// tests build on this fixture.
class UpgradeScriptTest : public EconomyRig {
protected:
    // Every stored member of the live state, as the local save writes it.
    std::string Snapshot() const {
        // Each call overwrites the stored save and then reads its text back, so it has a side
        // effect despite being const. Two calls with no change between them must give equal text.
        // A value that moves by itself, such as a clock reading, would break the comparison in the
        // refused cases if it were saved.
        save->SaveToDisk(GameData::ToCloudData());
        return PlayerPrefs::GetString(GameData::StorageKey);
    }
    // Below level 1 the production button sells the unlock for 50 rather than a regular step for
    // 200. floor() hands out the live state, which is why a const helper can change it.
    void UnlockProduction() const { floor().AutoProductionLevel = 1; }
};

// --- refused purchases ---------------------------------------------------------

using Outcome = UpgradeScript::Outcome;

// One row is one refusal. The setup puts the state just past a single bound, so that the expected
// outcome can have only one cause.
struct RefusedCase {
    // It becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    // A plain function pointer accepts only lambdas without captures. The rows can still use kRich
    // because it lives at namespace scope and needs no capture.
    void (*setup)(GameData&);
    Purchase buy;
    Outcome why; // the button warns only when the balance is short
};

// The rig comes in through UpgradeScriptTest, and WithParamInterface adds only GetParam().
// Deriving from TestWithParam instead would bring in a second ::testing::Test base.
class RefusedPurchaseTest : public UpgradeScriptTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

// The order matters: the snapshot comes after Refresh(), so anything the refresh itself settles is
// not blamed on the purchase, and the sounds are silenced first, so whatever is heard afterwards
// belongs to this one purchase.
TEST_P(RefusedPurchaseTest, PlaysTheDenialSoundAndChangesNothing) {
    GetParam().setup(data());
    Refresh();
    SilenceAll();
    const std::string before = Snapshot();

    // The row holds a pointer to a member function, and std::invoke calls it on the rig's menu, so
    // one test body serves all the buttons.
    EXPECT_EQ(std::invoke(GetParam().buy, *menu), GetParam().why);

    EXPECT_TRUE(DenialPlayed());
    EXPECT_FALSE(MoneyPurchasePlayed());
    EXPECT_FALSE(DiamondPurchasePlayed());
    EXPECT_EQ(Snapshot(), before) << "the refused purchase changed the state";
}

// The number is too long for a 64-bit integer, hence the string. The limit rows that pay in cash
// use it so that a short balance cannot be the reason for the refusal.
const BigInt kRich("1000000000000000000000");

// The rows ending in OneShort hold one unit less than the price, and their counterparts in
// BoughtPurchaseTest hold exactly the price. Together they pin each price from both sides: 5999 is
// refused and 6000 buys. A changed price therefore has to be changed in both tables.
INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedPurchaseTest,
    ::testing::Values(
        RefusedCase{"TapIncomeOneShort",
                    [](GameData& d) {
                        d.floorInfo.AutoProductionLevel = 1;
                        d.gameInfo.totalCash = 5999; // the price is 6000
                    },
                    &UpgradeScript::ProductLevelUpgrade, Outcome::Unaffordable},
        RefusedCase{"TapIncomeAtLevelSix",
                    [](GameData& d) {
                        // This is the state five tap income purchases lead to, since each raises
                        // the level and the counter by one: level 1 and counter 0 become level 6
                        // and counter 5.
                        d.floorInfo.ManualProductionLevel = 6;
                        d.floorInfo.ManualProductionCounter = 5;
                        d.gameInfo.totalCash = kRich;
                    },
                    &UpgradeScript::ProductLevelUpgrade, Outcome::AtLimit},
        RefusedCase{"ProductionOneShort",
                    [](GameData& d) {
                        d.floorInfo.AutoProductionLevel = 1;
                        d.gameInfo.totalCash = 199; // the price is 200
                    },
                    &UpgradeScript::AutoProductionUpgrade, Outcome::Unaffordable},
        RefusedCase{"ProductionLevelFull",
                    [](GameData& d) {
                        d.floorInfo.AutoProductionLevel = 1;
                        // Five steps fill a production level. The tap income level is still 1
                        // here, so production cannot move on to level 2 and the button has nothing
                        // left to sell.
                        d.floorInfo.AutoProductionCounter = 5;
                        d.gameInfo.totalCash = kRich;
                    },
                    &UpgradeScript::AutoProductionUpgrade, Outcome::AtLimit},
        RefusedCase{"ProductionAboveTapIncome",
                    [](GameData& d) {
                        // Here the counter is empty, so the refusal comes from the levels alone:
                        // production at 2 is ahead of tap income at 1.
                        d.floorInfo.AutoProductionLevel = 2;
                        d.gameInfo.totalCash = kRich;
                    },
                    &UpgradeScript::AutoProductionUpgrade, Outcome::AtLimit},
        RefusedCase{"LockedProductionShortOfFifty", [](GameData& d) { d.gameInfo.totalCash = 49; },
                    &UpgradeScript::AutoProductionUpgrade, Outcome::Unaffordable},
        RefusedCase{"MarketingOneShort", [](GameData& d) { d.gameInfo.totalCash = 149; },
                    &UpgradeScript::MarketingUpgrade, Outcome::Unaffordable},
        RefusedCase{"SixthMarketingAtTapLevelOne",
                    [](GameData& d) {
                        d.floorInfo.MarketingCounter = 5;
                        d.gameInfo.totalCash = kRich;
                    },
                    &UpgradeScript::MarketingUpgrade, Outcome::AtLimit},
        RefusedCase{"OfflineIncomeOneShort", [](GameData& d) { d.gameInfo.totalCash = 119; },
                    &UpgradeScript::OfflineIncomeUpgrade, Outcome::Unaffordable},
        RefusedCase{"OfflineIncomeLevelFull",
                    [](GameData& d) {
                        d.floorInfo.OfflineIncomeCounter = 5;
                        d.gameInfo.totalCash = kRich;
                    },
                    &UpgradeScript::OfflineIncomeUpgrade, Outcome::AtLimit},
        RefusedCase{"OfficeLevelOneShort",
                    [](GameData& d) {
                        // The price is read from the table instead of written out, so a retuned
                        // table needs no edit here. Entry 1 is the price of going from office
                        // level 1 to level 2.
                        d.gameInfo.totalCash =
                            BigInt(FormulaManager::DefaultLevelPrice()[1]) - BigInt(1);
                    },
                    &UpgradeScript::LevelUpgrade, Outcome::Unaffordable},
        RefusedCase{"TapDiamondsOneShort", [](GameData& d) { d.gameInfo.resetCurrency = 9; },
                    &UpgradeScript::MarketResearchUpgrade, Outcome::Unaffordable},
        RefusedCase{"ProductionDiamondsOneShort",
                    [](GameData& d) { d.gameInfo.resetCurrency = 14; },
                    &UpgradeScript::AutoInstanceResetUpgrade, Outcome::Unaffordable},
        RefusedCase{"DiscountDiamondsOneShort", [](GameData& d) { d.gameInfo.resetCurrency = 11; },
                    &UpgradeScript::DiscountResetUpgrade, Outcome::Unaffordable},
        RefusedCase{"SeventhDiscount",
                    [](GameData& d) {
                        // Six is the highest discount level. The large diamond balance rules out
                        // the price as the cause.
                        d.floorInfo.DiscountResetLevel = 6;
                        d.gameInfo.resetCurrency = 100000;
                    },
                    &UpgradeScript::DiscountResetUpgrade, Outcome::AtLimit},
        RefusedCase{"BoxPriceDiamondsOneShort", [](GameData& d) { d.gameInfo.resetCurrency = 24; },
                    &UpgradeScript::BoxPriceResetUpgrade, Outcome::Unaffordable}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- purchases that go through -------------------------------------------------

struct BoughtCase {
    const char* name;
    // A fresh state has neither cash nor diamonds, so funding just one of them lets the test
    // expect both balances to end at zero.
    void (*setup)(GameData&); // the state, with exactly the price to pay
    Purchase buy;
    // Chooses which of the two purchase sounds must play; the other one must stay silent.
    bool withDiamonds;
    // Runs after the purchase, on the live state, and looks only at what this particular button
    // changes. What all purchases share is checked in the test body.
    void (*check)(const GameData&);
};

class BoughtPurchaseTest : public UpgradeScriptTest,
                           public ::testing::WithParamInterface<BoughtCase> {};

TEST_P(BoughtPurchaseTest, TakesThePriceAndChangesTheState) {
    GetParam().setup(data());
    Refresh();
    SilenceAll();
    // These are copies, not references. A reference would follow the live state and make the
    // comparison after the purchase pass whatever happened.
    const BigInt earnedThisRun = info().thisResetCash;
    const BigInt earnedAllTime = info().allTimeCash;

    EXPECT_EQ(std::invoke(GetParam().buy, *menu), UpgradeScript::Outcome::Bought);

    EXPECT_FALSE(DenialPlayed());
    // The two checks use opposite conditions, so exactly one of the sounds must have played.
    EXPECT_EQ(MoneyPurchasePlayed(), !GetParam().withDiamonds);
    EXPECT_EQ(DiamondPurchasePlayed(), GetParam().withDiamonds);
    EXPECT_EQ(info().totalCash, BigInt(0));
    EXPECT_EQ(info().resetCurrency, 0);
    // Spending touches only the balance, never the earnings.
    EXPECT_EQ(info().thisResetCash, earnedThisRun);
    EXPECT_EQ(info().allTimeCash, earnedAllTime);
    GetParam().check(data());
}

INSTANTIATE_TEST_SUITE_P(
    FreshCompany, BoughtPurchaseTest,
    ::testing::Values(
        BoughtCase{"TapIncome",
                   [](GameData& d) {
                       d.floorInfo.AutoProductionLevel = 1;
                       d.gameInfo.totalCash = 6000;
                   },
                   &UpgradeScript::ProductLevelUpgrade, false,
                   [](const GameData& d) {
                       // The purchase moves four members together. The stored base becomes 30000,
                       // and multiplied by the new level 2 it gives the next price of 60000.
                       EXPECT_EQ(d.floorInfo.ManualProduction, BigInt(2));
                       EXPECT_EQ(d.floorInfo.ManualProductionLevel, 2);
                       EXPECT_EQ(d.floorInfo.ManualProductionCounter, 1);
                       EXPECT_EQ(d.floorInfo.ManualProductionFormulaAssist, BigInt(30000));
                   }},
        BoughtCase{"Production",
                   [](GameData& d) {
                       d.floorInfo.AutoProductionLevel = 1;
                       d.gameInfo.totalCash = 200;
                   },
                   &UpgradeScript::AutoProductionUpgrade, false,
                   [](const GameData& d) {
                       // Income goes from 5 to 6 and the stored base from 100 to 160, while the
                       // level stays at 1. Only the counter shows progress until the level-up step
                       // runs.
                       EXPECT_EQ(d.floorInfo.AutoProduction, BigInt(6));
                       EXPECT_EQ(d.floorInfo.AutoProductionCounter, 1);
                       EXPECT_EQ(d.floorInfo.AutoProductionFormulaAssist, BigInt(160));
                   }},
        BoughtCase{"FirstProductionLevelWhileLocked",
                   [](GameData& d) { d.gameInfo.totalCash = 50; },
                   &UpgradeScript::AutoProductionUpgrade, false,
                   [](const GameData& d) {
                       EXPECT_EQ(d.floorInfo.AutoProductionLevel, 1);
                       // Only the level: no base was computed for it, nothing else moves.
                       EXPECT_EQ(d.floorInfo.AutoProduction, BigInt(5));
                       EXPECT_EQ(d.floorInfo.AutoProductionCounter, 0);
                       EXPECT_EQ(d.floorInfo.AutoProductionFormulaAssist, BigInt(100));
                   }},
        BoughtCase{"Marketing", [](GameData& d) { d.gameInfo.totalCash = 150; },
                   &UpgradeScript::MarketingUpgrade, false,
                   [](const GameData& d) {
                       // One purchase adds 1 to Marketing, shortens the automatic click interval
                       // and replaces the stored price base. The interval is a float, so it is
                       // compared with a tolerance.
                       EXPECT_EQ(d.floorInfo.Marketing, 2);
                       EXPECT_FLOAT_EQ(d.floorInfo.TimeToAutoClick, 4.8f);
                       EXPECT_EQ(d.floorInfo.MarketingCounter, 1);
                       EXPECT_EQ(d.floorInfo.MarketingFormulaAssist, BigInt(105));
                   }},
        BoughtCase{"OfflineIncome", [](GameData& d) { d.gameInfo.totalCash = 120; },
                   &UpgradeScript::OfflineIncomeUpgrade, false,
                   [](const GameData& d) {
                       EXPECT_EQ(d.floorInfo.OfflineIncomeMultiplier, BigInt(7));
                       EXPECT_EQ(d.floorInfo.OfflineIncomeCounter, 1);
                       EXPECT_EQ(d.floorInfo.OfflineIncomeFormulaAssist, BigInt(72));
                   }},
        BoughtCase{"OfficeLevel",
                   [](GameData& d) {
                       d.gameInfo.totalCash = BigInt(FormulaManager::DefaultLevelPrice()[1]);
                   },
                   &UpgradeScript::LevelUpgrade, false,
                   [](const GameData& d) {
                       EXPECT_EQ(d.floorInfo.FloorLevel, 2);
                       // For the office level the stored value is the price that was just paid,
                       // unlike tap income, where the base moves on to a new amount.
                       EXPECT_EQ(d.floorInfo.LevelFormulaAssist,
                                 BigInt(FormulaManager::DefaultLevelPrice()[1]));
                   }},
        BoughtCase{"TapDiamonds", [](GameData& d) { d.gameInfo.resetCurrency = 10; },
                   &UpgradeScript::MarketResearchUpgrade, true,
                   [](const GameData& d) { EXPECT_EQ(d.floorInfo.MarketResearchBonus, 1); }},
        BoughtCase{
            "ProductionDiamonds", [](GameData& d) { d.gameInfo.resetCurrency = 15; },
            &UpgradeScript::AutoInstanceResetUpgrade, true,
            [](const GameData& d) { EXPECT_EQ(d.floorInfo.AutoProductionInstanceLevel, 1); }},
        BoughtCase{"DiscountDiamonds", [](GameData& d) { d.gameInfo.resetCurrency = 12; },
                   &UpgradeScript::DiscountResetUpgrade, true,
                   [](const GameData& d) { EXPECT_EQ(d.floorInfo.DiscountResetLevel, 1); }},
        BoughtCase{"BoxPriceDiamonds", [](GameData& d) { d.gameInfo.resetCurrency = 25; },
                   &UpgradeScript::BoxPriceResetUpgrade, true,
                   [](const GameData& d) {
                       // The level starts at 1 and not at 0, so the first purchase leaves it at 2.
                       // The next price is worked out from it.
                       EXPECT_EQ(d.floorInfo.BoxPrice, BigInt(1));
                       EXPECT_EQ(d.floorInfo.SalesPerClick, 2);
                       EXPECT_EQ(d.floorInfo.BoxPriceLevel, 2);
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- sequences of purchases ------------------------------------------------------

TEST_F(UpgradeScriptTest, TapIncomeNextPriceGrowsFromTheStoredBase) {
    UnlockProduction();
    info().totalCash = 6000;
    Refresh();
    EXPECT_EQ(menu->productLevelFormula(), BigInt(6000));
    menu->ProductLevelUpgrade();
    EXPECT_EQ(menu->productLevelFormula(), BigInt(60000)); // base 30000 x 2
}

// Production stays locked throughout, so tap income does not depend on it. The amount is 2 after
// the first purchase and 32 after the fifth, which is a doubling each time: 2, 4, 8, 16, 32.
TEST_F(UpgradeScriptTest, TapIncomeStopsAfterFivePurchases) {
    info().totalCash = kRich;
    Refresh();
    for (int i = 0; i < 5; ++i) {
        menu->ProductLevelUpgrade();
    }
    EXPECT_EQ(floor().ManualProductionLevel, 6);
    EXPECT_EQ(floor().ManualProductionCounter, 5);
    EXPECT_EQ(floor().ManualProduction, BigInt(32));
    SilenceAll();
    // Taken after the five purchases, so the test does not depend on what they cost. It proves
    // only that the sixth attempt takes nothing.
    const BigInt left = info().totalCash;
    menu->ProductLevelUpgrade();
    EXPECT_TRUE(DenialPlayed());
    EXPECT_EQ(floor().ManualProductionLevel, 6);
    EXPECT_EQ(info().totalCash, left);
}

TEST_F(UpgradeScriptTest, StagedUpgradeWaitsForTapIncomeThenLevelsUpInTheNextFrame) {
    info().totalCash = kRich;
    // Without this the first production purchase would only unlock level 1 and leave the counter
    // at 0. The loop would then end at counter 4, and production would not be full when the
    // level-up step runs.
    UnlockProduction();
    Refresh();
    for (int i = 0; i < 5; ++i) {
        menu->MarketingUpgrade();
        menu->AutoProductionUpgrade();
        menu->OfflineIncomeUpgrade();
    }
    h.RunFrame(); // the level-up step may not move them: tap income is still level 1
    EXPECT_EQ(floor().MarketingCounter, 5);
    EXPECT_EQ(floor().MarketingLevel, 1);
    // Five purchases add 1 each to the starting value of 1.
    EXPECT_EQ(floor().Marketing, 6);
    SilenceAll();
    menu->MarketingUpgrade();
    EXPECT_TRUE(DenialPlayed());
    EXPECT_EQ(floor().Marketing, 6);

    // Tap income goes to level 2, which lifts the bound for the three full upgrades. The step in
    // the next frame then raises each of them by one level and sets its counter back to 0.
    menu->ProductLevelUpgrade();
    EXPECT_EQ(floor().MarketingLevel, 1) << "levels rise in the step, not in the purchase";
    h.RunFrame();
    EXPECT_EQ(floor().MarketingLevel, 2);
    EXPECT_EQ(floor().MarketingCounter, 0);
    EXPECT_EQ(floor().AutoProductionLevel, 2);
    EXPECT_EQ(floor().AutoProductionCounter, 0);
    EXPECT_EQ(floor().OfflineIncomeLevel, 2);
    EXPECT_EQ(floor().OfflineIncomeCounter, 0);
    EXPECT_FLOAT_EQ(bars[1]->fillAmount(), 0.0f); // the bar empties with the new level

    SilenceAll();
    // With the counter back at 0 the button sells again. The result is 7, one more than before, so
    // the level-up itself added nothing to Marketing.
    menu->MarketingUpgrade();
    EXPECT_TRUE(MoneyPurchasePlayed());
    EXPECT_EQ(floor().Marketing, 7);
}

TEST_F(UpgradeScriptTest, TwoBoxPricePurchasesFromAFreshState) {
    // The price is 25 times the box price level: 25 at level 1 and 50 at level 2. After both
    // purchases the level is 3, which gives the 75 expected at the end.
    info().resetCurrency = 25 + 50;
    Refresh();
    menu->BoxPriceResetUpgrade();
    menu->BoxPriceResetUpgrade();
    EXPECT_EQ(floor().BoxPrice, BigInt(2));
    EXPECT_EQ(floor().SalesPerClick, 4);
    EXPECT_EQ(floor().BoxPriceLevel, 3);
    EXPECT_EQ(info().resetCurrency, 0);
    EXPECT_EQ(menu->boxPriceResetFormula(), 75);
}

TEST_F(UpgradeScriptTest, SixDiscountLevelsThenTheSeventhIsRefused) {
    // The price grows by 12 with each level. The first six cost 252 of the 336 diamonds and leave
    // 84, the next amount in the same series, so the seventh attempt fails on the limit and not on
    // the balance.
    info().resetCurrency = 12 + 24 + 36 + 48 + 60 + 72 + 84;
    Refresh();
    for (int i = 0; i < 6; ++i) {
        menu->DiscountResetUpgrade();
    }
    EXPECT_EQ(floor().DiscountResetLevel, 6);
    EXPECT_EQ(info().resetCurrency, 84);
    SilenceAll();
    menu->DiscountResetUpgrade();
    EXPECT_TRUE(DenialPlayed());
    EXPECT_EQ(floor().DiscountResetLevel, 6);
    EXPECT_EQ(info().resetCurrency, 84);
}

TEST_F(UpgradeScriptTest, OfficeLevelAskesTheFloorCheckAndUncoversUnlockedRows) {
    std::vector<std::int32_t> asked;
    // Records the argument of every call. The later comparison with a one-element list proves that
    // the check was asked once, and with the new level 5 rather than the old level 4.
    menu->_resetManagerNeedTimer = [&](std::int32_t level) { asked.push_back(level); };
    floor().FloorLevel = 4;
    floor().UnlockedUpgrades = 2;
    info().totalCash = kRich;
    Refresh();
    menu->LevelUpgrade();
    EXPECT_EQ(floor().FloorLevel, 5);
    EXPECT_EQ(asked, std::vector<std::int32_t>{5});
    // UnlockedUpgrades is a count: 2 opens the rows at index 0 and 1, and the row at index 2 keeps
    // its cover.
    EXPECT_FALSE(covers[0]->activeSelf());
    EXPECT_FALSE(covers[1]->activeSelf());
    EXPECT_TRUE(covers[2]->activeSelf());
}

TEST_F(UpgradeScriptTest, LockedProductionButtonSellsTheFirstLevelAndStartsTheCycle) {
    info().totalCash = 50;
    Refresh();
    EXPECT_EQ(menu->autoProductionFormula(), BigInt(50));
    menu->AutoProductionUpgrade();
    EXPECT_EQ(floor().AutoProductionLevel, 1);
    EXPECT_TRUE(production->cycleRunning());
    // The purchase spent the whole 50, so the balance holds only what the cycle earns: 5 after
    // five seconds and 10 after ten. A second cycle started by mistake would push it higher.
    h.RunFor(5.0);
    EXPECT_EQ(info().totalCash, BigInt(5)); // one sale at production level 1
    h.RunFor(5.0);
    EXPECT_EQ(info().totalCash, BigInt(10)) << "one cycle, not two";
    Refresh();
    EXPECT_EQ(menu->autoProductionFormula(), BigInt(200)); // the level-1 price from now on
}

TEST_F(UpgradeScriptTest, TimeChangeReadsTheTableAndKeepsToIt) {
    // The level is used directly as the index, without subtracting one. A level past the end gets
    // the last entry and a warning that names it, and a negative level gets the first entry.
    const std::vector<float>& table = formulas->floorTimeTable.timeRef;
    EXPECT_FLOAT_EQ(menu->TimeChange(1), table[1]);
    EXPECT_FLOAT_EQ(menu->TimeChange(31), table[31]);
    EXPECT_FLOAT_EQ(menu->TimeChange(500), table.back());
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "500"));
    EXPECT_FLOAT_EQ(menu->TimeChange(-3), table.front());
}

TEST_F(UpgradeScriptTest, CoversStayForRowsNotUnlocked) {
    // The argument is a number of rows, so 0 uncovers none. A count above the number of covers
    // must stop at the last one instead of reading past the list.
    menu->VisualUnlock(0);
    for (GameObject* cover : covers) {
        EXPECT_TRUE(cover->activeSelf());
    }
    menu->VisualUnlock(9); // more than there are covers
    for (GameObject* cover : covers) {
        EXPECT_FALSE(cover->activeSelf());
    }
}

} // namespace
} // namespace tessivane::test
