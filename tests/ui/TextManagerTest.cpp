// The text display: texts at their limits, money through the real unit
// table, statistics and durations, and the timing of the two transient texts.

#include "ui/TextManager.hpp"

#include "base/Culture.hpp"
#include "base/TimeSpan.hpp"
#include "engine/Application.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Text.hpp"
#include "numbers/BigIntParse.hpp"
#include "numbers/BigIntParseLoader.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/StatisticsUpdater.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

using test::SceneHarness;

// The table is loaded on the first call and then shared by the tests. Being static, it outlives
// each fixture, which matters because every manager keeps a pointer to it.
const BigIntParse& RealNotation() {
    static const BigIntParse notation =
        BigIntParseLoader::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/units.json");
    return notation;
}

class TextManagerTest : public ::testing::Test {
protected:
    // The order matters: the data is reset and the version set before the manager exists, and all
    // texts are in place before the frame that wakes it. Waking looks up the named texts and
    // writes the version, so anything set up later would be missed.
    TextManagerTest() {
        GameData::ResetDataInstance();
        Application::SetVersion("2.4.1");
        manager = harness.Create("Texts")->AddComponent<TextManager>();
        manager->_textToParse = &RealNotation();
        Connect();
        harness.RunFrame(); // Awake
    }
    ~TextManagerTest() override { GameData::ResetDataInstance(); }

    // Each text starts as "unchanged", so a test can tell a text that was never written from one
    // that was written as an empty string.
    Text* MakeText(const std::string& name) {
        return harness.Create(name)->AddComponent<Text>("unchanged");
    }

    void Connect() {
        TextManager& m = *manager;
        // The list holds the addresses of the manager's fields, so the assignment in the loop sets
        // the fields themselves and not copies. Their objects are all called "unnamed", which
        // keeps them from matching the lookup by name.
        for (Text** field : {&m.warningTextBox,
                             &m.ticketTextBox,
                             &m.textPriceOne,
                             &m.textPriceTwo,
                             &m.textPriceThree,
                             &m._rollCount,
                             &m.manualNext,
                             &m.autoNext,
                             &m.marketingNext,
                             &m.offlineNext,
                             &m.profileName,
                             &m.profileCompany,
                             &m.productName,
                             &m.productionText,
                             &m.newPrice,
                             &m.newDiamonds,
                             &m.rankBonusValue,
                             &m.whichRankBonus,
                             &m.whichColorBonus,
                             &m.whichFloorBonus,
                             &m.allTimeCash,
                             &m.totalReset,
                             &m.bestResetCash,
                             &m.bestResetName,
                             &m.lastResetCash,
                             &m.lastResetName,
                             &m.thisProductTime,
                             &m.allTimePlayed,
                             &m.thisProductTimeNameBox,
                             &m.thisResetCash,
                             &m.thisResetName,
                             &m.allTimeResetCurrency,
                             &m.SettingsVersionText}) {
            *field = MakeText("unnamed");
        }
        // The rest are found by their object names when the manager wakes.
        for (const char* name : {"CashTextBox",
                                 "ResetCurrencyBox",
                                 "ProfitBarText",
                                 "FloorLevelTextBox",
                                 "FloorFormula",
                                 "ManualLevel",
                                 "ManualFormula",
                                 "ManualDescription",
                                 "AutoLevel",
                                 "AutoFormula",
                                 "AutoDescription",
                                 "MarketingLevel",
                                 "MarketingFormula",
                                 "MarketingDescription",
                                 "OfflineIncomeLevel",
                                 "OfflineIncomeFormula",
                                 "OfflineIncomeDescription",
                                 "ManualResetLevel",
                                 "ManualResetFormula",
                                 "ManualResetDescription",
                                 "ManualResetNextLevel",
                                 "AutoResetLevel",
                                 "AutoResetFormula",
                                 "AutoResetDescription",
                                 "AutoResetNextLevel",
                                 "DiscountResetLevel",
                                 "DiscountResetFormula",
                                 "DiscountResetDescription",
                                 "DiscountResetNextLevel",
                                 "BoxPriceResetLevel",
                                 "BoxPriceResetFormula",
                                 "BoxPriceResetDescription",
                                 "BoxPriceResetNextLevel"}) {
            // Only the object is made here and no field is assigned, so a misspelt name in the
            // list would leave the manager's lookup without its text.
            MakeText(name);
        }
    }

