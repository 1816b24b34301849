// Making missions: tiers by office level, three different kinds, the free
// fourth mission, the drawn targets and rewards, titles and money values.

#include "MissionRig.hpp"
#include "state/MissionInfo.hpp"

#include <set>

namespace tessivane::test {
namespace {

// Fixture for the tests that make missions through the handler. The generators are seeded and each
// table row has its own range, so a drawn target or reward can be checked against the row that
// should have produced it. Rules that must hold for any draw are repeated over many seeds or
// rounds, while exact values are checked with a price base that removes the random spread.
class MissionCreationTest : public MissionRig {};

struct TierCase {
    std::int32_t floorLevel;
    std::int32_t tier;
};

// SetTier is static and depends only on the level, so no scene is built.
class TierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierTest, OfficeLevelGivesTheTier) {
    EXPECT_EQ(MissionHandler::SetTier(GetParam().floorLevel), GetParam().tier);
}

// Each bound is tested from both sides: 16 and 17, 31 and 32, 50 and 51. Levels of zero or below
// fall into tier 1, and tier 4 has no upper bound among these cases.
INSTANTIATE_TEST_SUITE_P(Bounds, TierTest,
                         ::testing::Values(TierCase{-3, 1}, TierCase{0, 1}, TierCase{16, 1},
                                           TierCase{17, 2}, TierCase{31, 2}, TierCase{32, 3},
                                           TierCase{50, 3}, TierCase{51, 4}, TierCase{400, 4}));

// Forty seeds are tried because a repeated kind might appear in only a few draw orders.
TEST_F(MissionCreationTest, FirstMissionsAreThreeDifferentKindsOfTierOne) {
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        missions->chooseMissionIndex = SystemRandom(seed);
        // Must come before the level is set, as the reset replaces the state. It also starts the
        // free-mission counters afresh, so each seed sees a count of 1.
        GameData::ResetDataInstance();
        Live().floorInfo.FloorLevel = 70; // the first missions are tier 1 whatever the level
        missions->DrawFirstMissions();
        std::set<std::int32_t> kinds;
        for (std::size_t s = 0; s < 3; ++s) {
            const MissionInfo& m = Slot(s);
            kinds.insert(m.missionType);
            EXPECT_GE(m.missionType, 1);
            EXPECT_LE(m.missionType, 5);
            EXPECT_EQ(m.tierIndex, 1);
            EXPECT_EQ(m.freeMissionCounter, 1);
            EXPECT_EQ(m.taskPointsReward, 10);
            EXPECT_EQ(m.rewardIndex, 1);
            EXPECT_FALSE(m.isDone);
        }
        EXPECT_EQ(kinds.size(), 3U) << "seed " << seed;
    }
}

// Sixty rounds give each slot twenty draws. The drawn kind is not written back, so every round is
// compared with the same first missions.
TEST_F(MissionCreationTest, ANewMissionNeverTakesAKindOfTheOtherSlots) {
    missions->DrawFirstMissions();
    for (int round = 0; round < 60; ++round) {
        const auto slot = static_cast<std::int32_t>(round % 3);
        const std::int32_t kind = missions->CalculateMissionType(slot);
        for (std::int32_t other = 0; other < 3; ++other) {
            if (other != slot) {
                EXPECT_NE(kind, Slot(static_cast<std::size_t>(other)).missionType);
            }
        }
    }
}

TEST_F(MissionCreationTest, TheFourthMissionOfASlotIsFreeAndDoneAtOnce) {
    missions->DrawFirstMissions();
    h.RunFrame();
    // The first draw counted 1, and these two calls bring the slot to 3 without a free mission
    // yet.
    missions->NewTask(0, 1);
    missions->NewTask(0, 1);
    EXPECT_EQ(Slot(0).freeMissionCounter, 3);
    EXPECT_NE(Slot(0).missionType, 6);

    // With the counter at 3 this call makes kind 6 instead of a drawn kind. It clears the counters
    // of all three slots, so a free mission in one slot also delays the next one in the others.
    missions->NewTask(0, 1);
    const MissionInfo& free = Slot(0);
    EXPECT_EQ(free.missionType, 6);
    EXPECT_EQ(free.missionTitle, "Free reward!");
    EXPECT_EQ(free.missionIndex, 0) << "no variant is drawn";
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(Slot(s).freeMissionCounter, 0) << "slot " << s;
    }
    // The frame is needed before the collect control and the badge can be read. No event is fired,
    // so the mission finishes by itself.
    h.RunFrame();
    EXPECT_TRUE(Slot(0).isDone);
    EXPECT_TRUE(collect[0]->gameObject()->activeSelf());
    EXPECT_FALSE(skip[0]->gameObject()->activeSelf());
    EXPECT_TRUE(badge->activeSelf());
}

struct FreeRewardCase {
    std::int32_t tier;
    std::int32_t percent;
};

class FreeRewardTest : public MissionRig, public ::testing::WithParamInterface<FreeRewardCase> {};

