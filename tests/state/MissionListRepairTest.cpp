// Repair of a loaded mission list: three usable slots again, one line per
// change, and everything sound left exactly as it was.

#include "state/MissionListRepair.hpp"

#include "StateTestSupport.hpp"
#include "state/MissionInfo.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {
namespace {

// Exercises the repair that brings a loaded mission list back to three usable slots. Two builders
// make sound missions, one counting taps and one counting money. Each case then damages a sound
// list in one way, runs the repair on the live game record, and looks at both the reported change
// and the slots. The final test passes a sound list with unusual contents and expects no change at
// all.
MissionInfo TapMission(std::int32_t has, std::int32_t target) {
    MissionInfo m;
    m.missionType = 1;
    m.tierIndex = 1;
    m.rewardIndex = 1;
    m.clickThatPlayerHas = has;
    m.clickToComplete = target;
    m.cashReward = BigInt(300);
    m.missionTitle = "Tap " + std::to_string(target) + " times!";
    m.taskPointsReward = 10;
    m.freeMissionCounter = 2;
    return m;
}

MissionInfo MoneyMission(std::int32_t has, std::int32_t target) {
    // Starts from a tap mission to share the reward and counter fields, then moves the goal to
    // money. Both money values are set, since a money mission without a target is cleared by the
    // repair.
    MissionInfo m = TapMission(0, 0);
    m.missionType = 2;
    m.clickToComplete = 0;
    m.cashThatPlayerHas = BigInt(has);
    m.cashToComplete = BigInt(target);
    return m;
}

struct RepairCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Receives the list handle by reference, so a case can remove the whole list as well as spoil
    // a slot.
    std::function<void(MissionArray&)> damage;
    std::string change; // a fragment of the reported change
    // Looks at the slots after the repair, once the list is known to exist with three entries.
    std::function<void(const MissionArray&)> check;
};

class MissionListRepairTest : public StateTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(MissionListRepairTest, MakesThreeUsableSlots) {
    GameInformation& info = Live().gameInfo;
    // Progress 5 in slot 0 and target 400 in slot 2 differ from the other slots, so the checks can
    // tell whether a slot kept its place.
    info.missionList = std::make_shared<std::vector<MissionInfo>>(
        std::vector<MissionInfo>{TapMission(5, 300), MoneyMission(10, 90), TapMission(0, 400)});
    // Values outside the list, set so that the test can show the repair leaves them alone.
    info.TaskPoints = 70;
    info.totalCash = BigInt(1234);
    GetParam().damage(info.missionList);

    const std::vector<std::string> changes = MissionListRepair::Repair(info);
    ASSERT_TRUE(info.missionList);
    ASSERT_EQ(info.missionList->size(), 3U);
    std::string all;
    for (const std::string& change : changes) {
        all += change + "\n";
    }
    // Searches all lines joined together, so the place of the change does not matter; the full
    // text is printed on failure.
    EXPECT_NE(all.find(GetParam().change), std::string::npos) << all;
    GetParam().check(info.missionList);
    EXPECT_EQ(info.TaskPoints, 70);
    EXPECT_EQ(info.totalCash, BigInt(1234));
    // A second run must find nothing to do, so whatever the first run writes has to count as sound
    // itself.
    EXPECT_TRUE(MissionListRepair::Repair(info).empty()) << "a repaired list is sound";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, MissionListRepairTest,
    ::testing::Values(
        RepairCase{"NoList", [](MissionArray& l) { l.reset(); }, "no mission list",
                   [](const MissionArray& l) { EXPECT_EQ((*l)[0].missionType, 0); }},
        RepairCase{"OneSlot", [](MissionArray& l) { l->resize(1); }, "2 missing slot(s)",
                   [](const MissionArray& l) {
                       // The surviving slot keeps its progress, and 3 - 1 = 2 empty slots of kind
                       // 0 are added behind it.
                       EXPECT_EQ((*l)[0].clickThatPlayerHas, 5);
                       EXPECT_EQ((*l)[2].missionType, 0);
                   }},
        RepairCase{"FiveSlots", [](MissionArray& l) { l->resize(5, TapMission(1, 2)); },
                   "2 extra slot(s) dropped",
                   [](const MissionArray& l) { EXPECT_EQ((*l)[2].clickToComplete, 400); }},
        RepairCase{"UnknownKind", [](MissionArray& l) { (*l)[1].missionType = 9; },
                   "slot 1 cleared (unknown kind 9)",
                   [](const MissionArray& l) {
                       EXPECT_EQ((*l)[1].missionType, 0);
                       // The builder set this counter to 2 so that a slot rebuilt entirely from
                       // defaults would be noticed.
                       EXPECT_EQ((*l)[1].freeMissionCounter, 2) << "the free count carries";
                       EXPECT_EQ((*l)[0].clickThatPlayerHas, 5);
                   }},
        RepairCase{"MoneyTargetAbsent",
                   [](MissionArray& l) { (*l)[1].cashToComplete = BigInt::Null(); },
                   "slot 1 cleared (no money target",
                   [](const MissionArray& l) { EXPECT_EQ((*l)[1].missionType, 0); }},
        RepairCase{"RewardAbsent", [](MissionArray& l) { (*l)[2].cashReward = BigInt::Null(); },
                   "slot 2 cleared (no money reward)",
                   [](const MissionArray& l) { EXPECT_EQ((*l)[2].missionType, 0); }},
        RepairCase{"ZeroTarget", [](MissionArray& l) { (*l)[0].clickToComplete = 0; },
                   "slot 0 cleared (target 0)",
                   [](const MissionArray& l) { EXPECT_EQ((*l)[0].missionType, 0); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StateTest, ASoundListIsLeftAlone) {
    GameInformation& info = Live().gameInfo;
    // Kind 0 marks an empty slot. Missing money values are fine there, although the same gap in a
    // money mission gets the slot cleared.
    MissionInfo empty; // an empty slot has no money values at all
    // Slot 0 has reached its target of 300 without being marked done, which is also no reason for
    // a repair.
    info.missionList = std::make_shared<std::vector<MissionInfo>>(
        std::vector<MissionInfo>{TapMission(300, 300), MoneyMission(0, 50), empty});
    (*info.missionList)[1].cashThatPlayerHas = BigInt(-5); // progress is taken as stored
    const MissionArray same = info.missionList;
    EXPECT_TRUE(MissionListRepair::Repair(info).empty());
    // Compares handles: the list must be the same object, not an equal one built anew, because
    // other states may share it.
    EXPECT_EQ(info.missionList, same);
    EXPECT_EQ((*info.missionList)[0].clickThatPlayerHas, 300);
}

} // namespace
} // namespace tessivane::test
