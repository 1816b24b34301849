// The milestone watcher on a small ladder of its own: one step a frame, none
// while the airplane flies, each kind of bonus, the letters and the rating
// pop-up. The shipped ladders are checked in tests/scene.

#include "goals/MilestoneHandler.hpp"

#include "economy/UpgradeScript.hpp"
#include "engine/Animator.hpp"
#include "engine/Application.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Text.hpp"
#include "goals/AirplaneBool.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;
using Kind = MilestoneBonus::Kind;

// The bonus text is made from the threshold, so a test can tell from "bonus of 10" which step was
// announced.
MilestoneStep Step(std::int32_t threshold, std::string title, std::vector<MilestoneBonus> bonuses) {
    return {threshold, std::move(title), "bonus of " + std::to_string(threshold),
            std::move(bonuses)};
}

// Two ladders of three steps each, with thresholds on the total taps and on the office level. The
// tap multipliers build on each other, 2 x 3 = 6, while the office ladder has a single multiplier
// of 4. Each ladder ends with a letter, and the bonus kinds are spread so that each can be checked
// by its own effect.
MilestoneTables SmallTables() {
    MilestoneTables tables;
    tables.tapLadder = {
        Step(10, "ten", {{Kind::Multiply, 2}}),
        Step(20, "twenty", {{Kind::Coins, 500}}),
        Step(30, "thirty", {{Kind::Multiply, 3}, {Kind::Letter, 0}, {Kind::Achievement, 0}}),
    };
    tables.officeLadder = {
        Step(3, "level 3", {{Kind::Multiply, 4}}),
        Step(5, "level 5", {{Kind::Rows, 0}, {Kind::Rate, 0}}),
        Step(8, "level 8", {{Kind::Franchise, 2}, {Kind::Letter, 0}}),
    };
    // One prize per letter, in order: letter 1 is the first entry. The last field says whether
    // collecting it shows the franchise hint, which only letter 2 does here.
    tables.letters = {{LetterPrize::Kind::Diamonds, 5, false},
                      {LetterPrize::Kind::Tickets, 1, true},
                      {LetterPrize::Kind::Coins, 1000000, false}};
    tables.franchiseHintSeconds = 2.0f;
    tables.packageId = "org.example.game";
    return tables;
}

class MilestoneHandlerTest : public ::testing::Test {
protected:
    MilestoneHandlerTest() {
        // The game state is shared by the whole process, so it is cleared before the scene is
        // built and again in the destructor. Otherwise one test's progress would already mark
        // steps for the next.
        GameData::ResetDataInstance();
        Build();
    }
    ~MilestoneHandlerTest() override { GameData::ResetDataInstance(); }

    // Creates the objects, wires the handler to them and ends with one frame, in which the handler
    // starts. State set before the call is therefore what it finds at its start. A test that
    // restarts the harness must call this again, as the old pointers belong to the previous scene.
    void Build() {
        airplane = h.Create("Airplane")->AddComponent<AirplaneBool>();
        // The cloud's animator sits on the airplane's own object and records the triggers that
        // Flights counts.
        cloud = airplane->gameObject()->AddComponent<Animator>();
        milestones = h.Create("Milestones")->AddComponent<MilestoneHandler>();
        milestones->tables = SmallTables();
        milestones->airplaneCheck = airplane;
        milestones->cloudAnim = cloud;
        milestones->cloudTitle = h.Create("Title")->AddComponent<Text>();
        milestones->cloudBonus = h.Create("Bonus")->AddComponent<Text>();
        milestones->clickCounter = h.Create("Counter")->AddComponent<Text>();
        milestones->clickDone = Hidden("ClickDone", 3);
        milestones->officeDone = Hidden("OfficeDone", 3);
        // Four entries for three letters, because these lists are looked up by letter number:
        // letter 1 is at index 1.
        milestones->letterOnMilestones = Hidden("LetterOnList", 4);
        milestones->letterObject = Hidden("Letter", 4);
        milestones->rewardObject = Hidden("Reward", 4);
        milestones->letterButton = Hidden("LetterButton", 1)[0];
        milestones->letterPanel = Hidden("LetterPanel", 1)[0];
        // The question mark starts visible, unlike the objects made by Hidden, since the first
        // letter reached is meant to hide it.
        milestones->questionMarkLetter = h.Create("QuestionMark");
        milestones->letterSprite = Hidden("LetterSprite", 1)[0];
        milestones->ratePopUp = Hidden("RatePopUp", 1)[0];
        milestones->panel = Hidden("RateBackdrop", 1)[0];
        milestones->franchiseTutorial = Hidden("FranchiseHint", 1)[0];
        milestones->tutorialPanel = Hidden("FranchiseBackdrop", 1)[0];
        milestones->clickAchievement = [this] { ++achievements; };
        covers = {h.Create("Cover0"), h.Create("Cover1")};
        upgrades = h.Create("Upgrades")->AddComponent<UpgradeScript>();
        upgrades->_unlockImage = covers;
        milestones->_upScript = upgrades;
        h.RunFrame();
    }

