// Collecting and skipping: the pay, the card leaving, the controls locked
// until the new mission one second later; the menu state every frame; the
// cards' texts; the task-point rewards.

#include "MissionRig.hpp"
#include "engine/Color.hpp"
#include "state/MissionInfo.hpp"

#include <cmath>
#include <functional>

namespace tessivane::test {
namespace {

// Fixture for the tests that drive a single slot. They write a mission straight into the live
// state, let the harness run frames or time, then read the state and the scene controls back. The
// value-parameterized suites further down cover what varies by table: which event counts for which
// kind, the bar steps, the points rewards and the tints. Those that need a scene derive from
// MissionRig directly, while the bar calculator is static and needs none.
class MissionCollectTest : public MissionRig {
protected:
    // A tap mission in `slot`: `has` of `target` taps, paying `reward`.
    static void TapMission(std::size_t slot, std::int32_t has, std::int32_t target,
                           std::int32_t reward) {
        // The reference points into the live mission list, so these writes are what the handler
        // sees on its next frame. Fields not named here, such as tierIndex, keep what the slot
        // held before.
        MissionInfo& m = Slot(slot);
        m.missionType = 1;
        m.rewardIndex = 1;
        m.clickThatPlayerHas = has;
        m.clickToComplete = target;
        m.cashReward = BigInt(reward);
        m.taskPointsReward = 10;
        m.missionTitle = "Tap " + std::to_string(target) + " times!";
        m.missionReward = std::to_string(reward);
        // Equal counts make the mission finished from the start: 3 of 3 can be collected without a
        // tap, 1 of 400 cannot.
        m.isDone = has == target;
    }
};

// Follows one mission through its whole life: unfinished with only the skip control showing,
// finished with the collect control and the badge, paid and locked, then replaced.
TEST_F(MissionCollectTest, CollectingPaysLocksTheControlsAndMakesTheNextMissionASecondLater) {
    TapMission(1, 0, 3, 700);
    h.RunFrame();
    EXPECT_FALSE(collect[1]->gameObject()->activeSelf());
    EXPECT_TRUE(skip[1]->gameObject()->activeSelf());
    EXPECT_FALSE(badge->activeSelf());
    // The taps go through the game state, not the slot, so this also checks that a click reaches a
    // mission in slot 1. Three clicks take the count from 0 to the target of 3.
    for (int tap = 0; tap < 3; ++tap) {
        Live().AddClick();
    }
    // The click events set isDone themselves, as MissionEventTest shows without running a frame.
    // The frame here is for the buttons and the badge.
    h.RunFrame();
    ASSERT_TRUE(Slot(1).isDone);
    EXPECT_TRUE(collect[1]->gameObject()->activeSelf());
    EXPECT_FALSE(skip[1]->gameObject()->activeSelf());
    EXPECT_TRUE(badge->activeSelf());

    // Both values are copied, because Info() and floorInfo refer to live state that the payment is
    // about to change.
    const BigInt before = Info().totalCash;
    const BigInt resetProfit = Live().floorInfo.ProfitCounter;
    missions->CompleteMissionOnGUI(1);
    EXPECT_EQ(Info().totalCash, before + BigInt(700));
    EXPECT_EQ(Info().TaskPoints, 10);
    EXPECT_EQ(Live().floorInfo.ProfitCounter, resetProfit) << "a mission pays no reset profit";
    EXPECT_TRUE(animations[1]->IsTriggerSet("Leave"));
    EXPECT_FALSE(collect[1]->interactable);
    EXPECT_FALSE(skip[1]->interactable);

    // The two waits straddle the one-second delay: at 0.9 seconds the old mission must still be
    // there, at 1.1 it must be gone.
    h.RunFor(0.9);
    EXPECT_EQ(Slot(1).missionType, 1) << "the collected mission holds the slot for one second";
    EXPECT_FALSE(collect[1]->interactable);
    h.RunFor(0.2);
    // The old title cannot be drawn again by chance, since the lowest tap target in the rig's
    // table is 1110.
    EXPECT_NE(Slot(1).missionTitle, "Tap 3 times!");
    EXPECT_GE(Slot(1).missionType, 1);
    EXPECT_FALSE(Slot(1).isDone);
    EXPECT_TRUE(collect[1]->interactable);
    EXPECT_TRUE(skip[1]->interactable);
    // Compared again after the swap, so a second payment made when the new mission arrives would
    // show here.
    EXPECT_EQ(Info().totalCash, before + BigInt(700)) << "paid once";
}

TEST_F(MissionCollectTest, TheCollectControlCannotPayTwiceWithinTheSecond) {
    TapMission(0, 3, 3, 50);
    int presses = 0;
    // Wires the button to the handler and counts the presses that get through. The count is
    // captured by reference, so clicks must happen inside this test body.
    collect[0]->onClick.AddListener([this, &presses] {
        ++presses;
        missions->CompleteMissionOnGUI(0);
    });
    h.RunFrame();
    EXPECT_TRUE(collect[0]->Click());
    h.RunFrame();
    // Click reports false while the button is not interactable and the listener does not run, so
    // the lock on the control is what stops the second payment.
    EXPECT_FALSE(collect[0]->Click());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Info().totalCash, BigInt(50));
}

// The mission stands at 1 of 400, so the 90 cash and the 10 points arrive without the target being
// met.
TEST_F(MissionCollectTest, ASkipPaysLikeACollectWhateverTheProgress) {
    TapMission(2, 1, 400, 90);
    h.RunFrame();
    missions->AdSkip(2);
    EXPECT_EQ(Info().totalCash, BigInt(90));
    EXPECT_EQ(Info().TaskPoints, 10);
    h.RunFor(1.05);
    // A new tap mission would draw at least 1110, so finding 400 here would mean the old target
    // was left in the slot.
    EXPECT_NE(Slot(2).clickToComplete, 400);
}

TEST_F(MissionCollectTest, TheNewMissionTakesTheTierOfTheOfficeLevelThen) {
    TapMission(0, 3, 3, 5);
    h.RunFrame();
    missions->CompleteMissionOnGUI(0);
    // The level changes after the payment but before the new mission is made. Level 40 lies in the
    // range 32 to 50, which gives tier 3, so the tier has to be read at creation and not at
    // collection.
    Live().floorInfo.FloorLevel = 40;
    h.RunFor(1.05);
    EXPECT_EQ(Slot(0).tierIndex, 3);
}

TEST_F(MissionCollectTest, ADiamondRewardPaysDiamondsAndPoints) {
    MissionInfo& m = Slot(0);
    m.rewardIndex = 2;
    m.diamondReward = 4;
    m.taskPointsReward = 10;
    // The second argument agrees with the slot's rewardIndex of 2. Diamonds go to both the
    // spendable balance and the all-time total, and the cash stays untouched.
    missions->RewardPlayer(0, 2);
    EXPECT_EQ(Info().resetCurrency, 4);
    EXPECT_EQ(Info().allTimeResetCurrency, BigInt(4));
    EXPECT_EQ(Info().totalCash, BigInt(0));
    EXPECT_EQ(Info().TaskPoints, 10);
}

// The money mission needs 100 and the reward is 500, so a reward paid through the counted earning
// path would fill it at once. Earnings that do count are covered by the two money cases of
// MissionEventTest.
TEST_F(MissionCollectTest, AMissionRewardDoesNotAdvanceMoneyMissions) {
    MissionInfo& money = Slot(1);
    money.missionType = 2;
    money.cashThatPlayerHas = BigInt(0);
    money.cashToComplete = BigInt(100);
    TapMission(0, 3, 3, 500);
    missions->RewardPlayer(0, 1);
    EXPECT_EQ(money.cashThatPlayerHas, BigInt(0));
    EXPECT_EQ(Info().totalCash, BigInt(500));
}

// --- every mission kind made by the handler and finished by its event ---

struct EventCase {
    // Becomes the end of the test name through the generator below, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    std::int32_t kind;
    // The mission is passed in so that a money event can pay exactly the drawn target.
    std::function<void(GameData&, const MissionInfo&)> event; // one counted event
};

class MissionEventTest : public MissionRig, public ::testing::WithParamInterface<EventCase> {};

// Lets the handler draw a real mission, fires the matching event until the mission reports done,
// then compares the number of events with the target. Finishing one event early or late fails the
// last check.
TEST_P(MissionEventTest, AMadeMissionIsDoneAfterItsTargetOfEvents) {
    // With this price base a money value is exactly 200 times its percentage, with no random
    // spread.
    Live().floorInfo.LevelFormulaAssist = BigInt(20000);
    missions->AddMission(1, GetParam().kind, 0);
    const MissionInfo& m = Slot(0);
    ASSERT_EQ(m.missionType, GetParam().kind);
    int events = 0;
    // The limit only keeps a mission that never finishes from looping for ever. The highest target
    // in the rig's table is 4525, for tier 4, kind 5, variant 2 at the top of its range, so 5000
    // is enough for any row.
    while (!m.isDone && events < 5000) {
        GetParam().event(Live(), m);
        ++events;
    }
    EXPECT_TRUE(m.isDone);
    // Money missions fall through to 1, because their event pays the whole target in one go.
    const std::int32_t target = GetParam().kind == 1   ? m.clickToComplete
                                : GetParam().kind == 3 ? m.upgradeToComplete
                                : GetParam().kind == 4 ? m.spinToComplete
                                : GetParam().kind == 5 ? m.levelToComplete
                                                       : 1;
    EXPECT_EQ(events, target);
}

// Kind 2 appears twice because plain earnings and franchise payouts are separate calls that must
// both count. The free kind 6 has no case, as no event is needed to finish it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionEventTest,
    ::testing::Values(
        EventCase{"Tap", 1, [](GameData& d, const MissionInfo&) { d.AddClick(); }},
        EventCase{"EarnedAtOnce", 2,
                  [](GameData& d, const MissionInfo& m) { d.AddCash(m.cashToComplete); }},
        EventCase{"FranchisePayout", 2,
                  [](GameData& d, const MissionInfo& m) { d.FranchisePayOut(m.cashToComplete); }},
        EventCase{"Upgrade", 3,
                  [](GameData& d, const MissionInfo&) { d.CheckUpgradeMissionProgress(); }},
        EventCase{"DiceRoll", 4,
                  [](GameData& d, const MissionInfo&) { d.CheckSpinMissionProgress(); }},
        EventCase{"OfficeLevel", 5, [](GameData& d, const MissionInfo&) { d.FloorUpgrade(); }}),
    [](const auto& test) { return std::string(test.param.name); });

