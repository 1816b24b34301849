// Mission progress kept by the game state: each counted event advances the
// slots of its kind, up to the target, and marks a reached target done.

#include "StateTestSupport.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {
namespace {

// Drives the mission checks of the live game state and looks at the progress, target and done flag
// in the mission slots. The enumerators must equal the numbers stored in missionType, where 0
// means an empty slot; being unscoped, they convert to that integer without a cast. Kinds that
// advance by one per event share a table of cases, while money, free missions and unusual slot
// lists have their own tests. Done is a stored flag set by a check, so filling in the progress
// fields alone does not finish a mission.
enum Kind { Taps = 1, Money = 2, Upgrades = 3, Spins = 4, Levels = 5, Free = 6 };

// Each case pairs an event with the progress and target fields it uses, so the same three tests
// can run for every counting kind.
struct CounterCase {
    std::string name;
    Kind kind;
    std::function<void(GameData&)> event;
    std::int32_t MissionInfo::*progress;
    std::int32_t MissionInfo::*target;
};

// The list is a local static built on the first call, so it is ready whenever gtest asks for the
// parameters, whatever the order in which globals are initialized.
const std::vector<CounterCase>& CounterCases() {
    static const std::vector<CounterCase> cases = {
        {"Taps", Taps, [](GameData& d) { d.CheckClickMissionProgress(); },
         &MissionInfo::clickThatPlayerHas, &MissionInfo::clickToComplete},
        {"Upgrades", Upgrades, [](GameData& d) { d.CheckUpgradeMissionProgress(); },
         &MissionInfo::upgradeThatPlayerHas, &MissionInfo::upgradeToComplete},
        {"Spins", Spins, [](GameData& d) { d.CheckSpinMissionProgress(); },
         &MissionInfo::spinThatPlayerHas, &MissionInfo::spinToComplete},
        {"Levels", Levels, [](GameData& d) { d.CheckLevelMissionProgress(); },
         &MissionInfo::levelThatPlayerHas, &MissionInfo::levelToComplete},
        // An office level bought counts through FloorUpgrade.
        {"OfficeLevelBought", Levels, [](GameData& d) { d.FloorUpgrade(); },
         &MissionInfo::levelThatPlayerHas, &MissionInfo::levelToComplete},
    };
    return cases;
}

class MissionCounterTest : public StateTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    static MissionInfo& Slot(std::size_t slot) { return (*Live().gameInfo.missionList)[slot]; }
};

// With a target of 2, the three events cover the states below, at and past the target. The third
// must neither push progress to 3 nor clear the done flag.
TEST_P(MissionCounterTest, CountsUpToTheTargetAndMarksItDone) {
    const CounterCase& c = GetParam();
    MissionInfo& mission = Slot(1);
    mission.missionType = c.kind;
    mission.*c.target = 2;

    c.event(Live());
    EXPECT_EQ(1, mission.*c.progress);
    EXPECT_FALSE(mission.isDone);

    c.event(Live());
    EXPECT_EQ(2, mission.*c.progress);
    EXPECT_TRUE(mission.isDone);

    c.event(Live());
    EXPECT_EQ(2, mission.*c.progress);
    EXPECT_TRUE(mission.isDone);
    EXPECT_TRUE(Live().CheckIfMissionIsDone(1));
}

TEST_P(MissionCounterTest, AdvancesEverySlotOfItsKindAndNoOther) {
    const CounterCase& c = GetParam();
    // The middle slot gets the same target too, so if it stays at 0 the reason is its kind and not
    // a target of zero.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        Slot(slot).*c.target = 5;
    }
    Slot(0).missionType = c.kind;
    // The other kind must differ from the one under test, so Spins steps in when the case itself
    // is about taps.
    Slot(1).missionType = c.kind == Taps ? Spins : Taps;
    Slot(2).missionType = c.kind;

    c.event(Live());

    EXPECT_EQ(1, Slot(0).*c.progress);
    EXPECT_EQ(0, Slot(1).*c.progress);
    EXPECT_EQ(1, Slot(2).*c.progress);
}

// A target of 1 would be met by a single event, so counting into an empty slot would show at once
// in both the progress and the flag.
TEST_P(MissionCounterTest, LeavesEmptySlotsAlone) {
    const CounterCase& c = GetParam();
    Slot(0).*c.target = 1; // kind 0: an empty slot
    c.event(Live());
    EXPECT_EQ(0, Slot(0).*c.progress);
    EXPECT_FALSE(Slot(0).isDone);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissionCounterTest, ::testing::ValuesIn(CounterCases()),
                         [](const auto& testCase) { return testCase.param.name; });

class MissionProgressTest : public StateTest {
protected:
    static MissionInfo& Slot(std::size_t slot) { return (*Live().gameInfo.missionList)[slot]; }
};

// Progress of 9 against a target of 6 is set to 6 and the mission is marked done in the same
// check. Tap missions behave differently, as the next test shows.
TEST_F(MissionProgressTest, UpgradeProgressAboveTheTargetIsLoweredAndDone) {
    MissionInfo& mission = Slot(0);
    mission.missionType = Upgrades;
    mission.upgradeThatPlayerHas = 9;
    mission.upgradeToComplete = 6;
    Live().CheckUpgradeMissionProgress();
    EXPECT_EQ(6, mission.upgradeThatPlayerHas);
    EXPECT_TRUE(mission.isDone);
}