// A base of 20000 makes one percent worth 200, so tier 1 pays 5 x 200 = 1000 and tier 2 pays 4 x
// 200 = 800. Progress and target are both 1, which is why the mission counts as complete.
TEST_P(FreeRewardTest, PaysItsTiersPercentOfTheOfficePrice) {
    Live().floorInfo.LevelFormulaAssist = BigInt(20000);
    missions->SetFromMissionInfo(GetParam().tier, 6, 1);
    EXPECT_EQ(Slot(1).cashReward, BigInt(200 * GetParam().percent));
    EXPECT_EQ(Slot(1).freeToComplete, 1);
    EXPECT_EQ(Slot(1).freeThatPlayerHas, 1);
}

INSTANTIATE_TEST_SUITE_P(Tiers, FreeRewardTest,
                         ::testing::Values(FreeRewardCase{1, 5}, FreeRewardCase{2, 4},
                                           FreeRewardCase{3, 5}, FreeRewardCase{4, 5}));

struct KindCase {
    std::int32_t kind;
    // Pointers to members let one test body read the counter and the target of whichever kind is
    // under test. Money has none because its values are BigInt.
    std::int32_t MissionInfo::*progress; // nullptr: money
    std::int32_t MissionInfo::*target;
    std::string titleBefore;
    std::string titleAfter;
};

// Each parameter pairs a tier with a kind, giving 20 combinations of 4 tiers and 5 kinds.
class DrawnMissionTest : public MissionRig,
                         public ::testing::WithParamInterface<std::tuple<std::int32_t, KindCase>> {
};

// Draws the same tier and kind thirty times, reads which variant was chosen, and checks the
// target, reward and title against that variant's row.
TEST_P(DrawnMissionTest, TargetRewardAndTitleComeFromItsRow) {
    const auto& [tier, c] = GetParam();
    Live().floorInfo.LevelFormulaAssist = BigInt(20000); // money values are exact percentages
    std::set<std::int32_t> variants;
    for (int draw = 0; draw < 30; ++draw) {
        missions->SetFromMissionInfo(tier, c.kind, 2);
        const MissionInfo& m = Slot(2);
        variants.insert(m.missionIndex);
        ASSERT_TRUE(m.missionIndex == 1 || m.missionIndex == 2);
        // For tier 2, kind 3, variant 1 the low end is 2310, so the target must lie from 2310 to
        // 2315. A value from any other row falls outside.
        const std::int32_t low = RowTarget(tier, c.kind, m.missionIndex);
        const std::int32_t lowPercent = RowPercent(tier, c.kind, m.missionIndex);
        std::int32_t target = 0;
        if (c.target != nullptr) {
            target = m.*c.target;
            EXPECT_EQ(m.*c.progress, 0);
            EXPECT_EQ(m.missionTitle, c.titleBefore + std::to_string(target) + c.titleAfter);
        } else {
            // A money target is its drawn number times 200, so dividing by 200 gives the number
            // back for the same range check. The remainder is checked first because the division
            // would hide it.
            ASSERT_EQ(m.cashToComplete % BigInt(200), BigInt(0));
            target = std::stoi((m.cashToComplete / BigInt(200)).ToString());
            EXPECT_EQ(m.cashThatPlayerHas, BigInt(0));
            EXPECT_EQ(m.missionTitle->rfind("Get ", 0), 0U);
        }
        EXPECT_GE(target, low);
        EXPECT_LE(target, low + 5);
        const BigInt reward = m.cashReward;
        // The reward range holds two whole percentages. For tier 1, kind 2, variant 1 they are 30
        // and 31, so the reward is 6000 or 6200.
        EXPECT_TRUE(reward == BigInt(200 * lowPercent) || reward == BigInt(200 * (lowPercent + 1)))
            << reward.ToString();
        EXPECT_EQ(m.missionReward, reward.ToString()) << "no notation set: plain digits";
        EXPECT_EQ(m.missionType, c.kind);
        EXPECT_EQ(m.tierIndex, tier);
        EXPECT_EQ(m.taskPointsReward, 10);
    }
    EXPECT_EQ(variants.size(), 2U) << "both variants are drawn";
}

INSTANTIATE_TEST_SUITE_P(
    TiersAndKinds, DrawnMissionTest,
    ::testing::Combine(
        ::testing::Values(1, 2, 3, 4),
        ::testing::Values(KindCase{1, &MissionInfo::clickThatPlayerHas,
                                   &MissionInfo::clickToComplete, "Tap ", " times!"},
                          KindCase{2, nullptr, nullptr, "", ""},
                          KindCase{3, &MissionInfo::upgradeThatPlayerHas,
                                   &MissionInfo::upgradeToComplete, "Buy ", " upgrades!"},
                          KindCase{4, &MissionInfo::spinThatPlayerHas, &MissionInfo::spinToComplete,
                                   "Spin the wheel ", " times!"},
                          KindCase{5, &MissionInfo::levelThatPlayerHas,
                                   &MissionInfo::levelToComplete, "Upgrade your office ",
                                   " times!"})));