    // Both helpers ask for the current instance on every call, so they do not hold on to an
    // instance from before a reset.
    static FloorInformation& Floor() { return GameData::dataInstance().floorInfo; }
    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }

    // This runs the four updates that fill the upgrade menu between them. Mind the argument order
    // of the diamond prices: manual 10, auto 15, box price 25, and the discount 12 comes last. In
    // PriceUpdate manual 6000 and auto 200 come first and the floor price 300 last.
    void AllMenuTexts() {
        manager->LevelTextUpdate();
        manager->PriceUpdate(BigInt(6000), BigInt(200), BigInt(150), BigInt(120), BigInt(300));
        manager->DiamondPriceUpdate(BigInt(10), 15, 25, 12);
        manager->ResetDescriptionUpdate(10, 15, 25, 12);
    }

    SceneHarness harness;
    // The scene in the harness owns the manager; this is a plain pointer that must not be deleted
    // here.
    TextManager* manager = nullptr;
};

TEST_F(TextManagerTest, FindsNamedTextsAndWritesTheVersion) {
    // The check is fatal because the next line follows the pointer, and a failed lookup should end
    // the test instead of crashing it.
    ASSERT_NE(manager->cashTextBox, nullptr);
    EXPECT_EQ(manager->cashTextBox->gameObject()->name, "CashTextBox");
    EXPECT_EQ(manager->boxPriceResetNextLevel->gameObject()->name, "BoxPriceResetNextLevel");
    EXPECT_EQ(manager->SettingsVersionText->text, "Version: 2.4.1");
}

// --- money notation ---------------------------------------------------------

struct MoneyCase {
    // Amounts are written as decimal strings so that a case can be as long as BigInt allows,
    // without being limited by an integer literal.
    const char* value;
    const char* text;
};

TEST_F(TextManagerTest, CashFormattingUsesTheUnitTable) {
    // Amounts below 1000 stay whole. K and M show four digits and "aa", which starts at 10^15,
    // shows three, so 123456789012345678 becomes 123aa. Surplus digits are cut and not rounded:
    // 98765 gives 98.76K. A minus sign is kept and the rest is formatted as usual.
    const MoneyCase cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.000K"},
        {"1234", "1.234K"},
        {"98765", "98.76K"},
        {"1234567", "1.234M"},
        {"-1500", "-1.500K"},
        {"1000000000000000", "1.00aa"},
        {"123456789012345678", "123aa"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(manager->CashFormatting(BigInt(c.value)), c.text) << c.value;
    }
    // The int32 and float overloads are static and bypass the unit table, so 123456 stays whole
    // here, while the same amount as a BigInt reads 123.4K.
    EXPECT_EQ(TextManager::CashFormatting(std::int32_t{123456}), "123456");
    EXPECT_EQ(TextManager::CashFormatting(2.9f), "2.9");
    // The nearest float is about 3.00000024; the text has fewer digits than that, so the tail
    // vanishes and no "3.0" is left.
    EXPECT_EQ(TextManager::CashFormatting(3.0000002f), "3");
}

TEST_F(TextManagerTest, CashTextWritesBalanceTicketsAndCoinPacks) {
    Game().playerTickets = 7;
    // The three coin packs are worth half, once and twice this amount. An odd number is used so
    // that the halving has a remainder to drop.
    Floor().LevelFormulaAssist = BigInt(3001);
    manager->CashText(BigInt(45678));
    EXPECT_EQ(manager->cashTextBox->text, "45.67K");
    EXPECT_EQ(manager->ticketTextBox->text, "7");
    EXPECT_EQ(manager->textPriceOne->text, "1.500K"); // 3001 / 2, remainder dropped
    EXPECT_EQ(manager->textPriceTwo->text, "3.001K");
    EXPECT_EQ(manager->textPriceThree->text, "6.002K");

    // CashText is given the balance as an argument, whereas CheckText reads it from totalCash, so
    // the stored value is changed first to tell the two apart.
    Game().totalCash = BigInt(12);
    manager->CheckText();
    EXPECT_EQ(manager->cashTextBox->text, "12");
}

