// The game state's records, constructors and the operations that replace the
// live state: defaults, founding, the reset of a run, copies and loading.

#include "StateFields.hpp"
#include "StateTestSupport.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace tessivane::test {
namespace {

using Values = std::map<std::string, std::string>;

// A fresh game, field by field (time stamps are filled in by the test).
Values DefaultValues() {
    // Keys are the names Snapshot gives to fields, and values are its text form: "null" for an
    // absent value, strings inside quotes, flag arrays as lists of 1 and 0. The three time stamps
    // are left out because they depend on the clock; WithStamps adds them. The other expectations
    // in this file start from this map and overwrite entries, so a changed default has to be
    // changed here once.
    Values v = {
        {"gameInfo.resetMission", "false"},
        {"gameInfo.RemindLater", "true"},
        {"gameInfo.PlayerAvatar", "0"},
        {"gameInfo.PlayerProduct", "0"},
        {"gameInfo.tutorialFinised", "false"},
        {"gameInfo.resetTutorialMiddleFinished", "false"},
        {"gameInfo.resetTutorialFinised", "false"},
        {"gameInfo.hasName", "false"},
        {"gameInfo.PlayerName", "null"},
        {"gameInfo.FranchisesUnlocked", "0"},
        {"gameInfo.FranchiseOneLevel", "0"},
        {"gameInfo.FranchiseTwoLevel", "0"},
        {"gameInfo.FranchiseThreeLevel", "0"},
        {"gameInfo.FranchiseFourLevel", "0"},
        {"gameInfo.FranchiseFiveLevel", "0"},
        {"gameInfo.FranchiseOneMutiplier", "0"},
        {"gameInfo.FranchiseTwoMutiplier", "0"},
        {"gameInfo.FranchiseThreeMutiplier", "0"},
        {"gameInfo.FranchiseFourMutiplier", "0"},
        {"gameInfo.FranchiseFiveMutiplier", "0"},
        {"gameInfo.TaskPoints", "0"},
        {"gameInfo.TaskPointsToReward", "100"},
        {"gameInfo.TaskMilestone", "0"},
        {"gameInfo.DroneCounter", "0"},
        {"gameInfo.DroneMilestone", "0"},
        {"gameInfo.LetterMilestone", "0"},
        {"gameInfo.LetterReward", "false"},
        {"gameInfo.whichLetterReward", "0"},
        {"gameInfo.ClickCounter", "0"},
        {"gameInfo.ClickMilestone", "0"},
        {"gameInfo.ClickMilestoneMultiplier", "1"},
        {"gameInfo.FloorMilestone", "0"},
        {"gameInfo.FloorMilestoneMultiplier", "1"},
        {"gameInfo.availableRollCount", "3"},
        {"gameInfo.rollTimer", "0"},
        {"gameInfo.shouldLogin", "true"},
        {"gameInfo.positionOnBoard", "0"},
        {"gameInfo.playerColorChoice", "0"},
        {"gameInfo.playerFloorChoice", "0"},
        {"gameInfo.wheelCounter", "0"},
        {"gameInfo.diamondMenuCounter", "0"},
        {"gameInfo.droneCounter", "0"},
        {"gameInfo.customizationCounter", "0"},
        {"gameInfo.adCounter", "0"},
        {"gameInfo.playerSound", "1"},
        {"gameInfo.playerMusic", "1"},
        {"gameInfo.resetCount", "0"},
        {"gameInfo.resetCurrency", "0"},
        {"gameInfo.playerTickets", "0"},
        {"gameInfo.thisResetCash", "0"},
        {"gameInfo.lastResetCash", "null"},
        {"gameInfo.allTimeResetCurrency", "0"},
        {"gameInfo.totalCash", "0"},
        {"gameInfo.bestResetCash", "null"},
        {"gameInfo.allTimeCash", "0"},
        {"gameInfo.resetOn", "false"},
        {"gameInfo.cashAchievementCounter", "0"},
        {"gameInfo.bestReset.Name", "\"\""},
        {"gameInfo.bestReset.Image", "6"},
        {"gameInfo.bestReset.totalCashEarned", "0"},
        {"gameInfo.lastReset.Name", "\"\""},
        {"gameInfo.lastReset.Image", "6"},
        {"gameInfo.lastReset.totalCashEarned", "0"},
        {"gameInfo.isFloorOpen", "[1,0,0,0,0,0]"},
        {"gameInfo.isColorOpen", "[1,0,0,0,0,0,0,0,0,0,0,0]"},
        {"gameInfo.bonusTimeLeft", "0"},
        {"gameInfo.bonusOne", "false"},
        {"gameInfo.bonusTwo", "false"},
        {"gameInfo.bonusThree", "false"},
        {"gameInfo.fillPercentageToSet", "0"},
        {"gameInfo.timeLeftToBuildFloor", "0"},
        {"gameInfo.whichFloorBuilding", "0"},
        {"gameInfo.AchievementsUnlocked", "null"},
        {"gameInfo.bonusNumber", "0"},
        {"gameInfo.TempBonusMaxedTimes", "0"},
        {"floorInfo.CompanyName", "null"},
        {"floorInfo.ProductName", "null"},
        {"floorInfo.FloorLevel", "1"},
        {"floorInfo.SalesCounter", "0"},
        {"floorInfo.ProfitCounter", "0"},
        {"floorInfo.ProfitToReset", "15000"},
        {"floorInfo.SalesToReset", "300"},
        {"floorInfo.LevelToReset", "7"},
        {"floorInfo.ManualProductionCounter", "0"},
        {"floorInfo.AutoProductionCounter", "0"},
        {"floorInfo.MarketingCounter", "0"},
        {"floorInfo.BoxPriceCounter", "0"},
        {"floorInfo.OfflineIncomeCounter", "0"},
        {"floorInfo.LevelFormulaAssist", "300"},
        {"floorInfo.ManualProductionFormulaAssist", "3000"},
        {"floorInfo.AutoProductionFormulaAssist", "100"},
        {"floorInfo.MarketingFormulaAssist", "75"},
        {"floorInfo.OfflineIncomeFormulaAssist", "60"},
        {"floorInfo.ManualProductionLevel", "1"},
        {"floorInfo.AutoProductionLevel", "0"},
        {"floorInfo.MarketingLevel", "1"},
        {"floorInfo.BoxPriceLevel", "1"},
        {"floorInfo.OfflineIncomeLevel", "1"},
        {"floorInfo.UnlockedUpgrades", "0"},
        {"floorInfo.ManualProductionResetLevel", "0"},
        {"floorInfo.AutoProductionInstanceLevel", "0"},
        {"floorInfo.BoxPriceResetLevel", "0"},
        {"floorInfo.OfflineIncomeResetLevel", "0"},
        {"floorInfo.DiscountResetLevel", "0"},
        {"floorInfo.SpeedResetLevel", "0"},
        {"floorInfo.ManualProduction", "1"},
        {"floorInfo.AutoProduction", "5"},
        {"floorInfo.Marketing", "1"},
        {"floorInfo.BoxPrice", "0"},
        {"floorInfo.SalesPerClick", "1"},
        {"floorInfo.OfflineIncomeMultiplier", "5"},
        {"floorInfo.MarketResearchBonus", "0"},
        {"floorInfo.UpgradeManualProductionModifier", "null"},
        {"floorInfo.UpgradeAutoProductionModifier", "null"},
        {"floorInfo.UpgradeBoxPriceModifier", "null"},
        {"floorInfo.UpgradeOfflineIncomeModifier", "null"},
        {"floorInfo.TemporaryBoxPriceModifier", "1"},
        {"floorInfo.ResetUpgradeManualProductionModifier", "null"},
        {"floorInfo.ResetUpgradeAutoProductionModifier", "null"},
        {"floorInfo.ResetUpgradeBoxPriceModifier", "null"},
        {"floorInfo.ResetUpgradeOfflineIncomeModifier", "null"},
        {"floorInfo.TimeToAutoClick", "5"},
        {"floorInfo.TimeUpgradeNumber", "0"},
        {"floorInfo.TimeUpgradeAchievementNumber", "0"},
        {"floorInfo.TimeUpgradeResetNumber", "0"},
        {"floorInfo.CashUpgradeNumber", "0"},
        {"floorInfo.FranchiseCountOne", "0"},
        {"floorInfo.FranchiseCountTwo", "0"},
        {"floorInfo.FranchiseCountThree", "0"},
        {"floorInfo.FranchiseCountFour", "0"},
        {"floorInfo.FranchiseCountFive", "0"},
        {"floorInfo.TimeDiscountNumber", "0"},
        {"floorInfo.ProductionDiscountNumber", "0"},
        {"floorInfo.EverythingDiscountNumber", "0"},
        {"whichFloor", "null"},
        {"onScreenFloor", "0"},
    };
    // An empty mission slot.
    const Values emptySlot = {
        {"tierIndex", "0"},
        {"missionIndex", "0"},
        {"rewardIndex", "0"},
        {"missionType", "0"},
        {"missionTitle", "\"\""},
        {"missionReward", "null"},
        {"cashThatPlayerHas", "null"},
        {"levelThatPlayerHas", "0"},
        {"clickThatPlayerHas", "0"},
        {"upgradeThatPlayerHas", "0"},
        {"spinThatPlayerHas", "0"},
        {"freeThatPlayerHas", "0"},
        {"cashToComplete", "null"},
        {"levelToComplete", "0"},
        {"clickToComplete", "0"},
        {"upgradeToComplete", "0"},
        {"spinToComplete", "0"},
        {"freeToComplete", "0"},
        {"cashReward", "0"},
        {"diamondReward", "0"},
        {"taskPointsReward", "0"},
        {"isDone", "false"},
        {"freeMissionCounter", "0"},
    };
    // All three slots start out alike, so one table is written under each prefix, giving names
    // such as mission[2].missionType.
    for (const char* slot : {"mission[0].", "mission[1].", "mission[2]."}) {
        for (const auto& [member, value] : emptySlot) {
            v[slot + member] = value;
        }
    }
    return v;
}

Values WithStamps(Values values, const std::string& stamp) {
    // The map is taken by value, so the caller's copy stays as it was. A fresh game carries one
    // and the same stamp in these three fields; the stamp must already include the quotes that
    // Snapshot puts around strings.
    values["gameInfo.firstLogin"] = stamp;
    values["gameInfo.lastResetTime"] = stamp;
    values["lastLogin"] = stamp;
    return values;
}

void ExpectValues(const Values& expected, const GameData& data) {
    const Values actual = Snapshot(data);
    // Equal sizes, together with every expected name being found below, mean that both maps name
    // exactly the same fields. A field newly added to Snapshot therefore fails here until someone
    // decides what it should hold.
    ASSERT_EQ(expected.size(), actual.size()) << "the expectation must name every field";
    for (const auto& [name, value] : expected) {
        // Stops before at(), which would throw on a missing name and hide which one it was.
        ASSERT_TRUE(actual.contains(name)) << name;
        EXPECT_EQ(value, actual.at(name)) << name;
    }
}

// A state unlike a fresh game in every field.
GameData ScrambledState() {
    GameData data;
    // Tests of copying and resetting depend on this: if a field still had its default, a value
    // carried over could not be told from one that was set anew.
    Scramble(data);
    return data;
}

// Adds nothing to StateTest; it gives these tests a suite name of their own.
class GameDataTest : public StateTest {};

TEST_F(GameDataTest, DefaultStateHoldsAFreshGameInEveryField) {
    ExpectValues(WithStamps(DefaultValues(), StartStamp()), GameData());
}

TEST_F(GameDataTest, LiveStateStartsAsAFreshGameAndStaysOneObject) {
    // The address is kept so the test can show that a reset refills the same object. Code holding
    // a reference to the live state relies on that.
    GameData* first = &GameData::dataInstance();
    ExpectValues(WithStamps(DefaultValues(), StartStamp()), *first);

    // Scrambling first gives the reset something to undo in every field; on a fresh state a reset
    // that did nothing would pass too.
    GameData::SetDataToDataInstance(ScrambledState());
    GameData::ResetDataInstance();
    EXPECT_EQ(first, &GameData::dataInstance());
    ExpectValues(WithStamps(DefaultValues(), StartStamp()), *first);
}

TEST_F(GameDataTest, DefaultStatesDoNotShareArrays) {
    const GameData one;
    const GameData two;
    // These compare the array handles, not the contents, which are equal in two fresh states. If
    // the handles were the same, opening a floor in one state would open it in the other.
    EXPECT_NE(one.gameInfo.isFloorOpen, two.gameInfo.isFloorOpen);
    EXPECT_NE(one.gameInfo.isColorOpen, two.gameInfo.isColorOpen);
    EXPECT_NE(one.gameInfo.missionList, two.gameInfo.missionList);
}

// --- founding

// Fields that founding leaves as they were.
const std::set<std::string>& KeptByFounding() {
    // Built once, on the first call, and then shared by reference. The names must match those of
    // Snapshot, since the founding test looks each one up with at(), which throws for an unknown
    // name.
    static const std::set<std::string> kept = {
        "gameInfo.PlayerProduct",
        "gameInfo.shouldLogin",
        "gameInfo.firstLogin",
        "gameInfo.lastResetTime",
        "gameInfo.bonusTimeLeft",
        "gameInfo.fillPercentageToSet",
        "gameInfo.timeLeftToBuildFloor",
        "gameInfo.whichFloorBuilding",
        "mission[0].missionIndex",
        "mission[0].missionReward",
        "mission[1].missionIndex",
        "mission[1].missionReward",
        "mission[2].missionIndex",
        "mission[2].missionReward",
        "floorInfo.ManualProductionCounter",
        "floorInfo.BoxPriceCounter",
        "floorInfo.ManualProductionResetLevel",
        "floorInfo.BoxPriceResetLevel",
        "floorInfo.OfflineIncomeResetLevel",
        "floorInfo.SpeedResetLevel",
        "floorInfo.TimeUpgradeNumber",
        "floorInfo.TimeUpgradeAchievementNumber",
        "floorInfo.TimeUpgradeResetNumber",
        "floorInfo.CashUpgradeNumber",
        "floorInfo.TimeDiscountNumber",
        "floorInfo.ProductionDiscountNumber",
        "floorInfo.EverythingDiscountNumber",
        // The two unused members are not part of the records founding writes.
        "whichFloor",
        "onScreenFloor",
    };
    return kept;
}

TEST_F(GameDataTest, FoundingFromAFreshGameSetsTheProfileAndFranchiseMultipliers) {
    // The argument order is state, avatar, player name, company, product. The state starts fresh,
    // so the fields founding keeps still equal their defaults and need no special handling here.
    GameData::SetProfileAndCheckValues(Live(), 0, "Ada", "Acme", "Widget");

    Values expected = WithStamps(DefaultValues(), StartStamp());
    expected["gameInfo.hasName"] = "true";
    expected["gameInfo.PlayerAvatar"] = "0";
    expected["gameInfo.PlayerName"] = "\"Ada\"";
    expected["floorInfo.CompanyName"] = "\"Acme\"";
    expected["floorInfo.ProductName"] = "\"Widget\"";
    // Founding differs from the constructor here: the five multipliers become 1, where a newly
    // constructed state has 0.
    for (const char* franchise : {"One", "Two", "Three", "Four", "Five"}) {
        expected[std::string("gameInfo.Franchise") + franchise + "Mutiplier"] = "1";
    }
    for (const char* slot : {"mission[0].", "mission[1].", "mission[2]."}) {
        // Cleared slots hold a money value of zero, whereas the slots of a new state have no money
        // value at all, which Snapshot shows as "null".
        expected[std::string(slot) + "cashThatPlayerHas"] = "0";
        expected[std::string(slot) + "cashToComplete"] = "0";
    }
    ExpectValues(expected, Live());
    // Guards the other side of that difference: the plain constructor must go on giving 0, and
    // only founding sets 1.
    EXPECT_EQ("0", Snapshot(GameData())["gameInfo.FranchiseOneMutiplier"]);
}

TEST_F(GameDataTest, FoundingRestartsEveryRunFieldAndKeepsTheRest) {
    GameData::SetDataToDataInstance(ScrambledState());
    // Taken before the call, because founding writes into the live state in place and the kept
    // values could not be read afterwards.
    const Values before = Snapshot(Live());
    // These handles are compared after founding to see which arrays were replaced and which were
    // reused.
    const auto oldFloors = Live().gameInfo.isFloorOpen;
    const auto oldColors = Live().gameInfo.isColorOpen;
    const auto oldMissions = Live().gameInfo.missionList;

    // Founding happens later than the state was made.
    WallClock::Advance(TimeSpan(2, 0, 0));
    // Read after the clock has moved, so it differs from StartStamp() and shows which stamps
    // founding renews. The quotes match the form Snapshot uses for strings.
    const std::string foundingStamp = "\"" + DateTime::Now().ToString() + "\"";
    GameData::SetProfileAndCheckValues(Live(), 4, "Ada", "Acme", "Widget");

    // The expectation is built in layers, and the order matters: defaults first, then the old
    // values of the kept fields, then what founding takes from its arguments and the clock. Later
    // layers overwrite earlier ones.
    Values expected = WithStamps(DefaultValues(), StartStamp());
    for (const std::string& name : KeptByFounding()) {
        expected[name] = before.at(name);
    }
    expected["gameInfo.hasName"] = "true";
    expected["gameInfo.PlayerAvatar"] = "4";
    expected["gameInfo.PlayerName"] = "\"Ada\"";
    expected["floorInfo.CompanyName"] = "\"Acme\"";
    expected["floorInfo.ProductName"] = "\"Widget\"";
    // Of the three stamps only this one moves on by two hours; firstLogin and lastResetTime are in
    // the kept set and hold their scrambled values.
    expected["lastLogin"] = foundingStamp;
    for (const char* franchise : {"One", "Two", "Three", "Four", "Five"}) {
        expected[std::string("gameInfo.Franchise") + franchise + "Mutiplier"] = "1";
    }
    for (const char* slot : {"mission[0].", "mission[1].", "mission[2]."}) {
        expected[std::string(slot) + "cashThatPlayerHas"] = "0";
        expected[std::string(slot) + "cashToComplete"] = "0";
    }
    ExpectValues(expected, Live());

    // New floor and colour arrays; the mission slots are cleared in place.
    EXPECT_NE(oldFloors, Live().gameInfo.isFloorOpen);
    EXPECT_NE(oldColors, Live().gameInfo.isColorOpen);
    EXPECT_EQ(oldMissions, Live().gameInfo.missionList);
}

TEST_F(GameDataTest, FoundingGivesARecordWithoutMissionSlotsItsThreeSlots) {
    // Clearing slots in place needs a list to work on, so a record that has none must be given a
    // new one instead.
    Live().gameInfo.missionList.reset();
    GameData::SetProfileAndCheckValues(Live(), 1, "Ada", "Acme", "Widget");
    // Fatal on failure, because the next line dereferences the list.
    ASSERT_NE(nullptr, Live().gameInfo.missionList);
    EXPECT_EQ(3U, Live().gameInfo.missionList->size());
}

// --- the reset of a run

struct ResetCase {
    // Number of the reset being made, counting the new one: the first reset passes 1.
    int resetCount;
    // Grows by 200 per reset from the fresh value of 300, so reset 7 needs 300 + 7 * 200 = 1700
    // sales.
    int salesToReset;
    // Grows by 5 per reset from the fresh value of 7, so reset 2 needs 7 + 2 * 5 = 17.
    int levelToReset;
    // Text, as Snapshot prints a BigInt. The cases fit 30000 + 15000 per reset: 45000, 60000 and,
    // for reset 7, 135000. The fresh value of 15000 does not lie on this line.
    const char* profitToReset;
    // Also text; tap income starts the run at twice the reset count, so 14 for reset 7.
    const char* manualProduction;
};

// Combines the live-state fixture with a parameter, so each ResetCase runs as a test of its own.
class ResetConstructorTest : public StateTest, public ::testing::WithParamInterface<ResetCase> {};

// Fields that the new run sets, and those that start empty.
Values NewRunValues(const ResetCase& c) {
    // Only fields that do not carry over belong here; leaving one out means the test expects the
    // old run's value. Most entries equal a fresh game, but the auto level starts at 1 instead of
    // 0, and the thresholds and tap income depend on the reset count. The names and avatar are
    // empty because the constructor is not given them; SetDataToDataInstance fills them in when
    // the new state is installed.
    return {
        {"gameInfo.resetCount", std::to_string(c.resetCount)},
        {"floorInfo.SalesCounter", "0"},
        {"floorInfo.ProfitCounter", "0"},
        {"floorInfo.SalesToReset", std::to_string(c.salesToReset)},
        {"floorInfo.LevelToReset", std::to_string(c.levelToReset)},
        {"floorInfo.ProfitToReset", c.profitToReset},
        {"gameInfo.totalCash", "0"},
        {"gameInfo.thisResetCash", "0"},
        {"floorInfo.TimeToAutoClick", "5"},
        {"floorInfo.ManualProductionFormulaAssist", "3000"},
        {"floorInfo.AutoProductionFormulaAssist", "100"},
        {"floorInfo.MarketingFormulaAssist", "75"},
        {"floorInfo.OfflineIncomeFormulaAssist", "60"},
        {"floorInfo.ManualProduction", c.manualProduction},
        {"floorInfo.AutoProduction", "5"},
        {"floorInfo.Marketing", "1"},
        {"floorInfo.OfflineIncomeMultiplier", "5"},
        {"floorInfo.AutoProductionCounter", "0"},
        {"floorInfo.MarketingCounter", "0"},
        {"floorInfo.OfflineIncomeCounter", "0"},
        {"floorInfo.FranchiseCountOne", "0"},
        {"floorInfo.FranchiseCountTwo", "0"},
        {"floorInfo.FranchiseCountThree", "0"},
        {"floorInfo.FranchiseCountFour", "0"},
        {"floorInfo.FranchiseCountFive", "0"},
        {"floorInfo.ManualProductionLevel", "1"},
        {"floorInfo.AutoProductionLevel", "1"},
        {"floorInfo.MarketingLevel", "1"},
        {"floorInfo.OfflineIncomeLevel", "1"},
        {"lastLogin", "\"reset stamp\""},
        // Starting empty.
        {"gameInfo.PlayerAvatar", "0"},
        {"gameInfo.PlayerName", "null"},
        {"gameInfo.rollTimer", "0"},
        {"gameInfo.lastResetCash", "null"},
        {"gameInfo.bestResetCash", "null"},
        {"gameInfo.resetOn", "false"},
        {"gameInfo.bonusTimeLeft", "0"},
        {"gameInfo.fillPercentageToSet", "0"},
        {"gameInfo.timeLeftToBuildFloor", "0"},
        {"gameInfo.AchievementsUnlocked", "null"},
        {"floorInfo.CompanyName", "null"},
        {"floorInfo.ProductName", "null"},
        {"floorInfo.ManualProductionCounter", "0"},
        {"floorInfo.BoxPriceCounter", "0"},
        {"floorInfo.ManualProductionResetLevel", "0"},
        {"floorInfo.BoxPriceResetLevel", "0"},
        {"floorInfo.OfflineIncomeResetLevel", "0"},
        {"floorInfo.SpeedResetLevel", "0"},
        {"floorInfo.UpgradeManualProductionModifier", "null"},
        {"floorInfo.UpgradeAutoProductionModifier", "null"},
        {"floorInfo.UpgradeBoxPriceModifier", "null"},
        {"floorInfo.UpgradeOfflineIncomeModifier", "null"},
        {"floorInfo.ResetUpgradeManualProductionModifier", "null"},
        {"floorInfo.ResetUpgradeAutoProductionModifier", "null"},
        {"floorInfo.ResetUpgradeBoxPriceModifier", "null"},
        {"floorInfo.ResetUpgradeOfflineIncomeModifier", "null"},
        {"floorInfo.TimeUpgradeNumber", "0"},
        {"floorInfo.TimeUpgradeAchievementNumber", "0"},
        {"floorInfo.TimeUpgradeResetNumber", "0"},
        {"floorInfo.CashUpgradeNumber", "0"},
        {"floorInfo.TimeDiscountNumber", "0"},
        {"floorInfo.ProductionDiscountNumber", "0"},
        {"floorInfo.EverythingDiscountNumber", "0"},
        // The two unused members of the new object.
        {"whichFloor", "null"},
        {"onScreenFloor", "0"},
    };
}

TEST_P(ResetConstructorTest, StartsANewRunAndCarriesEverythingElse) {
    const ResetCase& c = GetParam();
    // With no field at its default, a value wrongly reset or wrongly carried shows up as a
    // difference.
    const GameData old = ScrambledState();
    const Values before = Snapshot(old);

    // This constructor takes the floor record before the game record, the reverse of the copying
    // constructor used further down.
    const GameData next(c.resetCount, "reset stamp", old.floorInfo, old.gameInfo);

    Values expected = before; // every field not named below carries over
    // Assignment through [] adds a name that is not yet there, so a misspelt entry makes the map
    // larger and fails the size check in ExpectValues.
    for (const auto& [name, value] : NewRunValues(c)) {
        expected[name] = value;
    }
    ExpectValues(expected, next);
}

// The first two cases show the step between neighbouring resets, and 7 checks that the growth
// stays linear further on.
INSTANTIATE_TEST_SUITE_P(ResetCounts, ResetConstructorTest,
                         ::testing::Values(ResetCase{1, 500, 12, "45000", "2"},
                                           ResetCase{2, 700, 17, "60000", "4"},
                                           ResetCase{7, 1700, 42, "135000", "14"}));

TEST_F(GameDataTest, FirstResetOfAPlayedCompany) {
    // The same constructor with readable numbers: a fresh company in which only the fields that
    // matter to the checks below are changed.
    GameData old;
    old.floorInfo.FloorLevel = 9;
    old.floorInfo.LevelFormulaAssist = 2730;
    old.gameInfo.totalCash = 12345;
    old.gameInfo.allTimeCash = 99999;
    old.gameInfo.rollTimer = 40;
    old.gameInfo.bonusTimeLeft = 12.0f;
    old.gameInfo.timeLeftToBuildFloor = 30.0f;
    old.gameInfo.whichFloorBuilding = 2;

    const GameData next(1, "later", old.floorInfo, old.gameInfo);

    EXPECT_EQ(BigInt(2), next.floorInfo.ManualProduction);
    EXPECT_EQ(500, next.floorInfo.SalesToReset);
    EXPECT_EQ(12, next.floorInfo.LevelToReset);
    EXPECT_EQ(BigInt(45000), next.floorInfo.ProfitToReset);
    // The old state has auto level 0, so this 1 is set by the reset and not carried over.
    EXPECT_EQ(1, next.floorInfo.AutoProductionLevel);
    EXPECT_EQ(9, next.floorInfo.FloorLevel);
    // Stronger than equality: the new record must refer to the very same BigInt object as the old
    // one, not to a copy with the same digits.
    EXPECT_TRUE(next.floorInfo.LevelFormulaAssist.SameObject(old.floorInfo.LevelFormulaAssist));
    // Cash of the run is dropped, while the all-time total on the next line survives.
    EXPECT_EQ(BigInt(0), next.gameInfo.totalCash);
    EXPECT_EQ(BigInt(99999), next.gameInfo.allTimeCash);
    EXPECT_EQ(0, next.gameInfo.rollTimer);
    EXPECT_EQ(0.0f, next.gameInfo.bonusTimeLeft);
    EXPECT_EQ(0.0f, next.gameInfo.timeLeftToBuildFloor);
    // The floor being built is carried over even though the time left to build it, checked just
    // above, goes back to zero.
    EXPECT_EQ(2, next.gameInfo.whichFloorBuilding);
}

// --- shared arrays and values

TEST_F(GameDataTest, ArraysStaySharedAcrossCopiesResetsAndLoading) {
    // A reference to the live object, so changes made to the live state later in the test are
    // visible through it.
    GameData& live = Live();
    // Three ways to make another state from the live one: the copying constructor, the cloud copy
    // and the reset constructor. None of them may clone the arrays.
    const GameData copy(live.gameInfo, live.floorInfo, live.lastLogin);
    const GameData cloud = GameData::ToCloudData();
    const GameData next(1, live.lastLogin, live.floorInfo, live.gameInfo);

    for (const GameData* other : {&copy, &cloud, &next}) {
        EXPECT_EQ(live.gameInfo.isFloorOpen, other->gameInfo.isFloorOpen);
        EXPECT_EQ(live.gameInfo.isColorOpen, other->gameInfo.isColorOpen);
        EXPECT_EQ(live.gameInfo.missionList, other->gameInfo.missionList);
    }

    // A change through one reference is seen through the others.
    (*next.gameInfo.isFloorOpen)[3] = true;
    (*next.gameInfo.isColorOpen)[11] = true;
    (*next.gameInfo.missionList)[1].clickThatPlayerHas = 42;
    // Each change was written through the reset state and is read through a different one: the
    // live state, the copy and the cloud copy. Anyone who needs an independent snapshot must
    // therefore clone the arrays.
    EXPECT_TRUE((*live.gameInfo.isFloorOpen)[3]);
    EXPECT_TRUE((*copy.gameInfo.isColorOpen)[11]);
    EXPECT_EQ(42, (*cloud.gameInfo.missionList)[1].clickThatPlayerHas);

    // Installing the reset state keeps the arrays of the old one.
    const auto floors = live.gameInfo.isFloorOpen;
    // The reset state shares its arrays with the live state it replaces, so the handle taken above
    // must still match after the install.
    GameData::SetDataToDataInstance(next, "Ada", "Acme", "Widget", 2);
    EXPECT_EQ(floors, Live().gameInfo.isFloorOpen);
}

TEST_F(GameDataTest, CopiesShareMoneyValuesAndCopyScalars) {
    GameData& live = Live();
    live.gameInfo.totalCash = 777;
    const GameData cloud = GameData::ToCloudData();
    // The copy refers to the same BigInt object, which costs no duplicate of the digits, and this
    // holds for nested records such as bestReset too.
    EXPECT_TRUE(cloud.gameInfo.totalCash.SameObject(live.gameInfo.totalCash));
    EXPECT_TRUE(cloud.floorInfo.ProfitToReset.SameObject(live.floorInfo.ProfitToReset));
    EXPECT_TRUE(cloud.gameInfo.bestReset.totalCashEarned.SameObject(
        live.gameInfo.bestReset.totalCashEarned));

    // The copy is a record of its own: changing the live state leaves it.
    live.gameInfo.ClickCounter = 9;
    // Sharing does no harm here because the sum is a new value assigned to the live field; the
    // shared 777 is not altered. The live state ends at 778 and the copy stays at 777.
    live.gameInfo.totalCash = live.gameInfo.totalCash + 1;
    EXPECT_EQ(0, cloud.gameInfo.ClickCounter);
    EXPECT_EQ(BigInt(777), cloud.gameInfo.totalCash);
}

// --- installing a state

TEST_F(GameDataTest, LoadingTakesEveryFieldOfBothRecordsUnchanged) {
    GameData stored = ScrambledState();
    // A negative count is out of the ordinary for this field, so it shows that loading stores what
    // it is given.
    stored.gameInfo.TaskPoints = -5; // no clamping
    GameData::SetDataToDataInstance(stored);

    // Taken after the edit above, so the expectation includes the -5.
    Values expected = Snapshot(stored);
    // The unused members belong to the object, not to the two records.
    expected["whichFloor"] = "null";
    expected["onScreenFloor"] = "0";
    ExpectValues(expected, Live());
    // Snapshot compares only contents; this also requires that the loaded state uses the same list
    // and not a clone.
    EXPECT_EQ(stored.gameInfo.missionList, Live().gameInfo.missionList);
}

TEST_F(GameDataTest, LoadingKeepsAbsentValuesAbsent) {
    GameData stored;
    // Three kinds of absence are covered: a null BigInt, an empty array handle and an optional
    // without a value. Loading must not turn them into zero, an empty list or a current time
    // stamp.
    stored.gameInfo.totalCash = BigInt::Null();
    stored.gameInfo.missionList.reset();
    stored.gameInfo.firstLogin.reset();
    GameData::SetDataToDataInstance(stored);
    EXPECT_TRUE(Live().gameInfo.totalCash.IsNull());
    EXPECT_EQ(nullptr, Live().gameInfo.missionList);
    EXPECT_FALSE(Live().gameInfo.firstLogin.has_value());
}

TEST_F(GameDataTest, InstallingAFreshStateUnderThePlaceholderName) {
    // Given a single name, the install writes it to both the player and the company. The product
    // stays absent and hasName stays false, so the state does not count as named.
    GameData::SetDataToDataInstance(GameData(), std::string(GameData::NoNameYet));
    EXPECT_EQ("userHasNoNameYet", Live().gameInfo.PlayerName);
    EXPECT_EQ("userHasNoNameYet", Live().floorInfo.CompanyName);
    EXPECT_FALSE(Live().floorInfo.ProductName.has_value());
    EXPECT_FALSE(Live().gameInfo.hasName);
}

TEST_F(GameDataTest, InstallingAResetStateWithItsNamesAndAvatar) {
    GameData stored = ScrambledState();
    // The order is player, company, product, avatar, with the avatar last; founding takes it
    // before the names.
    GameData::SetDataToDataInstance(stored, "Ada", "Acme", "Widget", 3);

    // Apart from the four arguments, everything comes from the stored state, including hasName,
    // which this call leaves as stored.
    Values expected = Snapshot(stored);
    expected["whichFloor"] = "null";
    expected["onScreenFloor"] = "0";
    expected["gameInfo.PlayerAvatar"] = "3";
    expected["gameInfo.PlayerName"] = "\"Ada\"";
    expected["floorInfo.CompanyName"] = "\"Acme\"";
    expected["floorInfo.ProductName"] = "\"Widget\"";
    ExpectValues(expected, Live());
}

TEST_F(GameDataTest, InstallingTheLiveStateIntoItselfChangesNothing) {
    // Scrambled in place, because source and target must be the same object. On a fresh state, an
    // install that cleared its target before reading the source could go unnoticed.
    Scramble(Live());
    const Values before = Snapshot(Live());
    GameData::SetDataToDataInstance(Live());
    EXPECT_EQ(before, Snapshot(Live()));
}

TEST_F(GameDataTest, CopyingConstructorTakesBothRecordsAndTheStamp) {
    const GameData source = ScrambledState();
    // The stamp comes from the third argument and not from the source, which is why the source's
    // own lastLogin is replaced in the expectation.
    const GameData copy(source.gameInfo, source.floorInfo, "copied stamp");
    Values expected = Snapshot(source);
    expected["whichFloor"] = "null";
    expected["onScreenFloor"] = "0";
    expected["lastLogin"] = "\"copied stamp\"";
    ExpectValues(expected, copy);
}

} // namespace
} // namespace tessivane::test