// --- bars and card texts ---

struct BarCase {
    std::int64_t has;
    std::int64_t max;
    float fill;
};

class CashBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(CashBarTest, MovesInStepsOfFivePercent) {
    EXPECT_FLOAT_EQ(
        MissionHandler::CashBarFloatCalculator(BigInt(GetParam().has), BigInt(GetParam().max)),
        GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Steps, CashBarTest,
                         ::testing::Values(BarCase{0, 15, 0.0f}, BarCase{1, 15, 0.95f},
                                           BarCase{15, 15, 1.0f}, BarCase{5, 100, 0.0f},
                                           BarCase{6, 100, 0.05f}, BarCase{50, 100, 0.45f},
                                           BarCase{51, 100, 0.5f}, BarCase{99, 100, 0.95f},
                                           BarCase{100, 100, 1.0f}));

// Fills three slots with different kinds and reads everything after a single frame, so a card or
// bar wired to the wrong slot shows up.
TEST_F(MissionCollectTest, BarsAndCardTextsFollowTheSlots) {
    TapMission(0, 30, 120, 1500);
    MissionInfo& money = Slot(1);
    money.missionType = 2;
    money.rewardIndex = 1;
    money.cashThatPlayerHas = BigInt(60);
    money.cashToComplete = BigInt(100);
    money.taskPointsReward = 10;
    money.missionTitle = "Get 100 coins!";
    money.missionReward = "44";
    MissionInfo& rolls = Slot(2);
    rolls.missionType = 4;
    rolls.rewardIndex = 2;
    rolls.spinThatPlayerHas = 1;
    rolls.spinToComplete = 2;
    rolls.taskPointsReward = 10;
    h.RunFrame();
    // Counted kinds show the plain ratio, 30 of 120 being 0.25 and 1 of 2 being 0.5. Money goes
    // through the stepped calculator, so 60 of 100 shows 0.55 and not 0.6.
    EXPECT_FLOAT_EQ(fills[0]->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fills[1]->fillAmount(), 0.55f);
    EXPECT_FLOAT_EQ(fills[2]->fillAmount(), 0.5f);
    EXPECT_EQ(cards[0]->barText->text, "30/120");
    EXPECT_EQ(cards[0]->missionTitle->text, "Tap 120 times!");
    EXPECT_EQ(cards[0]->missionReward->text, "1500");
    EXPECT_EQ(cards[0]->pointsReward->text, "10");
    EXPECT_EQ(cards[2]->barText->text, "1/2");
    EXPECT_TRUE(cards[0]->missionRewardImage[0]->activeSelf());
    EXPECT_FALSE(cards[2]->missionRewardImage[0]->activeSelf());
    EXPECT_TRUE(cards[2]->missionRewardImage[1]->activeSelf()) << "reward kind 2: diamonds";
    EXPECT_EQ(cards[1]->barText->text, "") << "money in notation needs the text display";
}

// --- points rewards ---

struct PointsCase {
    std::int32_t milestone;    // TaskMilestone before
    std::int32_t colour;       // colour unlocked, 0 for none
    std::int32_t tickets;      // tickets paid
    std::int32_t nextToReward; // TaskPointsToReward after
    bool achievement;          // the colour achievement
    bool ticketCircle;         // the next reward shows tickets
};

class PointsRewardTest : public MissionRig, public ::testing::WithParamInterface<PointsCase> {};

// The milestone before the call picks the reward: 0 to 7 open colours 1 to 8, and from 8 on the
// reward is 5 tickets. The price is the old threshold, so 1000 points less 200 leaves 800, and
// only then does the next threshold apply.
TEST_P(PointsRewardTest, PaysTheRewardOfItsStep) {
    const PointsCase& c = GetParam();
    h.RunFrame();
    Info().TaskMilestone = c.milestone;
    Info().TaskPoints = 1000;
    Info().TaskPointsToReward = 200;
    missions->GetReward();
    EXPECT_EQ(Info().TaskMilestone, c.milestone + 1);
    EXPECT_EQ(Info().TaskPoints, 800);
    EXPECT_EQ(Info().TaskPointsToReward, c.nextToReward);
    EXPECT_EQ(unlockedColours,
              c.colour == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.colour});
    EXPECT_EQ(Info().playerTickets, c.tickets);
    EXPECT_EQ(achievements, c.achievement ? 1 : 0);
    // The circles announce the reward after this one. At milestone 7 colour 8 is still paid, yet
    // the ticket circle already shows.
    EXPECT_EQ(ticketCircle->activeSelf(), c.ticketCircle);
    EXPECT_EQ(colorCircle->gameObject()->activeSelf(), !c.ticketCircle);
    // The particles belong to the reward just paid, so at milestone 7 the colour effect plays
    // although the tickets are next.
    EXPECT_EQ(missions->colorParticle->isPlaying(), c.colour != 0);
    EXPECT_EQ(missions->ticketParticle->isPlaying(), c.tickets != 0);
}