TEST_F(TextManagerTest, BalancesNamesAndRolls) {
    Game().resetCurrency = 42;
    Game().availableRollCount = 3;
    Game().PlayerName = "Ada";
    Floor().CompanyName = "Ada Works";
    Floor().ProductName = "Gizmo";
    manager->CheckResetCurrency();
    manager->RollCountUpdate();
    manager->CheckAllNames();
    EXPECT_EQ(manager->resetCurrencyBox->text, "42");
    EXPECT_EQ(manager->_rollCount->text, "Rolls: 3");
    EXPECT_EQ(manager->profileName->text, "Ada");
    EXPECT_EQ(manager->profileCompany->text, "CEO of Ada Works");
    EXPECT_EQ(manager->productName->text, "Gizmo");
}

// --- upgrade menu -----------------------------------------------------------

TEST_F(TextManagerTest, FreshCompanyMenu) {
    // With fresh data only automatic production is at level 0, and it is the only one of these
    // rows that reads "Locked"; the others start at level 1.
    AllMenuTexts();
    EXPECT_EQ(manager->manualLevel->text, "Level: 1");
    EXPECT_EQ(manager->autoLevel->text, "Locked");
    EXPECT_EQ(manager->autoNext->text, "Next: 1");
    EXPECT_EQ(manager->marketingLevel->text, "Level: 1");
    EXPECT_EQ(manager->offlineIncomeLevel->text, "Level: 1");
    EXPECT_EQ(manager->floorLevel->text, "Level: 1");
    EXPECT_EQ(manager->manualDescription->text, "Rise and shine, butterfly!\nCoins per tap: 1");
    EXPECT_EQ(manager->autoDescription->text, "Make it bigger and better!\nProduction: 0 coins");
    EXPECT_EQ(manager->marketingDescription->text, "Spread the word!\nSales speed: 5s");
    EXPECT_EQ(manager->offlineIncomeDescription->text,
              "Max idle time: 60 min\nIdle production percentage: 5%");
    EXPECT_EQ(manager->manualFormula->text, "6.000K");
    EXPECT_EQ(manager->manualNext->text, "Next level: 2");
    EXPECT_EQ(manager->autoFormula->text, "200");
    EXPECT_EQ(manager->marketingNext->text, "Next: 4.8s");
    EXPECT_EQ(manager->offlineNext->text, "Next: 7%");
    EXPECT_EQ(manager->floorFormula->text, "300");
    EXPECT_EQ(manager->manualResetFormula->text, "10");
    EXPECT_EQ(manager->autoResetFormula->text, "15");
    EXPECT_EQ(manager->boxPriceResetFormula->text, "25");
    EXPECT_EQ(manager->discountResetFormula->text, "12");
}

TEST_F(TextManagerTest, ProductionPreviewOnlyOnceUnlocked) {
    // Only the level is raised. That alone turns "Locked" into "Level: 1" and lifts the production
    // in the description from 0 to 5 coins.
    Floor().AutoProductionLevel = 1;
    AllMenuTexts();
    EXPECT_EQ(manager->autoLevel->text, "Level: 1");
    EXPECT_EQ(manager->autoNext->text, "Next: 6"); // (5 + 1) x factor 1 x level 1
    EXPECT_EQ(manager->autoDescription->text, "Make it bigger and better!\nProduction: 5 coins");
}