// Tier 7 and kind 9 have no row. The kind, tier and points are still written and the done flag is
// cleared, but the title of the earlier mission stays.
TEST_F(MissionCreationTest, AnUnknownTierOrKindGetsOnlyTheCommonFields) {
    Slot(1).missionTitle = "kept";
    Slot(1).isDone = true;
    missions->SetFromMissionInfo(7, 2, 1);
    EXPECT_EQ(Slot(1).missionType, 2);
    EXPECT_EQ(Slot(1).tierIndex, 7);
    EXPECT_EQ(Slot(1).taskPointsReward, 10);
    EXPECT_FALSE(Slot(1).isDone);
    EXPECT_EQ(Slot(1).missionTitle, "kept");
    missions->SetFromMissionInfo(1, 9, 1);
    EXPECT_EQ(Slot(1).missionType, 9);
    EXPECT_EQ(Slot(1).missionTitle, "kept");
}

struct CashCase {
    std::int32_t priceBase;
    std::int32_t percent;
    std::int32_t low;
    std::int32_t high;
};

class CashValueTest : public MissionRig, public ::testing::WithParamInterface<CashCase> {};

// Tracks the smallest and largest of 400 draws and expects both ends of the range to be reached,
// so a range that is too narrow fails as well as one that is too wide.
TEST_P(CashValueTest, ScalesByTheOfficePrice) {
    Live().floorInfo.LevelFormulaAssist = BigInt(GetParam().priceBase);
    // The start values are swapped on purpose: least begins at the high end and most at the low
    // end, so each must be moved by real draws unless the range is a single value.
    BigInt least = BigInt(GetParam().high);
    BigInt most = BigInt(GetParam().low);
    for (int draw = 0; draw < 400; ++draw) {
        const BigInt value = missions->CalculateCashBasedValues(GetParam().percent);
        least = value < least ? value : least;
        most = value > most ? value : most;
    }
    EXPECT_EQ(least, BigInt(GetParam().low));
    EXPECT_EQ(most, BigInt(GetParam().high));
}

// At the bases 300 and 5000 the percentage is multiplied by a random 51 to 106. At 5099 and 20000
// it is multiplied by the base divided by 100 in whole numbers, so 5099 gives 50 x 3 = 150 every
// time.
INSTANTIATE_TEST_SUITE_P(PriceBases, CashValueTest,
                         ::testing::Values(CashCase{300, 6, 306, 636}, // 6 x 51..106
                                           CashCase{5000, 10, 510, 1060},
                                           CashCase{20000, 6, 1200, 1200},
                                           CashCase{20000, 25, 5000, 5000},
                                           CashCase{5099, 3, 150, 150})); // 5099 / 100 x 3

// Upgrade progress is not among the cleared fields, while the click count is. Whoever sets up a
// new upgrade mission must zero its progress, which DrawnMissionTest checks.
TEST_F(MissionCreationTest, ResetMissionDataClearsTheSlotButKeepsKindAndCounters) {
    MissionInfo& m = Slot(0);
    m.missionType = 3;
    m.missionIndex = 2;
    m.upgradeThatPlayerHas = 4;
    m.clickThatPlayerHas = 9;
    m.cashReward = BigInt(55);
    m.freeMissionCounter = 2;
    m.taskPointsReward = 10;
    m.isDone = true;
    missions->ResetMissionData(0);
    EXPECT_EQ(m.missionType, 3);
    EXPECT_EQ(m.upgradeThatPlayerHas, 4);
    EXPECT_EQ(m.freeMissionCounter, 2);
    EXPECT_EQ(m.taskPointsReward, 10);
    EXPECT_EQ(m.missionIndex, 0);
    EXPECT_EQ(m.clickThatPlayerHas, 0);
    EXPECT_EQ(m.cashReward, BigInt(0));
    EXPECT_EQ(m.cashToComplete, BigInt(0));
    EXPECT_FALSE(m.isDone);
}

// A missionType of 0 marks an empty slot. Once the tutorial flag is set, a frame fills slots 1 and
// 2, but slot 0 keeps its target of 2, which no table row could draw.
TEST_F(MissionCreationTest, AfterTheFirstRunTutorialNoSlotStaysEmpty) {
    Info().tutorialFinised = true;
    Slot(0).missionType = 4;
    Slot(0).spinToComplete = 2;
    Slot(0).cashReward = BigInt(7);
    h.RunFrame();
    EXPECT_EQ(Slot(0).spinToComplete, 2) << "a held mission stays";
    EXPECT_NE(Slot(1).missionType, 0);
    EXPECT_NE(Slot(2).missionType, 0);
}

// The tutorial flag keeps its fresh value here, and that alone must stop the frame from filling
// the slots.
TEST_F(MissionCreationTest, BeforeTheFirstRunTutorialEndsTheSlotsStayEmpty) {
    h.RunFrame();
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(Slot(s).missionType, 0);
    }
}

} // namespace
} // namespace tessivane::test