// The thresholds climb from 200 to 700 and fall back to 200 once tickets are next. The row for
// milestone 30 checks that the ticket step repeats beyond the first one.
INSTANTIATE_TEST_SUITE_P(Steps, PointsRewardTest,
                         ::testing::Values(PointsCase{0, 1, 0, 200, true, false},
                                           PointsCase{1, 2, 0, 300, false, false},
                                           PointsCase{2, 3, 0, 500, false, false},
                                           PointsCase{3, 4, 0, 600, false, false},
                                           PointsCase{4, 5, 0, 700, false, false},
                                           PointsCase{5, 6, 0, 700, false, false},
                                           PointsCase{6, 7, 0, 700, false, false},
                                           PointsCase{7, 8, 0, 200, false, true},
                                           PointsCase{8, 0, 5, 200, false, true},
                                           PointsCase{30, 0, 5, 200, false, true}));

struct TintCase {
    std::int32_t which;
    int red;
    int green;
    int blue;
};

class NextRewardTintTest : public MissionRig, public ::testing::WithParamInterface<TintCase> {};

// Colour channels are floats from 0 to 1. Scaling by 255 and rounding compares them as whole
// numbers, so the tiny error of a value like 206/255 does not matter.
TEST_P(NextRewardTintTest, TintsTheCircleWithTheNextColour) {
    missions->CheckNextReward(GetParam().which);
    EXPECT_EQ(std::lround(colorCircle->color.r * 255.0f), GetParam().red);
    EXPECT_EQ(std::lround(colorCircle->color.g * 255.0f), GetParam().green);
    EXPECT_EQ(std::lround(colorCircle->color.b * 255.0f), GetParam().blue);
    EXPECT_FLOAT_EQ(colorCircle->color.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Colours, NextRewardTintTest,
                         ::testing::Values(TintCase{0, 255, 206, 237}, TintCase{1, 200, 255, 194},
                                           TintCase{2, 230, 191, 255}, TintCase{3, 248, 239, 212},
                                           TintCase{4, 255, 209, 71}, TintCase{5, 92, 102, 219},
                                           TintCase{6, 255, 192, 131}, TintCase{7, 255, 114, 116}));

// 250 points against 200 make the control ready. Milestone 1 opens colour 2, 50 points remain and
// the next threshold is 300, which the following frame shows as 50/300.
TEST_F(MissionCollectTest, TheRewardControlShowsPointsUntilARewardIsReady) {
    Info().TaskMilestone = 1;
    Info().TaskPoints = 250;
    Info().TaskPointsToReward = 200;
    h.RunFrame();
    EXPECT_EQ(rewardText->text, "Get Reward");
    EXPECT_TRUE(rewardButton->interactable);
    missions->GetReward();
    h.RunFrame();
    EXPECT_EQ(unlockedColours, std::vector<std::int32_t>{2});
    EXPECT_EQ(rewardText->text, "50/300");
    EXPECT_FALSE(rewardButton->interactable);
}

TEST_F(MissionCollectTest, ANegativeMilestoneChangesNothing) {
    Info().TaskMilestone = -1;
    Info().TaskPoints = 500;
    const Color before = colorCircle->color;
    missions->GetReward();
    EXPECT_EQ(Info().TaskMilestone, -1);
    EXPECT_EQ(Info().TaskPoints, 500);
    // The test never sets the threshold, so 100 is the value of a fresh state.
    EXPECT_EQ(Info().TaskPointsToReward, 100);
    EXPECT_TRUE(unlockedColours.empty());
    EXPECT_EQ(colorCircle->color.r, before.r);
}

TEST_F(MissionCollectTest, WithoutTheFloorComponentTheColourOpensInTheState) {
    // Without this hook GetReward marks the colour open in the saved state itself. The list is
    // indexed by colour number, so milestone 2 opens entry 3 and leaves entry 4 closed.
    missions->later.unlockColor = nullptr;
    Info().TaskMilestone = 2;
    missions->GetReward();
    EXPECT_TRUE((*Info().isColorOpen)[3]);
    EXPECT_FALSE((*Info().isColorOpen)[4]);
}

// The threshold is still the fresh 100, so taking it from 40 would give -60. The result is held at
// 0.
TEST_F(MissionCollectTest, PointsNeverGoBelowZero) {
    Info().TaskPoints = 40;
    missions->GetReward();
    EXPECT_EQ(Info().TaskPoints, 0);
}

} // namespace
} // namespace tessivane::test