TEST_F(TextManagerTest, MoneyRowsAtTheirLimits) {
    // A counter of 5 puts a row at its limit: the price becomes "MAX" and the preview is emptied.
    // Only the manual row also replaces its level number with MAX; the offline row at the same
    // level 6 still shows "Level: 6".
    Floor().ManualProductionLevel = 6;
    Floor().ManualProductionCounter = 5;
    Floor().AutoProductionLevel = 3;
    Floor().AutoProductionCounter = 5;
    Floor().MarketingLevel = 9;
    Floor().MarketingCounter = 5;
    Floor().OfflineIncomeLevel = 6;
    Floor().OfflineIncomeCounter = 5;
    AllMenuTexts();
    EXPECT_EQ(manager->manualLevel->text, "Level: MAX");
    EXPECT_EQ(manager->autoLevel->text, "Level: 3");
    EXPECT_EQ(manager->marketingLevel->text, "Level: 9");
    EXPECT_EQ(manager->offlineIncomeLevel->text, "Level: 6");
    for (const Text* formula : {manager->manualFormula, manager->autoFormula,
                                manager->marketingFormula, manager->offlineIncomeFormula}) {
        EXPECT_EQ(formula->text, "MAX") << formula->gameObject()->name;
    }
    for (const Text* next :
         {manager->manualNext, manager->autoNext, manager->marketingNext, manager->offlineNext}) {
        // An empty text here has really been written, since the texts start as "unchanged".
        EXPECT_EQ(next->text, "");
    }
    EXPECT_EQ(manager->floorFormula->text, "300"); // the office level has no limit
}

TEST_F(TextManagerTest, LockedProductionAtCounterFiveShowsMaxWithoutPreview) {
    // The level stays 0 while the counter is at its limit. The two are judged separately: the
    // level decides on "Locked", and the counter decides on "MAX" and on dropping the preview.
    Floor().AutoProductionCounter = 5;
    AllMenuTexts();
    EXPECT_EQ(manager->autoLevel->text, "Locked");
    EXPECT_EQ(manager->autoFormula->text, "MAX");
    EXPECT_EQ(manager->autoNext->text, "");
}

TEST_F(TextManagerTest, MarketingPreviewStepsByCycleTime) {
    // The preview takes 0.2 s off at 5.0 and 3.2, but 0.1 s off at 3.0 and below, so 3.0 itself
    // already belongs to the smaller step. Whole results are written without a decimal, as in 3.2
    // to "3s".
    const struct {
        float cycle;
        const char* next;
    } cases[] = {{5.0f, "Next: 4.8s"},
                 {3.2f, "Next: 3s"},
                 {3.0f, "Next: 2.9s"},
                 {1.1f, "Next: 1s"},
                 {0.6f, "Next: 0.5s"}};
    for (const auto& c : cases) {
        Floor().TimeToAutoClick = c.cycle;
        // Only the marketing preview is checked, and it depends on the cycle time, so the prices
        // are all simply 1.
        manager->PriceUpdate(BigInt(1), BigInt(1), BigInt(1), BigInt(1), BigInt(1));
        EXPECT_EQ(manager->marketingNext->text, c.next) << c.cycle;
    }
}

TEST_F(TextManagerTest, CycleTimesFollowTheRegionalDecimalSeparator) {
    Culture::SetCurrent("de-DE");
    // A cycle of 3 s covers both forms at once: the current time has no decimals and so no
    // separator, while the next one, 2.9, needs the comma.
    Floor().TimeToAutoClick = 3.0f;
    manager->LevelTextUpdate();
    manager->PriceUpdate(BigInt(1), BigInt(1), BigInt(1), BigInt(1), BigInt(1234));
    // The current culture is shared state and the texts are already written by now, so it is put
    // back at once; the other tests expect a decimal point.
    Culture::SetCurrent("en-US");
    EXPECT_EQ(manager->marketingDescription->text, "Spread the word!\nSales speed: 3s");
    EXPECT_EQ(manager->marketingNext->text, "Next: 2,9s");
    EXPECT_EQ(manager->floorFormula->text, "1.234K"); // money keeps its point
}

