// The milestone ladders as shipped in data/milestones.json, paid by the
// milestone watcher: every step pays its bonus once, and never again after
// the app restarts from its save record or the company is reset. Also the
// errors a wrong value in the file gives.

#include "engine/Animator.hpp"
#include "engine/Text.hpp"
#include "goals/AirplaneBool.hpp"
#include "goals/MilestoneHandler.hpp"
#include "scene/DataFileError.hpp"
#include "scene/MilestoneData.hpp"
#include "scene/SpoiledDataFile.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordText.hpp"
#include "support/SceneHarness.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

using test::SceneHarness;

const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// The file goes through the same reader the bad value tests use, so the totals expected below
// check the shipped numbers as well as the code that pays them.
MilestoneTables Shipped() {
    return MilestoneData::From(DataFile::Read(kDataDir / "milestones.json"));
}

// What the balance of rewards looks like, to compare before and after a frame.
struct Paid {
    BigInt tapMultiplier;
    std::int32_t officeMultiplier;
    BigInt cash;
    std::int32_t letters;
    std::int32_t rows;
    std::int32_t franchises;
    // The comparison covers every member, so a kind of reward is watched only if it is listed
    // here.
    bool operator==(const Paid&) const = default;
};

// The values are matched to the members of Paid by position. A new member needs its value at the
// same place in this list.
Paid Now() {
    const GameData& state = GameData::dataInstance();
    return {state.gameInfo.ClickMilestoneMultiplier,
            state.gameInfo.FloorMilestoneMultiplier,
            state.gameInfo.totalCash,
            state.gameInfo.LetterMilestone,
            state.floorInfo.UnlockedUpgrades,
            state.gameInfo.FranchisesUnlocked};
}

// Only the milestone watcher and the objects it needs are built, without the full scene. No taps
// or sales happen, so cash in these tests comes from milestones alone.
class ShippedLadderTest : public ::testing::Test {
protected:
    ShippedLadderTest() {
        GameData::ResetDataInstance();
        Build();
    }
    ~ShippedLadderTest() override { GameData::ResetDataInstance(); }

    // Also called after a restart, where it creates new objects and points the members at them.
    // The counter of achievements is not cleared, so it runs on across restarts.
    void Build() {
        GameObject* plane = h.Create("Airplane");
        airplane = plane->AddComponent<AirplaneBool>();
        cloud = plane->AddComponent<Animator>();
        milestones = h.Create("Milestones")->AddComponent<MilestoneHandler>();
        // The watcher is given its tables and components before the frame at the end, the first in
        // which it could pay a step.
        milestones->tables = tables;
        milestones->airplaneCheck = airplane;
        milestones->cloudAnim = cloud;
        milestones->cloudTitle = h.Create("Title")->AddComponent<Text>();
        milestones->cloudBonus = h.Create("Bonus")->AddComponent<Text>();
        milestones->clickAchievement = [this] { ++achievements; };
        h.RunFrame();
    }

    // Leaves the app and starts it again from the stored record.
    void RestartFromSave() {
        // The state passes through its text form, so progress that is not written to the record
        // would be lost here and paid a second time.
        const std::string record = SaveRecordText::Encode(GameData::ToCloudData());
        GameData::ResetDataInstance();
        // The decoded state is put in place before Build runs its first frame. Otherwise the
        // watcher would start on an empty state.
        GameData::SetDataToDataInstance(SaveRecordText::Decode(record));
        h.Restart();
        Build();
    }

    void ResetCompany() {
        const GameData& old = GameData::dataInstance();
        // The old state is a reference to the live instance, so the next one is completed from it
        // before the instance is replaced.
        const GameData next(old.gameInfo.resetCount + 1, old.lastLogin, old.floorInfo,
                            old.gameInfo);
        GameData::SetDataToDataInstance(next);
    }

    // Runs frames until nothing more is paid, landing the airplane after each flight.
    void SettleLadders() {
        // The number of frames is fixed and nothing checks whether the ladders are done. A hundred
        // is enough because the two have 14 and 29 steps, 43 together. Much longer ladders would
        // need more.
        for (int frame = 0; frame < 100; ++frame) {
            h.RunFrame();
        }
    }