    // Returns the objects in the order of their numbers, all inactive, so any that is active later
    // was switched on by the handler.
    std::vector<GameObject*> Hidden(const std::string& prefix, int count) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(h.Create(prefix + std::to_string(i)));
            objects.back()->SetActive(false);
        }
        return objects;
    }

    // Fetches the live state on each call. Writes through the reference are what the handler reads
    // on its next frame, and no reference is kept across a reset of the data.
    static GameInformation& Info() { return GameData::dataInstance().gameInfo; }
    static FloorInformation& Floor() { return GameData::dataInstance().floorInfo; }
    // Counts triggers fired since the scene was built; each milestone step taken adds one.
    std::size_t Flights() const { return cloud->firedTriggers().size(); }

    SceneHarness h;
    AirplaneBool* airplane = nullptr;
    Animator* cloud = nullptr;
    MilestoneHandler* milestones = nullptr;
    UpgradeScript* upgrades = nullptr;
    std::vector<GameObject*> covers;
    int achievements = 0;
};

TEST_F(MilestoneHandlerTest, TakesOneStepAFrameAndNoneWhileTheAirplaneFlies) {
    // 25 is past both 10 and 20, yet one frame may take only the first step. The second stays due
    // until a later frame.
    Info().ClickCounter = 25; // past two steps at once
    h.RunFrame();
    EXPECT_EQ(Info().ClickMilestone, 1);
    EXPECT_EQ(Info().ClickMilestoneMultiplier, BigInt(2));
    EXPECT_EQ(milestones->cloudTitle->text, "ten");
    EXPECT_EQ(milestones->cloudBonus->text, "bonus of 10");
    EXPECT_EQ(cloud->firedTriggers(), std::vector<std::string>{"GoLeft"});
    EXPECT_TRUE(milestones->clickDone[0]->activeSelf());
    EXPECT_FALSE(milestones->clickDone[1]->activeSelf());

    // Nothing in this fixture raises the flag when a flight begins, so the test sets and clears it
    // by hand. That is also why other tests can take a step on each frame.
    airplane->airplaneMoving = true;
    h.RunFrames(5);
    EXPECT_EQ(Info().ClickMilestone, 1) << "no step while the airplane is on its way";
    EXPECT_EQ(Flights(), 1U);

    // The step of 20 was held back, not lost: it is taken on the first frame after the flag
    // clears.
    airplane->airplaneMoving = false;
    h.RunFrame();
    EXPECT_EQ(Info().ClickMilestone, 2);
    EXPECT_EQ(Info().totalCash, BigInt(500));
    EXPECT_EQ(Floor().ProfitCounter, BigInt(500)) << "milestone coins count as earnings";
    h.RunFrames(3);
    EXPECT_EQ(Info().ClickMilestone, 2) << "25 taps do not reach the step of 30";
    EXPECT_EQ(milestones->clickCounter->text, "25");
}

TEST_F(MilestoneHandlerTest, BothLaddersDueInOneFrameBothPayAndTheOfficeTextsShow) {
    // Taps at 10 and office level 3 each meet the first step of their ladder. The multipliers are
    // kept apart, 2 and 4, and both steps fire the cloud, but the office texts are written last
    // and are the ones that remain.
    Info().ClickCounter = 10;
    Floor().FloorLevel = 3;
    h.RunFrame();
    EXPECT_EQ(Info().ClickMilestoneMultiplier, BigInt(2));
    EXPECT_EQ(Info().FloorMilestoneMultiplier, 4);
    EXPECT_EQ(milestones->cloudTitle->text, "level 3");
    EXPECT_EQ(Flights(), 2U);
}