TEST_F(TextManagerTest, ProfitLinePerSaleOrPerSecond) {
    Floor().AutoProductionLevel = 1;
    Floor().AutoProduction = BigInt(7);
    // A cycle of exactly 1 s still counts as per sale and gets no suffix; the shorter cycles below
    // switch the line to "/s".
    Floor().TimeToAutoClick = 1.0f;
    manager->ProfitTextChange();
    EXPECT_EQ(manager->profitBarText->text, "+ $7");
    Floor().TimeToAutoClick = 0.5f;
    manager->ProfitTextChange();
    EXPECT_EQ(manager->profitBarText->text, "+ $3/s");
    Floor().AutoProduction = BigInt(2000);
    Floor().TimeToAutoClick = 0.9f;
    manager->ProfitTextChange();
    EXPECT_EQ(manager->profitBarText->text, "+ $1.800K/s");
}

// One level of a diamond upgrade together with the level text and the preview text it should
// produce.
struct DiamondRowCase {
    std::int32_t level;
    const char* levelText;
    const char* nextText;
};

TEST_F(TextManagerTest, DiscountRow) {
    // Each level is worth 15%, and the preview shows the level after the current one: level 1
    // gives (1 + 1) x 15 = 30% and level 5 gives 90%. Level 6 is the last, so it has no preview.
    const DiamondRowCase cases[] = {
        {0, "Locked", "Next Level: 15%"},
        {1, "Level: 1", "Next Level: 30%"},
        {5, "Level: 5", "Next Level: 90%"},
        {6, "Level: 6", "Max Level"},
    };
    for (const DiamondRowCase& c : cases) {
        Floor().DiscountResetLevel = c.level;
        // Only the fourth price belongs to the discount row, so the other three are zero. The
        // price text gives way to "Max" above level 5, spelled differently from the "MAX" of the
        // money rows.
        manager->DiamondPriceUpdate(BigInt(0), 0, 0, 84);
        manager->ResetDescriptionUpdate();
        EXPECT_EQ(manager->discountResetLevel->text, c.levelText) << c.level;
        EXPECT_EQ(manager->discountResetNextLevel->text, c.nextText) << c.level;
        EXPECT_EQ(manager->discountResetFormula->text, c.level > 5 ? "Max" : "84") << c.level;
    }
    // The loop leaves the level at 6, so the description states the full 6 x 15 = 90%. The diamond
    // descriptions break lines with "\r\n", unlike the money rows, which use "\n".
    EXPECT_EQ(manager->discountResetDescription->text,
              "Guess what? New providers!\r\n90% cost reduction!");
}

TEST_F(TextManagerTest, OtherDiamondRows) {
    // The first call sees all three upgrades at zero: the levels read "Locked", while the previews
    // already show what the first purchase brings.
    manager->ResetDescriptionUpdate();
    EXPECT_EQ(manager->manualResetLevel->text, "Locked");
    EXPECT_EQ(manager->manualResetNextLevel->text, "Next Level: +1");
    EXPECT_EQ(manager->autoResetLevel->text, "Locked");
    EXPECT_EQ(manager->autoResetNextLevel->text, "Next Level: 10%");
    EXPECT_EQ(manager->boxPriceResetLevel->text, "Locked");
    EXPECT_EQ(manager->boxPriceResetNextLevel->text, "Next Level: 100%");
    EXPECT_EQ(manager->manualResetDescription->text, "unchanged"); // never bought

    // These three fields serve as the levels of the manual, auto and box price rows. Each is given
    // a different value so that a mixed-up row would show.
    Floor().MarketResearchBonus = 4;
    Floor().AutoProductionInstanceLevel = 3;
    Floor().BoxPrice = BigInt(2500);
    manager->ResetDescriptionUpdate();
    EXPECT_EQ(manager->manualResetLevel->text, "Level: 4");
    EXPECT_EQ(manager->manualResetDescription->text,
              "Work hard! Play hard! Raise your new product price by 4!");
    EXPECT_EQ(manager->manualResetNextLevel->text, "Next Level: +5");
    EXPECT_EQ(manager->autoResetLevel->text, "Level: 3");
    EXPECT_EQ(manager->autoResetDescription->text, "Brand new machinery!\r\nMore 30% Production!");
    // Every level adds 10%, so level 3 describes 30% and previews (3 + 1) x 10 = 40%.
    EXPECT_EQ(manager->autoResetNextLevel->text, "Next Level: 40%");
    EXPECT_EQ(manager->boxPriceResetLevel->text, "Level: 2.500K"); // short notation
    EXPECT_EQ(manager->boxPriceResetDescription->text,
              "New supervisor in the house!\r\nSales per tap: 2500"); // plain decimal
    // The box price itself is the level here, and the preview is (2500 + 1) x 100 = 250100%,
    // written without the short notation.
    EXPECT_EQ(manager->boxPriceResetNextLevel->text, "Next Level: 250100%");
}