    // Members are initialised before the constructor body runs, so the tables are ready when Build
    // hands them to the watcher.
    const MilestoneTables tables = Shipped();
    SceneHarness h;
    AirplaneBool* airplane = nullptr;
    Animator* cloud = nullptr;
    MilestoneHandler* milestones = nullptr;
    int achievements = 0;
};

TEST_F(ShippedLadderTest, EveryTapStepPaysItsBonusOnceAtItsCount) {
    ASSERT_EQ(tables.tapLadder.size(), 14U);
    for (std::size_t s = 0; s < tables.tapLadder.size(); ++s) {
        const MilestoneStep& step = tables.tapLadder[s];
        // The counter is set straight to one below the threshold. A step that used the wrong
        // comparison would already pay here and change the snapshot.
        GameData::dataInstance().gameInfo.ClickCounter = step.threshold - 1;
        const Paid before = Now();
        h.RunFrames(2);
        EXPECT_EQ(Now(), before) << "one tap short of step " << s;

        GameData::dataInstance().gameInfo.ClickCounter = step.threshold;
        h.RunFrame();
        // The milestone is the number of steps paid, so after the step with index 0 it is 1.
        EXPECT_EQ(GameData::dataInstance().gameInfo.ClickMilestone, static_cast<int>(s + 1));
        EXPECT_EQ(milestones->cloudTitle->text, step.title);
        EXPECT_EQ(milestones->cloudBonus->text, step.bonusText);
        const Paid after = Now();
        // The counter stays at the threshold for three more frames, which would show a step that
        // pays for as long as its condition holds.
        h.RunFrames(3);
        EXPECT_EQ(Now(), after) << "step " << s << " paid twice";
    }
    EXPECT_EQ(GameData::dataInstance().gameInfo.ClickMilestoneMultiplier, BigInt(34020));
    EXPECT_EQ(achievements, 1);
    // The six sums come to 26070499. Nothing else adds cash in this fixture, so the balance must
    // match exactly.
    const BigInt coins = BigInt(3000 + 7500 + 15000 + 45000 + 999999 + 25000000);
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, coins);
}

TEST_F(ShippedLadderTest, TheOfficeLadderEndsAtItsMultiplierAndUnlocksWhatItNames) {
    ASSERT_EQ(tables.officeLadder.size(), 29U);
    // Level 150 passes every threshold at once, yet the steps are still paid one by one: the 29
    // triggers counted below stand for one airplane each.
    GameData::dataInstance().floorInfo.FloorLevel = 150;
    SettleLadders();
    const GameInformation& info = GameData::dataInstance().gameInfo;
    EXPECT_EQ(info.FloorMilestone, 29);
    EXPECT_EQ(info.FloorMilestoneMultiplier, 47029248);
    EXPECT_EQ(info.FranchisesUnlocked, 5);
    EXPECT_EQ(info.LetterMilestone, 5) << "office steps 3, 6, 9, 16 and 20 deliver letters";
    EXPECT_EQ(GameData::dataInstance().floorInfo.UnlockedUpgrades, 4);
    EXPECT_EQ(info.totalCash, BigInt(100000000));
    EXPECT_EQ(cloud->firedTriggers().size(), 29U);
}

TEST_F(ShippedLadderTest, OfficeLevelTenUnlocksTheFirstFranchiseWithALetter) {
    // Three steps count as paid already, so the next is the one with index 3, which belongs to
    // level 10. One frame must pay both of its bonuses, the franchise and the letter.
    GameData::dataInstance().gameInfo.FloorMilestone = 3;
    GameData::dataInstance().floorInfo.FloorLevel = 10;
    h.RunFrame();
    EXPECT_EQ(GameData::dataInstance().gameInfo.FranchisesUnlocked, 1);
    EXPECT_EQ(GameData::dataInstance().gameInfo.LetterMilestone, 1);
    EXPECT_EQ(milestones->cloudTitle->text, "Reach Office Level 10!");
    EXPECT_EQ(milestones->cloudBonus->text, "Bonus: New franchise!");
}