TEST_F(MilestoneHandlerTest, OfficeStepsUnlockRowsFranchisesAndAskForARating) {
    Floor().FloorLevel = 8;
    // Level 8 reaches all three office steps at once, and at one step a frame they take three
    // frames.
    h.RunFrames(3);
    EXPECT_EQ(Info().FloorMilestone, 3);
    EXPECT_EQ(Floor().UnlockedUpgrades, 1);
    EXPECT_FALSE(covers[0]->activeSelf()) << "the lock cover of the first row comes off";
    EXPECT_TRUE(covers[1]->activeSelf());
    EXPECT_TRUE(milestones->ratePopUp->activeSelf());
    EXPECT_TRUE(milestones->panel->activeSelf());
    EXPECT_EQ(Info().FranchisesUnlocked, 2) << "unlocked through the state while unwired";
    EXPECT_EQ(Info().LetterMilestone, 1);
    EXPECT_TRUE(Info().LetterReward);
    EXPECT_TRUE(milestones->letterButton->activeSelf());
    EXPECT_TRUE(milestones->letterOnMilestones[1]->activeSelf());
    EXPECT_FALSE(milestones->questionMarkLetter->activeSelf());
    EXPECT_TRUE(milestones->letterSprite->activeSelf());

    std::vector<std::int32_t> unlocked;
    milestones->unlockFranchise = [&](std::int32_t index) { unlocked.push_back(index); };
    // Stepping the ladder back to 2 makes the level 8 step due again, this time with the callback
    // in place to receive the franchise number.
    Info().FloorMilestone = 2;
    h.RunFrame();
    EXPECT_EQ(unlocked, std::vector<std::int32_t>{2}) << "the franchise component, once wired";
}

TEST_F(MilestoneHandlerTest, TheLastStepLeavesTheLadderStill) {
    Info().ClickCounter = 1000;
    Floor().FloorLevel = 200;
    // Ten frames for three steps on each ladder: the frames left over must neither read past the
    // end nor pay the last step again. Hence 3 + 3 = 6 flights, a tap multiplier of 2 x 3 = 6 and
    // a single achievement.
    h.RunFrames(10);
    EXPECT_EQ(Info().ClickMilestone, 3);
    EXPECT_EQ(Info().FloorMilestone, 3);
    EXPECT_EQ(Info().ClickMilestoneMultiplier, BigInt(6));
    EXPECT_EQ(Info().FloorMilestoneMultiplier, 4);
    EXPECT_EQ(achievements, 1);
    EXPECT_EQ(Flights(), 6U);
}

TEST_F(MilestoneHandlerTest, StartMarksTheStepsAndLettersAlreadyReached) {
    Info().ClickMilestone = 2;
    Info().FloorMilestone = 1;
    Info().LetterMilestone = 2;
    Info().whichLetterReward = 1;
    // Restart replaces the scene while the shared state stays. The progress set above is therefore
    // what the new handler finds when Build runs its first frame.
    h.Restart();
    Build();
    // Two steps taken means marks 0 and 1 are on and mark 2 is off; a milestone number counts the
    // steps done and is also the index of the next.
    EXPECT_TRUE(milestones->clickDone[1]->activeSelf());
    EXPECT_FALSE(milestones->clickDone[2]->activeSelf());
    EXPECT_TRUE(milestones->officeDone[0]->activeSelf());
    EXPECT_FALSE(milestones->officeDone[1]->activeSelf());
    EXPECT_TRUE(milestones->letterOnMilestones[2]->activeSelf());
    EXPECT_TRUE(milestones->letterButton->activeSelf()) << "letter 2 waits to be collected";
    // Not set by the test: the handler works it out from two letters reached and one collected.
    EXPECT_TRUE(Info().LetterReward);
}

// One letter's number, starting at 1, and what collecting it should add to each balance. The
// balances not paid by that letter are expected to stay 0.
struct LetterCase {
    std::int32_t which;
    std::int32_t diamonds;
    std::int32_t tickets;
    std::int64_t coins;
    bool hint;
};

class LetterRewardTest : public MilestoneHandlerTest,
                         public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterRewardTest, PaysItsLetterOnceAndCountsIt) {
    const LetterCase& c = GetParam();
    // One letter reached and none collected, so after the first call the two counts are equal and
    // nothing is left waiting. The second call must then change nothing.
    Info().LetterMilestone = 1;
    Info().LetterReward = true;
    milestones->LetterReward(c.which);
    milestones->LetterReward(c.which); // the second finds nothing waiting
    EXPECT_EQ(Info().resetCurrency, c.diamonds);
    // Diamonds go to the balance and to the all-time total alike.
    EXPECT_EQ(Info().allTimeResetCurrency, BigInt(c.diamonds));
    EXPECT_EQ(Info().playerTickets, c.tickets);
    EXPECT_EQ(Info().totalCash, BigInt(c.coins));
    EXPECT_EQ(Info().whichLetterReward, 1);
    EXPECT_FALSE(Info().LetterReward);
    EXPECT_EQ(milestones->franchiseTutorial->activeSelf(), c.hint);
    // Just past the 2 seconds that SmallTables sets for the hint. For the letters without a hint
    // the check holds from the start.
    h.RunFor(2.1);
    EXPECT_FALSE(milestones->franchiseTutorial->activeSelf()) << "the hint goes after 2 s";
}