TEST_F(TextManagerTest, NegativeDiamondLevelsLeaveTheirLevelText) {
    // This first call, with all levels at zero, writes "Locked". The second call meets negative
    // levels and must leave that text alone; without the first, the texts would still read
    // "unchanged".
    manager->ResetDescriptionUpdate();
    Floor().MarketResearchBonus = -1;
    Floor().AutoProductionInstanceLevel = -2;
    Floor().BoxPrice = BigInt(-3);
    Floor().DiscountResetLevel = -4;
    manager->ResetDescriptionUpdate();
    for (const Text* level : {manager->manualResetLevel, manager->autoResetLevel,
                              manager->boxPriceResetLevel, manager->discountResetLevel}) {
        EXPECT_EQ(level->text, "Locked") << level->gameObject()->name;
    }
}

TEST_F(TextManagerTest, ResetWindowTexts) {
    Floor().MarketResearchBonus = 3;
    Game().resetCount = 2;
    manager->ResetTextUpdate();
    EXPECT_EQ(manager->newPrice->text, "9");
    EXPECT_EQ(manager->newDiamonds->text, "15");
    // These three calls put the given strings into their texts as they are. RankBonusTextUpdate
    // takes the value first and the name second.
    manager->NewFloorTextUpdate("Loft");
    manager->NewColorTextUpdate("Mint");
    manager->RankBonusTextUpdate("x2", "Tycoon");
    EXPECT_EQ(manager->whichFloorBonus->text, "Loft");
    EXPECT_EQ(manager->whichColorBonus->text, "Mint");
    EXPECT_EQ(manager->rankBonusValue->text, "x2");
    EXPECT_EQ(manager->whichRankBonus->text, "Tycoon");
}

// Both colours are checked after both calls, so a method that also painted the other's text would
// be caught.
TEST_F(TextManagerTest, TextColours) {
    manager->ChangeTextColor(Color::red());
    manager->ChangeProductionTextColor(Color::blue());
    EXPECT_EQ(manager->productName->color, Color::red());
    EXPECT_EQ(manager->productionText->color, Color::blue());
}

// --- statistics -------------------------------------------------------------

TEST_F(TextManagerTest, StatisticsTexts) {
    // The reference stays valid for the whole test because the data instance is not reset until
    // the fixture is destroyed.
    GameInformation& game = Game();
    game.resetCount = 3;
    game.allTimeCash = BigInt(1234567);
    game.allTimeResetCurrency = BigInt(45);
    game.thisResetCash = BigInt(999);
    // The best and last resets bring their own recorded names, whereas the texts about the running
    // product take the current ProductName and add to it, as in "Gizmo's profit:".
    game.bestReset = ProductInfo{"Gadget", 2, BigInt(50000)};
    game.lastReset = ProductInfo{"Widget", 1, BigInt(4000)};
    Floor().ProductName = "Gizmo";
    manager->StatisticsUpdate();
    EXPECT_EQ(manager->totalReset->text, "3");
    EXPECT_EQ(manager->allTimeCash->text, "$1.234M");
    EXPECT_EQ(manager->allTimeResetCurrency->text, "45");
    EXPECT_EQ(manager->thisResetCash->text, "$999");
    EXPECT_EQ(manager->thisResetName->text, "Gizmo's profit:");
    EXPECT_EQ(manager->bestResetCash->text, "$50.00K");
    EXPECT_EQ(manager->bestResetName->text, "Gadget");
    EXPECT_EQ(manager->lastResetCash->text, "$4.000K");
    EXPECT_EQ(manager->lastResetName->text, "Widget");
    EXPECT_EQ(manager->thisProductTimeNameBox->text, "Gizmo's time:");

    // The earlier 45 was too small to show any notation. This amount proves that the reset
    // currency also goes through the unit table, cut to 123.4K.
    game.allTimeResetCurrency = BigInt(123456);
    manager->StatisticsUpdate();
    EXPECT_EQ(manager->allTimeResetCurrency->text, "123.4K"); // no "$"
}