TEST_F(ShippedLadderTest, NothingIsPaidAgainAfterARestartOrACompanyReset) {
    // Both values lie at or beyond the end of their ladder, so every step is due and the state
    // afterwards has nothing left to pay.
    GameData::dataInstance().gameInfo.ClickCounter = 250000;
    GameData::dataInstance().floorInfo.FloorLevel = 150;
    SettleLadders();
    const Paid done = Now();
    const std::size_t flights = cloud->firedTriggers().size();
    EXPECT_EQ(flights, 14U + 29U);

    RestartFromSave();
    SettleLadders();
    EXPECT_EQ(Now(), done);
    // The animator was created anew by the restart, so its list holds only flights since then. The
    // 43 earlier ones were counted on the old one.
    EXPECT_TRUE(cloud->firedTriggers().empty()) << "no airplane after a restart";

    // Nothing is rebuilt this time. The same watcher must cope with its state being replaced while
    // it runs.
    ResetCompany();
    SettleLadders();
    Paid afterReset = Now();
    EXPECT_EQ(afterReset.cash, BigInt(0)) << "a reset empties the balance";
    // The balance is meant to change, so it is checked alone and then set to the old value. The
    // comparison that follows covers the remaining rewards, including the unlocked rows.
    afterReset.cash = done.cash;
    EXPECT_EQ(afterReset, done);
    EXPECT_TRUE(cloud->firedTriggers().empty()) << "no airplane after a reset";
}

TEST_F(ShippedLadderTest, ThePaperAirplaneHoldsBackTheNextStepWhileItFlies) {
    // 600 taps are enough for the first two steps, a multiplier of 2 and then 3000 coins. The
    // first frame pays only the first of them.
    GameData::dataInstance().gameInfo.ClickCounter = 600;
    h.RunFrame();
    EXPECT_EQ(GameData::dataInstance().gameInfo.ClickMilestoneMultiplier, BigInt(2));
    // The flag is set by hand in place of a real flight. While it is true, ten frames must leave
    // the balance at 0; once it is cleared, a single frame pays the waiting step.
    airplane->airplaneMoving = true;
    h.RunFrames(10);
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, BigInt(0));
    airplane->airplaneMoving = false;
    h.RunFrame();
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, BigInt(3000));
}

// --- the data file -----------------------------------------------------------

class MilestoneDataBadValueTest : public ::testing::TestWithParam<test::SpoiledValue> {};

// Each case replaces one value in the shipped file, so the rest stays valid and the refusal can
// only be due to that value.
TEST_P(MilestoneDataBadValueTest, NamesTheFieldAndTheFile) {
    test::ExpectRefused("milestones.json", GetParam(),
                        [](const DataFile& file) { return MilestoneData::From(file); });
}

// Each case holds a test name, the path of the value to replace, the new value and the field the
// error must name. That field is usually the replaced one, with dots for slashes. An unknown or
// double bonus is reported at the bonus entry itself, and a letter without a prize at the list of
// letters, because that is where the entry is lacking.
INSTANTIATE_TEST_SUITE_P(
    Cases, MilestoneDataBadValueTest,
    ::testing::Values(
        test::SpoiledValue{"FallingTaps", "/tapLadder/3/taps", 900, "tapLadder.3.taps"},
        test::SpoiledValue{"ZeroLevel", "/officeLadder/0/level", 0, "officeLadder.0.level"},
        test::SpoiledValue{"MissingTitle", "/officeLadder/2/title", 8, "officeLadder.2.title"},
        test::SpoiledValue{"ZeroMultiplier",
                           "/tapLadder/0/bonus/0",
                           {{"multiply", 0}},
                           "tapLadder.0.bonus.0.multiply"},
        test::SpoiledValue{"SixthFranchise",
                           "/officeLadder/26/bonus/0",
                           {{"franchise", 6}},
                           "officeLadder.26.bonus.0.franchise"},
        test::SpoiledValue{
            "UnknownBonus", "/officeLadder/1/bonus/0", {{"floor", 2}}, "officeLadder.1.bonus.0"},
        test::SpoiledValue{"TwoBonusesInOne",
                           "/officeLadder/1/bonus/0",
                           {{"rows", true}, {"rate", true}},
                           "officeLadder.1.bonus.0"},
        test::SpoiledValue{
            "LetterWithoutPrize", "/tapLadder/1/bonus/1", {{"letter", true}}, "letters"},
        test::SpoiledValue{
            "NegativeDiamonds", "/letters/0", {{"diamonds", -5}}, "letters.0.diamonds"},
        test::SpoiledValue{"LinkInjection", "/ratingPackageId", "id&evil=1", "ratingPackageId"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace tessivane