// A tap mission past its target is left untouched: 9 stays 9 and the check does not mark it done.
TEST_F(MissionProgressTest, TapProgressAboveTheTargetIsNotLowered) {
    MissionInfo& mission = Slot(0);
    mission.missionType = Taps;
    mission.clickThatPlayerHas = 9;
    mission.clickToComplete = 6;
    Live().CheckClickMissionProgress();
    EXPECT_EQ(9, mission.clickThatPlayerHas);
    EXPECT_FALSE(mission.isDone);
}

struct CashCase {
    int has;
    int target;
    int added;
    int expected;
    bool done;
};

class CashMissionTest : public MissionProgressTest,
                        public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashMissionTest, AddsTheMoneyUpToTheTarget) {
    const CashCase& c = GetParam();
    MissionInfo& mission = Slot(2);
    mission.missionType = Money;
    mission.cashThatPlayerHas = c.has;
    mission.cashToComplete = c.target;
    Live().CheckCashMissionProgress(c.added);
    EXPECT_EQ(BigInt(c.expected), mission.cashThatPlayerHas);
    EXPECT_EQ(c.done, mission.isDone);
}

// The sum is cut at the target, so 90 + 500 ends at 100 and done. Progress exactly at the target
// is still marked done by the next payment, but 120 of 100 stays as it is and is not.
INSTANTIATE_TEST_SUITE_P(Cases, CashMissionTest,
                         ::testing::Values(CashCase{0, 100, 30, 30, false},
                                           CashCase{90, 100, 10, 100, true},
                                           CashCase{90, 100, 500, 100, true},
                                           CashCase{100, 100, 5, 100, true},
                                           CashCase{120, 100, 5, 120, false}));

TEST_F(MissionProgressTest, CashProgressWorksBeyondMachineIntegers) {
    MissionInfo& mission = Slot(0);
    mission.missionType = Money;
    // These values exceed 64 bits, so they are built from text; an integer literal could not hold
    // them. Adding 1 carries through all twenty digits to reach the target.
    mission.cashThatPlayerHas = BigInt("99999999999999999999");
    mission.cashToComplete = BigInt("100000000000000000000");
    Live().CheckCashMissionProgress(BigInt(1));
    EXPECT_TRUE(mission.isDone);
}

TEST_F(MissionProgressTest, FreeMissionIsDoneOnTheNextCheck) {
    MissionInfo& mission = Slot(1);
    mission.missionType = Free;
    mission.freeThatPlayerHas = 1;
    mission.freeToComplete = 1;
    // Progress already equals the target here, yet the mission is not done until the free check
    // has run.
    EXPECT_FALSE(Live().CheckIfMissionIsDone(1));
    Live().CheckFreeProgress();
    EXPECT_TRUE(Live().CheckIfMissionIsDone(1));
    EXPECT_EQ(1, mission.freeThatPlayerHas);
}

TEST_F(MissionProgressTest, FreeCheckIgnoresOtherKinds) {
    MissionInfo& mission = Slot(0);
    mission.missionType = Taps; // progress 0 equals target 0, but not a free mission
    Live().CheckFreeProgress();
    EXPECT_FALSE(mission.isDone);
}

// Slot 0 is marked done first to prove that the query can answer true. The indexes just before and
// just after the three slots then give false rather than an error.
TEST_F(MissionProgressTest, SlotsOutsideTheListAreNotDone) {
    Slot(0).isDone = true;
    EXPECT_TRUE(Live().CheckIfMissionIsDone(0));
    EXPECT_FALSE(Live().CheckIfMissionIsDone(-1));
    EXPECT_FALSE(Live().CheckIfMissionIsDone(3));
}

// Without a list the mission part is skipped, but the rest of each action still happens: the tap
// is counted and the office level goes from 1 to 2.
TEST_F(MissionProgressTest, ARecordWithoutSlotsCountsNothing) {
    Live().gameInfo.missionList.reset();
    Live().AddClick();
    Live().CheckUpgradeMissionProgress();
    Live().CheckFreeProgress();
    Live().FloorUpgrade();
    EXPECT_FALSE(Live().CheckIfMissionIsDone(0));
    EXPECT_EQ(1, Live().gameInfo.ClickCounter);
    EXPECT_EQ(2, Live().floorInfo.FloorLevel);
}

TEST_F(MissionProgressTest, AShortListCountsTheSlotsItHas) {
    // This replaces the whole list, so a slot reference taken earlier would dangle; the slot is
    // fetched again afterwards.
    Live().gameInfo.missionList = std::make_shared<std::vector<MissionInfo>>(1);
    Slot(0).missionType = Taps;
    Slot(0).clickToComplete = 1;
    Live().CheckClickMissionProgress();
    EXPECT_TRUE(Live().CheckIfMissionIsDone(0));
    EXPECT_FALSE(Live().CheckIfMissionIsDone(2));
}

} // namespace
} // namespace tessivane::test