TEST_F(TextManagerTest, PlayedTimesCountTheirHoursWhole) {
    // The state was made at the harness clock; the last reset two hours later.
    Game().lastResetTime = (harness.Now() + TimeSpan(2, 0, 0)).ToString();
    // With four arguments TimeSpan begins with days, with three it begins with hours. One day and
    // one hour give 24 + 1 = 25 hours since the start, and the last reset, two hours after it,
    // leaves 23.
    harness.AdvanceClock(TimeSpan(1, 1, 3, 0)); // 25 h 3 min
    manager->StatisticsUpdate();
    EXPECT_EQ(manager->allTimePlayed->text, "25:03:00");
    EXPECT_EQ(manager->thisProductTime->text, "23:03:00");
}

TEST_F(TextManagerTest, StatisticsRefreshEveryFrameThroughTheUpdater) {
    auto* updater = harness.Create("Stats")->AddComponent<StatisticsUpdater>();
    updater->_textManager = manager;
    // The test never calls StatisticsUpdate itself, so a text that has turned from "unchanged" to
    // zero shows that the updater component did it during the frame.
    harness.RunFrame();
    EXPECT_EQ(manager->allTimePlayed->text, "00:00:00");
    // The clock is moved by hand and the text follows only with the next frame, so the frame after
    // this is needed.
    harness.AdvanceClock(TimeSpan(0, 0, 7));
    harness.RunFrame();
    EXPECT_EQ(manager->allTimePlayed->text, "00:00:07");
}

TEST_F(TextManagerTest, UnreadableStoredTimeStampKeepsItsText) {
    // This writes 00:00:00 into both texts, giving the second call something to keep.
    manager->StatisticsUpdate();
    // The two time stamps fail in different ways, one by holding text that is no date and the
    // other by holding nothing. Both must leave the shown duration alone without logging an error.
    Game().firstLogin = "not a date";
    Game().lastResetTime.reset();
    // Five minutes pass so that a text wrongly written again would read 00:05:00 and be noticed.
    harness.AdvanceClock(TimeSpan(0, 5, 0));
    manager->StatisticsUpdate();
    EXPECT_EQ(manager->allTimePlayed->text, "00:00:00");
    EXPECT_EQ(manager->thisProductTime->text, "00:00:00");
    EXPECT_EQ(harness.ErrorCount(), 0U);
}

// DurationText is static and needs no scene, so this test does without the fixture.
TEST(TextManagerDuration, TwoDigitsPerComponentAndTheHoursWhole) {
    // Days are folded into the hours, which have at least two digits and no upper limit: 41 x 24 +
    // 15 = 999 and 10000 x 24 = 240000. Fractions of a second are cut, so 59.9 s reads 00:00:59.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(0, 0, 0), "00:00:00"},
        {TimeSpan(9, 8, 7), "09:08:07"},
        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(1, 0, 0, 0), "24:00:00"}, // a day and more never wraps
        {TimeSpan(1, 1, 3, 0), "25:03:00"},
        {TimeSpan(3, 0, 0, 5), "72:00:05"},
        {TimeSpan(41, 15, 0, 0), "999:00:00"},
        {TimeSpan(10000, 0, 0, 1), "240000:00:01"},
        {TimeSpan::FromSeconds(59.9), "00:00:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextManager::DurationText(c.span), c.text) << c.span.ToString();
    }
}

// --- transient texts --------------------------------------------------------

