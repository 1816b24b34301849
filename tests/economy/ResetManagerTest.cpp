// The company reset: the window's progress and its controls, the reset from
// a run that met its targets (recorded runs, diamonds, the next run, the
// first reset's tutorial and missions, rank achievements), the rank bonus,
// and the floor constructions that office levels start.

#include "economy/ResetManager.hpp"

#include "EconomyRig.hpp"
#include "engine/Button.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"
#include "growth/Timer.hpp"
#include "ui/TextManager.hpp"

#include <utility>
#include <vector>

namespace tessivane::test {
namespace {

// Sets up the reset window on top of the economy rig, which supplies the scene, the controller and
// access to the state. The parts of the game a reset reaches out to, such as missions, franchises
// and rank achievements, are replaced by callbacks that write down how they were called. Most
// tests fill the state, call Refresh or run a frame so that it is taken in, act on the window and
// then read the state and the records.
class ResetManagerTest : public EconomyRig {
protected:
    ResetManagerTest() {
        auto* texts = h.Create("TextManager")->AddComponent<TextManager>();
        floorTimer = h.Create("FloorTimer")->AddComponent<Timer>();
        GameObject* window = h.Create("ResetWindow");
        reset = window->AddComponent<ResetManager>();
        reset->_gManager = controller;
        reset->_textManager = texts;
        reset->calcFloorTime = floorTimer;
        reset->newProductName = h.Create("NewProductName", window)->AddComponent<InputField>();
        reset->resetButton = h.Create("ResetButton", window)->AddComponent<Button>();
        reset->resetUnlock = h.Create("ResetUnlock")->AddComponent<Button>();
        reset->resetNotification = h.Create("ResetBadge");
        reset->missionBt = h.Create("MissionButton");
        reset->_sales = h.Create("Sales", window)->AddComponent<Text>();
        reset->_profit = h.Create("Profit", window)->AddComponent<Text>();
        reset->_level = h.Create("Level", window)->AddComponent<Text>();
        reset->sales = h.Create("SalesBar", window)->AddComponent<Image>();
        reset->profit = h.Create("ProfitBar", window)->AddComponent<Image>();
        reset->level = h.Create("LevelBar", window)->AddComponent<Image>();
        reset->firstReset = h.Create("FirstReset");
        reset->normalReset = h.Create("NormalReset");
        reset->rankBonus = h.Create("RankBonus");
        // Each callback writes its name and its arguments into one shared list, so a single
        // comparison covers which calls were made, with what and in which order; "task10" is slot
        // 1, tier 0. The tutorial callback belongs to the controller but writes to the same list.
        ResetManager::LaterParts& later = reset->later;
        later.rankAchievements = [this](std::int32_t a, std::int32_t b) {
            achievements.emplace_back(a, b);
        };
        later.resetMissionData = [this](std::int32_t slot) { calls.push_back("reset" + S(slot)); };
        later.newTask = [this](std::int32_t slot, std::int32_t tier) {
            calls.push_back("task" + S(slot) + S(tier));
        };
        later.unlockColor = [this](std::int32_t c) { calls.push_back("colour" + S(c)); };
        later.unlockFranchise = [this](std::int32_t f) { calls.push_back("franchise" + S(f)); };
        controller->later.continueResetTutorial = [this] { calls.emplace_back("tutorial"); };
        h.RunFrame();
    }

    static std::string S(std::int32_t value) { return std::to_string(value); }