// These rows repeat the prizes of SmallTables and must be changed together with them.
INSTANTIATE_TEST_SUITE_P(Letters, LetterRewardTest,
                         ::testing::Values(LetterCase{1, 5, 0, 0, false},
                                           LetterCase{2, 0, 1, 0, true},
                                           LetterCase{3, 0, 0, 1000000, false}));

TEST_F(MilestoneHandlerTest, LettersWaitingInTurnAndAnUnknownNumberPaysNothing) {
    Info().LetterMilestone = 2;
    Info().LetterReward = true;
    // Two letters are reached and none collected, so the panel opens on letter 1, the next in
    // turn, and not on the newest.
    milestones->CallLetter();
    EXPECT_TRUE(milestones->letterPanel->activeSelf());
    EXPECT_TRUE(milestones->letterObject[1]->activeSelf());
    EXPECT_TRUE(milestones->rewardObject[1]->activeSelf());
    // Collecting letter 1 brings the count to 1 of 2, so the button stays for letter 2 while the
    // panel closes.
    milestones->LetterReward(1);
    EXPECT_TRUE(Info().LetterReward) << "letter 2 is waiting at once";
    EXPECT_TRUE(milestones->letterButton->activeSelf());
    EXPECT_FALSE(milestones->letterPanel->activeSelf());

    // The table has three letters. An unknown number must leave the count, the waiting letter and
    // the 5 diamonds from letter 1 as they are.
    milestones->LetterReward(7);
    EXPECT_EQ(Info().whichLetterReward, 1) << "no letter 7 is counted";
    EXPECT_TRUE(Info().LetterReward) << "and the one not collected waits again";
    EXPECT_EQ(Info().resetCurrency, 5);
}

TEST_F(MilestoneHandlerTest, TheRatingChoiceIsKept) {
    milestones->RateMyApp();
    EXPECT_TRUE(milestones->ratePopUp->activeSelf());
    milestones->ReminMeLater();
    EXPECT_FALSE(milestones->ratePopUp->activeSelf());
    EXPECT_TRUE(Info().RemindLater);
    milestones->RateMyApp();
    EXPECT_TRUE(milestones->ratePopUp->activeSelf()) << "remind later asks again";
    // A refusal lasts: the next call to RateMyApp must not open the pop-up, unlike after
    // ReminMeLater.
    milestones->NoThanks();
    milestones->RateMyApp();
    EXPECT_FALSE(milestones->ratePopUp->activeSelf());
    EXPECT_FALSE(milestones->panel->activeSelf());

    // Put back by hand to undo the refusal above, so that the third choice can be tried in the
    // same test.
    Info().RemindLater = true;
    milestones->RateMyApp();
    milestones->YesSure();
    // The address is built from the package id in the tables and is both opened and logged.
    EXPECT_EQ(Application::openedUrls(),
              std::vector<std::string>{"market://details?id=org.example.game"});
    EXPECT_TRUE(h.Logged(LogLevel::Info, "market://details?id=org.example.game"));
    milestones->RateMyApp();
    EXPECT_FALSE(milestones->ratePopUp->activeSelf());
}

TEST_F(MilestoneHandlerTest, TheListsScrollBackToTheirStart) {
    auto* click = h.Create("ClickScroll")->AddComponent<Scrollbar>();
    auto* office = h.Create("OfficeScroll")->AddComponent<Scrollbar>();
    click->SetValue(0.7f);
    office->SetValue(0.4f);
    milestones->clickScroll = click;
    milestones->officeScroll = office;
    // The arguments do not end up as the scroll position: both bars go to exactly 0.
    milestones->SetFloat(3, 4);
    EXPECT_EQ(click->value(), 0.0f);
    EXPECT_EQ(office->value(), 0.0f);
}

TEST_F(MilestoneHandlerTest, AFloorMultiplierHoldsAtTheTopOfItsRange) {
    // The level 3 step multiplies by 4, and 4,000,000,000 does not fit a signed 32-bit number. The
    // result must stop at 2,147,483,647; wrapping round would give a negative multiplier.
    Info().FloorMilestoneMultiplier = 1'000'000'000;
    Floor().FloorLevel = 3;
    h.RunFrame();
    EXPECT_EQ(Info().FloorMilestoneMultiplier, 2'147'483'647);
}

} // namespace
} // namespace tessivane