TEST_F(TextManagerTest, WarningHoldsFiveSecondsThenFades) {
    manager->_fadeOutTime = 1.0f;
    // The text starts invisible and in an unusual colour, so the test can see that the warning
    // raises only alpha and leaves red, green and blue alone.
    manager->warningTextBox->color = Color(0.2f, 0.3f, 0.4f, 0.0f);
    manager->WarningText("Not enough coins");
    EXPECT_EQ(manager->warningTextBox->text, "Not enough coins");
    EXPECT_EQ(manager->warningTextBox->color, Color(0.2f, 0.3f, 0.4f, 1.0f));

    // At 4.9 s the text is still within its five seconds and must be fully opaque, with no early
    // start of the fade.
    harness.RunFor(4.9);
    EXPECT_FLOAT_EQ(manager->warningTextBox->color.a, 1.0f);
    harness.RunFor(0.6); // 5.5 s: half way through the fade
    EXPECT_NEAR(manager->warningTextBox->color.a, 0.5f, 0.05f);
    // At 6.1 s the one-second fade is over. The last step may go slightly past zero, so the check
    // accepts anything at or below it.
    harness.RunFor(0.6);
    EXPECT_LE(manager->warningTextBox->color.a, 0.0f);
    EXPECT_EQ(manager->warningTextBox->color.r, 0.2f);
    // The routine must have ended by itself; one left running would go on writing to the colour.
    EXPECT_EQ(harness.scene().routines().runningCount(), 0U);
}

TEST_F(TextManagerTest, TwoWarningsRunTwoFades) {
    manager->_fadeOutTime = 1.0f;
    // The second warning does not stop the routine of the first. The first fades from 5 to 6 s;
    // the second, started at 3 s, holds until 8 s and fades until 9 s, both on the same text box.
    manager->WarningText("first");
    harness.RunFor(3.0);
    manager->WarningText("second");
    harness.RunFor(3.5); // 6.5 s: the first fade has ended
    EXPECT_LE(manager->warningTextBox->color.a, 0.0f);
    // At 8.2 s the second fade is 0.2 s old, so alpha is about 0.8. It lies above the zero left by
    // the first fade because the second counts down from full opacity again.
    harness.RunFor(1.7); // 8.2 s: the second fade brought it back
    EXPECT_GT(manager->warningTextBox->color.a, 0.6f);
    EXPECT_LT(manager->warningTextBox->color.a, 1.0f);
    EXPECT_EQ(manager->warningTextBox->text, "second");
}

TEST_F(TextManagerTest, ColourHintShowsForThreeSeconds) {
    std::vector<CanvasGroup*> groups;
    for (int i = 0; i < 3; ++i) {
        Text* hint = MakeText("Hint");
        groups.push_back(hint->gameObject()->AddComponent<CanvasGroup>());
        // Each hint is hidden through the CanvasGroup on its own object and starts at zero, so a 1
        // afterwards can only come from the call.
        groups.back()->alpha = 0.0f;
        manager->_colorPalleteText.push_back(hint);
    }
    // The number is used as a zero-based index, so 2 picks the last of the three hints, and its
    // neighbour must stay hidden.
    manager->ColorUnlockText(2);
    EXPECT_EQ(manager->_whenColorUnlock, manager->_colorPalleteText[2]);
    EXPECT_EQ(groups[2]->alpha, 1.0f);
    EXPECT_EQ(groups[1]->alpha, 0.0f);
    harness.RunFor(2.9);
    EXPECT_EQ(groups[2]->alpha, 1.0f);
    // At 2.9 s the hint was still at exactly 1 and at 3.1 s it is at exactly 0, so little time is
    // left for any fade between the two.
    harness.RunFor(0.2);
    EXPECT_EQ(groups[2]->alpha, 0.0f);

    // With three hints the valid numbers are 0 to 2, so 3 is the first one past the end. It must
    // produce a warning in the log instead of reading outside the list.
    manager->ColorUnlockText(3); // no such hint
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no colour hint for colour 3"));
}

} // namespace
} // namespace tessivane