    // A run that met its three targets, as a loaded state has it.
    void MeetTargets() {
        // From here on nearly every field gets a value a new run does not have, so the tests can
        // tell what was reset from what was carried over.
        info().PlayerName = "Ada";
        info().PlayerAvatar = 3;
        info().PlayerProduct = 2;
        floor().CompanyName = "Looms";
        floor().ProductName = "Cards";
        floor().FloorLevel = 9;
        floor().LevelFormulaAssist = BigInt(4242);
        // Both counters are set to exactly their targets, which is enough; level 9 lies above the
        // 7 of a first run.
        floor().SalesCounter = floor().SalesToReset;
        floor().ProfitCounter = floor().ProfitToReset;
        floor().AutoProductionLevel = 3;
        floor().ManualProductionCounter = 4;
        floor().OfflineIncomeLevel = 2;
        info().totalCash = BigInt(90000);
        info().thisResetCash = BigInt(120000);
        info().allTimeCash = BigInt(130000);
        info().resetCurrency = 4;
        info().ClickCounter = 777;
        info().rollTimer = 30;
        info().bonusTimeLeft = 12;
        info().whichFloorBuilding = 1;
        // The confirming button needs a typed name, and the next run takes it as its product name.
        reset->newProductName->SetText("Gears");
        Refresh();
    }

    ResetManager* reset = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> achievements;
    std::vector<std::string> calls;
    Timer* floorTimer = nullptr;
};

TEST_F(ResetManagerTest, NoResetBeforeTheTargetsAreMet) {
    MeetTargets();
    // One short of the target, the closest a run can come without meeting it.
    floor().ProfitCounter = floor().ProfitToReset - BigInt(1);
    // MeetTargets ended with a Refresh while all the targets were met, so the permission is
    // withdrawn and worked out again from the lowered profit.
    controller->ResetFalse();
    Refresh();
    h.RunFrame();
    EXPECT_TRUE(reset->resetButton->interactable) << "a typed name makes confirming possible";
    EXPECT_FALSE(reset->resetUnlock->interactable);
    EXPECT_FALSE(reset->resetNotification->activeSelf());
    // Called directly, past the locked button: ResetNow checks for itself and leaves count,
    // diamonds and cash as they were.
    reset->ResetNow();
    EXPECT_EQ(info().resetCount, 0);
    EXPECT_EQ(info().resetCurrency, 4);
    EXPECT_EQ(info().totalCash, BigInt(90000));
}

TEST_F(ResetManagerTest, TheFirstResetStartsTheNextRunAndKeepsTheMetaProgress) {
    MeetTargets();
    h.RunFrame();
    ASSERT_TRUE(reset->resetUnlock->interactable);
    EXPECT_TRUE(reset->resetNotification->activeSelf());
    // Keeps hold of the array itself, so the comparison after the reset can tell whether the new
    // run was given the same one. Which floors are open must outlast the run.
    const BoolArray floors = info().isFloorOpen;
    const std::optional<std::string> firstLogin = info().firstLogin;
    // Moves the time of the reset away from the time the state was made, so a fresh lastResetTime
    // differs from an old one.
    h.AdvanceClock(TimeSpan::FromMinutes(3));
    reset->ResetNow();

    const GameInformation& g = info();
    const FloorInformation& f = floor();
    // The run recorded.
    EXPECT_EQ(g.bestReset.Name, "Cards");
    // The product picture of the finished run, recorded together with its old name "Cards" and not
    // with the newly typed "Gears".
    EXPECT_EQ(g.bestReset.Image, 2);
    EXPECT_EQ(g.bestReset.totalCashEarned, BigInt(120000));
    EXPECT_EQ(g.lastReset.Name, "Cards");
    EXPECT_EQ(g.lastReset.totalCashEarned, BigInt(120000));
    EXPECT_EQ(g.lastResetTime, h.Now().ToString());
    // The reward and the count.
    EXPECT_EQ(g.resetCurrency, 19);
    // The diamonds checked just above are the 4 in hand plus 15 for this reset.
    EXPECT_EQ(g.resetCount, 1);
    // The new run.
    EXPECT_EQ(f.SalesToReset, 500);
    // Each reset raises the level target by 5, from 7 to 12 here and to 57 after ten; the sales
    // target goes up by 200, from 300 to 500 and to 2300.
    EXPECT_EQ(f.LevelToReset, 12);
    EXPECT_EQ(f.ProfitToReset, BigInt(45000));
    EXPECT_EQ(f.SalesCounter, 0);
    EXPECT_EQ(f.ProfitCounter, BigInt(0));
    EXPECT_EQ(f.ManualProduction, BigInt(2));
    EXPECT_EQ(f.AutoProductionLevel, 1);
    EXPECT_EQ(f.OfflineIncomeLevel, 1);
    EXPECT_EQ(f.ManualProductionCounter, 0);
    EXPECT_EQ(g.totalCash, BigInt(0));
    EXPECT_EQ(g.thisResetCash, BigInt(0));
    EXPECT_EQ(g.rollTimer, 0);
    EXPECT_FLOAT_EQ(g.bonusTimeLeft, 0.0f);
    // The profile: names and avatar kept, the typed product name.
    EXPECT_EQ(g.PlayerName, "Ada");
    EXPECT_EQ(g.PlayerAvatar, 3);
    EXPECT_EQ(f.CompanyName, "Looms");
    EXPECT_EQ(f.ProductName, "Gears");
    // Carried over.
    EXPECT_EQ(f.FloorLevel, 9);
    EXPECT_EQ(f.LevelFormulaAssist, BigInt(4242));
    EXPECT_EQ(g.allTimeCash, BigInt(130000));
    EXPECT_EQ(g.ClickCounter, 777);
    EXPECT_EQ(g.whichFloorBuilding, 1);
    EXPECT_EQ(g.PlayerProduct, 2);
    EXPECT_EQ(g.firstLogin, firstLogin);
    EXPECT_EQ(g.isFloorOpen, floors) << "the same array";
    // The refreshes and the first reset's extras.
    EXPECT_FALSE(controller->canReset());
    EXPECT_FLOAT_EQ(f.TimeToAutoClick, 5.0f);
    // The order is part of the check: the tutorial goes on first, then all three mission slots are
    // cleared, and after that each is given its first task.
    EXPECT_EQ(calls, (std::vector<std::string>{"tutorial", "reset0", "reset1", "reset2", "task00",
                                               "task10", "task20"}));
    EXPECT_TRUE(reset->missionBt->activeSelf());
    // The first number is the count including this reset: 1 here, 10 in the test of a later reset.
    EXPECT_EQ(achievements, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

TEST_F(ResetManagerTest, ALaterResetKeepsTheFinishedTutorialAndTheMissions) {
    MeetTargets();
    info().resetTutorialFinised = true;
    info().resetCount = 9;
    // The same amount this run has earned. A run has to earn more to become the best, so the old
    // name stays, while lastReset is written in any case.
    info().bestReset.totalCashEarned = BigInt(120000);
    info().bestReset.Name = "Old best";
    // MeetTargets refreshed before these fields were changed, so it has to be done once more.
    Refresh();
    reset->ResetNow();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(info().bestReset.Name, "Old best") << "as much as the best is not better";
    EXPECT_EQ(info().lastReset.Name, "Cards");
    EXPECT_EQ(info().resetCount, 10);
    EXPECT_EQ(floor().SalesToReset, 2300);
    EXPECT_EQ(floor().LevelToReset, 57);
    // After ten resets the profit target is 15000 x 12; after the first it was 15000 x 3, so both
    // are 15000 times the count plus two. Manual production is twice the count: 2 and then 20.
    EXPECT_EQ(floor().ProfitToReset, BigInt(180000));
    EXPECT_EQ(floor().ManualProduction, BigInt(20));
    EXPECT_EQ(achievements, (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 2}}));
}

TEST_F(ResetManagerTest, TheMissionsButtonWaitsForTheFirstReset) {
    EXPECT_FALSE(reset->missionBt->activeSelf()) << "a fresh run";
    struct Case {
        const char* name;
        std::int32_t resetCount;
        bool tutorialFinished;
        bool shown;
    };
    // The number of resets decides, not the tutorial flag: a player who left the reset tutorial
    // halfway still gets the button.
    for (const Case& c : {Case{"first run, first half seen", 0, false, false},
                          Case{"reset, its tutorial left unfinished", 1, false, true},
                          Case{"reset, its tutorial finished", 3, true, true}}) {
        info().resetCount = c.resetCount;
        info().resetTutorialFinised = c.tutorialFinished;
        // The button is shown or hidden when a ResetManager starts, so each case sets the state
        // first and then makes a new component with a button of its own.
        auto* started = h.Create(std::string("Window ") + c.name)->AddComponent<ResetManager>();
        started->missionBt = h.Create(std::string("Missions ") + c.name);
        h.RunFrame();
        EXPECT_EQ(started->missionBt->activeSelf(), c.shown) << c.name;
    }
}

// One state of the run and what the three bars and their texts make of it. The fills are parts of
// 1, and the name is used in the test's name.
struct ProgressCase {
    const char* name;
    std::int64_t profit;
    std::int32_t sales;
    std::int32_t level;
    float profitFill;
    float salesFill;
    float levelFill;
    const char* salesText;
    const char* levelText;
};

class ProgressTest : public ResetManagerTest, public ::testing::WithParamInterface<ProgressCase> {};

// Targets: 15000 profit (a twentieth is 750), 300 sales, office level 7.
TEST_P(ProgressTest, TheBarsShowTheWayToTheTargets) {
    const ProgressCase& c = GetParam();
    floor().ProfitCounter = BigInt(c.profit);
    floor().SalesCounter = c.sales;
    floor().FloorLevel = c.level;
    h.RunFrame();
    // The profit bar moves in twentieths, and a step counts only once it has been passed: 750 is
    // still 0, 751 is 0.05; 14250 is 0.9, 14251 is 0.95. Reaching 15000 fills it completely.
    EXPECT_FLOAT_EQ(reset->profitFloat, c.profitFill);
    // Sales and level grow evenly, 150 of 300 being 0.5. The bars stop at 1, but the texts go on
    // counting: level 8 fills the bar and reads 8/7.
    EXPECT_FLOAT_EQ(reset->salesFloat, c.salesFill);
    EXPECT_FLOAT_EQ(reset->levelFloat, c.levelFill);
    EXPECT_FLOAT_EQ(reset->profit->fillAmount(), c.profitFill);
    EXPECT_EQ(reset->_sales->text, c.salesText);
    EXPECT_EQ(reset->_level->text, c.levelText);
    EXPECT_EQ(reset->_profit->text, std::to_string(c.profit) + "/15000");
}

INSTANTIATE_TEST_SUITE_P(
    Window, ProgressTest,
    ::testing::Values(ProgressCase{"Start", 0, 0, 1, 0, 0, 1.0f / 7, "0/300", "1/7"},
                      ProgressCase{"OneTwentieth", 750, 150, 7, 0, 0.5f, 1, "150/300", "7/7"},
                      ProgressCase{"JustPast", 751, 300, 8, 0.05f, 1, 1, "300/300", "8/7"},
                      ProgressCase{"Nineteen", 14250, 30, 3, 0.9f, 0.1f, 3.0f / 7, "30/300", "3/7"},
                      ProgressCase{"OneMore", 14251, 30, 3, 0.95f, 0.1f, 3.0f / 7, "30/300", "3/7"},
                      ProgressCase{"Reached", 15000, 30, 3, 1, 0.1f, 3.0f / 7, "30/300", "3/7"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ResetManagerTest, TheWindowShowsTheFirstResetPanelOnlyTheFirstTime) {
    reset->firstReset->SetActive(false);
    reset->normalReset->SetActive(false);
    reset->OpenResetMenu();
    EXPECT_TRUE(reset->firstReset->activeSelf());
    EXPECT_TRUE(reset->normalReset->activeSelf());
    // Closed again by hand, so that a second opening which showed it would be noticed. On the
    // first opening both panels are shown; once a reset has been made, the first-time panel stays
    // away.
    reset->firstReset->SetActive(false);
    info().resetCount = 1;
    reset->OpenResetMenu();
    EXPECT_FALSE(reset->firstReset->activeSelf());
}

// An office level and the construction it should start. The value of building is the floor under
// construction afterwards, whether it is new or still the earlier one.
struct FloorStartCase {
    const char* name;
    std::int32_t officeLevel;
    bool floorOpen;
    std::int32_t building; // whichFloorBuilding afterwards
    float seconds;         // the construction started, 0 for none
};

class FloorStartTest : public ResetManagerTest,
                       public ::testing::WithParamInterface<FloorStartCase> {};

// The office-level purchase reaches the scene's floor building timer.
TEST_P(FloorStartTest, OfficeLevelsStartTheirFloor) {
    // Floor 1 is already being built, which separates the two outcomes: where nothing starts, the
    // 1 remains, and where something starts, the new floor takes its place.
    info().whichFloorBuilding = 1;
    (*info().isFloorOpen)[2] = GetParam().floorOpen;
    reset->NeedTimer(GetParam().officeLevel);
    EXPECT_EQ(info().whichFloorBuilding, GetParam().building);
    EXPECT_EQ(floorTimer->timerIsRunning, GetParam().seconds > 0);
    if (GetParam().seconds > 0) {
        EXPECT_FLOAT_EQ(floorTimer->timeRemaining, GetParam().seconds);
    }
}

// Level 15 starts floor 2 for an hour, and level 80 starts floor 5 for 28800 s, eight hours. Level
// 16 shows that the level must match exactly and not just be passed; a floor that is already open
// is not built again.
INSTANTIATE_TEST_SUITE_P(Floors, FloorStartTest,
                         ::testing::Values(FloorStartCase{"NotALevel", 16, false, 1, 0},
                                           FloorStartCase{"Replaces", 15, false, 2, 3600},
                                           FloorStartCase{"AlreadyOpen", 15, true, 1, 0},
                                           FloorStartCase{"Fifth", 80, false, 5, 28800}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ResetManagerTest, TheRankBonusMultipliesFromOneAndNamesItsKind) {
    // The bonuses are given one after another without a reset in between, and the checks below
    // look at what they add up to. Bonus 3 is the offline one, as its text further down says, and
    // takes that modifier from 1 to 2.
    reset->ResetBonus(3);
    reset->ResetBonus(12);
    reset->ResetBonus(4);
    reset->ResetBonus(8);
    reset->ResetBonus(10);
    reset->ResetBonus(21);
    EXPECT_EQ(floor().ResetUpgradeBoxPriceModifier, BigInt(6));
    EXPECT_EQ(floor().ResetUpgradeAutoProductionModifier, BigInt(2));
    EXPECT_EQ(floor().ResetUpgradeOfflineIncomeModifier, BigInt(2));
    EXPECT_EQ(floor().TimeUpgradeResetNumber, 1);
    // Two of the bonuses change no modifier but unlock something, and they are seen only through
    // the callbacks: franchise 1 first, then colour 3.
    EXPECT_EQ(calls, (std::vector<std::string>{"franchise1", "colour3"}));

    // Hidden first, so that finding it shown at the end proves that asking for the text also
    // brings up the panel. Numbers without a text, such as 0 and 5, give nullopt and not an empty
    // string.
    reset->rankBonus->SetActive(false);
    EXPECT_EQ(reset->RankBonusSetString(3), "offline bonus");
    EXPECT_EQ(reset->RankBonusSetString(0), std::nullopt);
    EXPECT_EQ(reset->RankBonusSetString(5), std::nullopt);
    EXPECT_TRUE(reset->rankBonus->activeSelf());
}

} // namespace
} // namespace tessivane::test
