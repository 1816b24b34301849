// Leaving and coming back: the stamp and the save at pause, the offline
// income for the time away (cap, bonus time, franchises, idle percentage,
// the least offer), the ad's multiplier, collecting, the countdowns moved
// forward, and a stored time that cannot be trusted.

#include "economy/OfflineHandler.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "growth/FranchiseManager.hpp"
#include "rewards/DiamondShopMenu.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TextManager.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tessivane::test {
namespace {

// Runs a real OfflineHandler with the real save, text and franchise components, but puts recording
// callbacks in place of the bonus, floor, dice and ad countdowns. Tests take one of two ways: they
// move the clock past the stamp and call the handler directly, or they go through Pause and
// Resume, where the handler first stores the countdowns and the stamp and later works from them.
class OfflineHandlerTest : public ::testing::Test {
protected:
    OfflineHandlerTest() {
        GameData::ResetDataInstance();
        save = h.Create("PlayService")->AddComponent<PlayService>();
        texts = h.Create("TextManager")->AddComponent<TextManager>();
        texts->totalOffTime = h.Create("TotalOffTime")->AddComponent<Text>();
        texts->totalOffCash = h.Create("TotalOffCash")->AddComponent<Text>();
        texts->cashTextBox = h.Create("CashTextBox")->AddComponent<Text>();
        overlay = h.Create("Overlay");
        window = h.Create("OfflineWindow");
        adButton = h.Create("OfflineAdButton");
        // All three start hidden, so an open window or a visible ad button is the handler's doing.
        for (GameObject* object : {overlay, window, adButton}) {
            object->SetActive(false);
        }
        franchises = h.Create("Franchises")->AddComponent<FranchiseManager>();
        offline = h.Create("OfflineHandler")->AddComponent<OfflineHandler>();
        offline->overlayPanel = overlay;
        offline->offlineMenuScreen = window;
        offline->adButton = adButton;
        offline->_saveManager = save;
        offline->_textManager = texts;
        offline->PlugInFranchises(franchises);
        // The callbacks capture the fixture and read its fields when they are called. A test can
        // therefore set bonusRemaining or floorRunning at any time before a pause and the handler
        // sees the new value.
        OfflineHandler::Countdowns& c = offline->countdowns;
        c.bonusIsRunning = [this] { return bonusRunning; };
        c.bonusTimeRemaining = [this] { return bonusRemaining; };
        // Besides recording the call, this fake changes the sale price as a running bonus would,
        // so an offer worked out after the restart would come out too high.
        c.bonusSetTimerAgain = [this](std::int32_t seconds, std::int32_t stage) {
            bonusRestarts.emplace_back(seconds, stage);
            // The bonus countdown doubles all income while it runs.
            floor().TemporaryBoxPriceModifier = BigInt(2);
        };
        c.floorIsRunning = [this] { return floorRunning; };
        c.floorTimeRemaining = [this] { return floorRemaining; };
        c.floorClearBar = [this] { floorBarCleared = true; };
        c.floorSetTimerAgain = [this](std::int32_t seconds, std::int32_t which) {
            floorRestarts.emplace_back(seconds, which);
        };
        c.resumeRollTimer = [this](std::int32_t seconds) { rollRestarts.push_back(seconds); };
        c.stopRollTimer = [this] { rollStopped = true; };
        c.adMode = [this] { return adMode; };
        c.adModeOffline = [this] { adMode = false; };
        // This frame comes before the company is filled in, so whatever the components do on
        // starting happens with an empty state.
        h.RunFrame();

        // A founded company past its first-run tutorial: 1000 a sale, a sale each 5 s.
        info().tutorialFinised = true;
        info().hasName = true;
        // The base of the sums below: an hour is 3600 / 5 = 720 sales or 720000, and at the idle
        // percentage of 5, which the fixture leaves at its default, 720000 / 100 x 5 = 36000.
        floor().AutoProductionLevel = 1;
        floor().AutoProduction = BigInt(1000);
        floor().TimeToAutoClick = 5.0f;
        // Time away counts from here unless a test pauses or stamps again.
        StampNow();
    }
    ~OfflineHandlerTest() override { GameData::ResetDataInstance(); }

    // Both helpers look the data up on every call and keep no reference, so they still reach the
    // current instance after a test has called ResetDataInstance.
    static GameInformation& info() { return GameData::dataInstance().gameInfo; }
    static FloorInformation& floor() { return GameData::dataInstance().floorInfo; }
    void StampNow() const { GameData::dataInstance().lastLogin = h.Now().ToString(); }
    // The app left, the clock moved on, the app back.
    void Away(double seconds) {
        // The order matters: the pause has to stamp the old time before the clock moves, or the
        // return would find no time away.
        h.scene().Pause();
        h.AdvanceClock(TimeSpan::FromSeconds(seconds));
        h.scene().Resume();
    }
    // The window and the overlay behind it belong together, so the offer counts as open when both
    // are shown.
    bool WindowOpen() const { return window->activeSelf() && overlay->activeSelf(); }

    SceneHarness h;
    PlayService* save = nullptr;
    TextManager* texts = nullptr;
    OfflineHandler* offline = nullptr;
    FranchiseManager* franchises = nullptr;
    GameObject* overlay = nullptr;
    GameObject* window = nullptr;
    GameObject* adButton = nullptr;

    // What the fake countdowns report to the handler, and below it what the handler asked of them.
    // Each restart is kept as a pair: the seconds left, then the bonus stage or the floor.
    bool bonusRunning = false;
    float bonusRemaining = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> bonusRestarts;
    bool floorRunning = false;
    float floorRemaining = 0;
    bool floorBarCleared = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> floorRestarts;
    std::vector<std::int32_t> rollRestarts;
    bool rollStopped = false;
    bool adMode = false;
};

// --- the offer -----------------------------------------------------------------

struct OfferCase {
    const char* name;
    double awaySeconds;
    std::int32_t level;   // OfflineIncomeLevel
    float bonusLeft;      // bonusTimeLeft at the return
    float secondsPerSale; // TimeToAutoClick
    std::int32_t percent; // OfflineIncomeMultiplier
    std::int64_t perSale; // AutoProduction (level 1, no other factor)
    std::int64_t offer;   // expected totalOfflineCash
    const char* timeText; // the window's time
};

class OfferTest : public OfflineHandlerTest, public ::testing::WithParamInterface<OfferCase> {};

// No pause takes part here: the fixture's stamp is the moment of leaving, and CheckOffMoney is
// called directly once the clock has moved.
TEST_P(OfferTest, TheWindowOffersTheRateForTheCappedTimeAway) {
    const OfferCase& c = GetParam();
    floor().OfflineIncomeLevel = c.level;
    floor().TimeToAutoClick = c.secondsPerSale;
    floor().OfflineIncomeMultiplier = BigInt(c.percent);
    floor().AutoProduction = BigInt(c.perSale);
    // Written straight into the state, where a pause would otherwise have stored it from the
    // running countdown.
    info().bonusTimeLeft = c.bonusLeft;
    h.AdvanceClock(TimeSpan::FromSeconds(c.awaySeconds));
    offline->CheckOffMoney();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(adButton->activeSelf());
    // Sales are rounded to the nearest whole, halves to even: 3599.5 s at 5 s is 719.9 and counts
    // as 720, while 122.5 s is 24.5 and counts as 24. The money is divided by 100 before the
    // percentage is applied: 24 sales at 417 are 10008, which gives 100 and is kept. At 412 they
    // are 9888, which falls short of 100 and is raised to the least offer of 138, as is an offer
    // of nothing.
    EXPECT_EQ(offline->totalOfflineCash, BigInt(c.offer));
    // The text shows the time that is paid, so it stops at the cap, and it drops fractions: 3599.5
    // s reads 00:59:59.
    EXPECT_EQ(texts->totalOffTime->text, c.timeText);
    EXPECT_EQ(texts->totalOffCash->text, BigInt(c.offer).ToString());
}

// sales x perSale / 100 x percent.
INSTANTIATE_TEST_SUITE_P(
    Away, OfferTest,
    ::testing::Values(
        // 3 hours at level 2: two hours paid, 1440 sales.
        OfferCase{"ThreeHoursLevelTwo", 3 * 3600.0, 2, 0, 5, 5, 1000, 72000, "02:00:00"},
        // 3 hours at level 1: one hour, 720 sales.
        OfferCase{"ThreeHoursLevelOne", 3 * 3600.0, 1, 0, 5, 5, 1000, 36000, "01:00:00"},
        // Exactly the cap: the capped hour.
        OfferCase{"ExactlyTheCap", 3600.0, 1, 0, 5, 5, 1000, 36000, "01:00:00"},
        // 59 minutes 59.5 s is below the cap: the real time, with its fraction.
        OfferCase{"JustBelowTheCap", 3599.5, 1, 0, 5, 5, 1000, 36000, "00:59:59"},
        // 122.5 s at 5 s a sale: 24.4 sales, 24.
        OfferCase{"RoundedDown", 122.5, 1, 0, 5, 5, 1000, 1200, "00:02:02"},
        // 122 s at 4 s: 30.5 sales, halves to even: 30.
        OfferCase{"HalfToEven", 122.0, 1, 0, 4, 5, 1000, 1500, "00:02:02"},
        // 100 s of bonus and 300 normal at 4 s: 25 doubled + 75 = 125 sales.
        OfferCase{"BonusTimeDouble", 400.0, 1, 100, 4, 5, 1000, 6250, "00:06:40"},
        // All of the time in the bonus: 100 sales, all doubled.
        OfferCase{"AllBonus", 400.0, 1, 1000, 4, 5, 1000, 10000, "00:06:40"},
        // Idle percentage 0 yields nothing: the least offer is 138.
        OfferCase{"NoIdlePercentage", 3600.0, 1, 0, 5, 0, 1000, 138, "01:00:00"},
        // 99 becomes 138; exactly 100 stays 100.
        OfferCase{"NinetyNine", 120.0, 1, 0, 5, 1, 412, 138, "00:02:00"},
        OfferCase{"ExactlyHundred", 120.0, 1, 0, 5, 1, 417, 100, "00:02:00"}),
    [](const auto& test) { return std::string(test.param.name); });

// Exactly 60 s is still too short for an offer, whereas the offer cases open the window at 120 s.
// The bonus is handled apart from that limit: 100 s less 60 leaves 40, with its stage 2 unchanged.
TEST_F(OfflineHandlerTest, AMinuteAwayOpensNoWindowButTheBonusGoesOn) {
    info().bonusTimeLeft = 100;
    info().bonusNumber = 2;
    h.AdvanceClock(TimeSpan::FromSeconds(60));
    offline->CheckOffMoney();
    EXPECT_FALSE(WindowOpen());
    ASSERT_EQ(bonusRestarts.size(), 1U);
    EXPECT_EQ(bonusRestarts[0], std::make_pair(40, 2));

    h.AdvanceClock(TimeSpan::FromSeconds(50));
    StampNow();
    // The stamp was renewed just before, so these 500 s alone count as time away. They are more
    // than the bonus ever had, and the restart gets 1 second instead of a negative time.
    h.AdvanceClock(TimeSpan::FromSeconds(500));
    offline->CheckOffMoney();
    EXPECT_EQ(bonusRestarts.back(), std::make_pair(1, 2)) << "a spent bonus ends a second later";
}

// The bonus countdown doubles the rate as soon as it restarts; the bonus
// time is doubled by the window itself, so the rate must be the plain one.
TEST_F(OfflineHandlerTest, TheRestartedBonusDoesNotDoubleTheOfferAgain) {
    info().bonusTimeLeft = 100;
    info().bonusNumber = 1;
    floor().TimeToAutoClick = 4;
    h.AdvanceClock(TimeSpan::FromSeconds(400));
    offline->CheckOffMoney();
    // The modifier of 2 proves that the restart did take place. The offer is still built on the
    // plain rate: 100 s of bonus give 25 sales counted twice, 300 s give 75, and 125 sales x 1000
    // / 100 x 5 = 6250. With the doubled rate it would be 12500.
    ASSERT_EQ(floor().TemporaryBoxPriceModifier, BigInt(2));
    EXPECT_EQ(offline->totalOfflineCash, BigInt(6250));
}

TEST_F(OfflineHandlerTest, TheFranchisesEarnForTheTimeAwayFromTheHighestDown) {
    std::vector<std::int32_t> asked;
    bool loaded = false;
    // Takes the place of the franchise component's answer, so that the order of the questions and
    // their arguments can be seen. The amounts 30000, 20000 and 10000 add up to the 60000 in the
    // sum below.
    offline->countdowns.franchiseEarned = [&](std::int32_t which, std::int32_t seconds,
                                              std::int32_t bonus) {
        asked.push_back(which);
        // Two hours have passed but level 1 pays for one, and the franchises are asked about the
        // paid time, not the real one.
        EXPECT_EQ(seconds, 3600);
        EXPECT_EQ(bonus, 0);
        return BigInt(10000) * BigInt(which);
    };
    offline->countdowns.loadFranchiseCount = [&] { loaded = true; };
    info().FranchisesUnlocked = 3;
    h.AdvanceClock(TimeSpan::FromHours(2));
    offline->CheckOffMoney();
    EXPECT_EQ(asked, (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_TRUE(loaded);
    // (720 sales x 1000 + 60000) / 100 x 5
    EXPECT_EQ(offline->totalOfflineCash, BigInt(39000));
}

// The franchise component of the scene is found and asked by itself.
TEST_F(OfflineHandlerTest, TheSceneFranchisesEarnTheirWholeCyclesAndKeepTheRest) {
    info().FranchisesUnlocked = 1;
    info().FranchiseOneMutiplier = 1; // as founding leaves it
    // The two arrays count differently: basePayOut is indexed by the franchise's number,
    // _franchiseCount by one less. Both lines concern franchise 1.
    franchises->basePayOut[1] = BigInt(1000);
    franchises->_franchiseCount[0] = 20;
    // Asked of the component instead of written down, so the test follows the factors that enter
    // the payout.
    const BigInt perCycle = franchises->PayOutPerCycle(1);
    // A payout of zero would let the sum below come out right without the franchise having earned
    // anything.
    ASSERT_GT(perCycle, BigInt(0));
    h.scene().Pause(); // stores the franchise's count
    EXPECT_EQ(floor().FranchiseCountOne, 20);
    h.AdvanceClock(TimeSpan::FromHours(1));
    h.scene().Resume();
    // 3600 s at 32 s a cycle: 112 cycles and 16 s; with the 20 s counted
    // before, one cycle more and 4 s carried over.
    EXPECT_EQ(offline->totalOfflineCash,
              (BigInt(720 * 1000) + perCycle * BigInt(113)) / BigInt(100) * BigInt(5));
    EXPECT_EQ(franchises->_franchiseCount[0], 4);
}

TEST_F(OfflineHandlerTest, TheAdTriplesTheOfferOnceAndCollectingPaysIt) {
    // Four different starting amounts, so each total shows by itself whether the offer was added
    // to it once.
    info().totalCash = BigInt(5);
    info().thisResetCash = BigInt(7);
    info().allTimeCash = BigInt(9);
    floor().ProfitCounter = BigInt(3);
    h.AdvanceClock(TimeSpan::FromHours(1));
    offline->CheckOffMoney();
    // The method triples the offer, whatever its name says: 36000 becomes 108000. The ad button
    // goes away with it, which keeps the factor from being applied again in the same window.
    offline->DoubleCash();
    EXPECT_EQ(offline->totalOfflineCash, BigInt(108000));
    EXPECT_EQ(texts->totalOffCash->text, "108000");
    EXPECT_FALSE(adButton->activeSelf()) << "the ad can be watched once a window";
    // Closing the window is what pays. Cash, the run's cash and the all-time cash each grow by
    // 108000; the profit that counts towards a reset does not.
    offline->CloseWindow();
    EXPECT_EQ(info().totalCash, BigInt(108005));
    EXPECT_EQ(info().thisResetCash, BigInt(108007));
    EXPECT_EQ(info().allTimeCash, BigInt(108009));
    EXPECT_EQ(floor().ProfitCounter, BigInt(3)) << "offline money is not reset profit";
    EXPECT_EQ(texts->cashTextBox->text, "108005");
}

// --- leaving and coming back ---------------------------------------------------------

TEST_F(OfflineHandlerTest, LeavingStampsStoresTheCountdownsAndSaves) {
    bonusRunning = true;
    bonusRemaining = 42.5f;
    floorRunning = true;
    floorRemaining = 900;
    // The doubled price belongs to the running bonus. The pause has to put it back to 1, or the
    // doubling would be stored with the state and outlive the countdown.
    floor().TemporaryBoxPriceModifier = BigInt(2);
    info().totalCash = BigInt(777);
    h.AdvanceClock(TimeSpan::FromMinutes(5));
    h.scene().Pause();
    EXPECT_EQ(GameData::dataInstance().lastLogin, h.Now().ToString());
    EXPECT_FLOAT_EQ(info().bonusTimeLeft, 42.5f);
    EXPECT_FLOAT_EQ(info().timeLeftToBuildFloor, 900.0f);
    EXPECT_TRUE(floorBarCleared);
    EXPECT_EQ(floor().TemporaryBoxPriceModifier, BigInt(1));

    // The memory is emptied first, so what is read back below comes from the save. That the stored
    // stamp is the current time shows that the stamp was set before the saving, not after it.
    GameData::ResetDataInstance();
    save->LoadFromDisk();
    EXPECT_EQ(info().totalCash, BigInt(777)) << "the pause saved";
    EXPECT_EQ(GameData::dataInstance().lastLogin, h.Now().ToString());
}

struct SkippedPauseCase {
    const char* name;
    bool tutorialFinished;
    bool adShowing;
};

class SkippedPauseTest : public OfflineHandlerTest,
                         public ::testing::WithParamInterface<SkippedPauseCase> {};

// In both cases the pause is passed over as a whole. The three hours away would otherwise be far
// more than enough for an offer.
TEST_P(SkippedPauseTest, NeitherStampsNorSavesNorPays) {
    info().tutorialFinised = GetParam().tutorialFinished;
    adMode = GetParam().adShowing;
    // A copy, since a reference would change along with the stamp it is meant to be compared with.
    const std::optional<std::string> stamp = GameData::dataInstance().lastLogin;
    Away(3 * 3600.0);
    EXPECT_EQ(GameData::dataInstance().lastLogin, stamp);
    EXPECT_FALSE(h.store().HasKey(std::string(GameData::StorageKey)));
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(bonusRestarts.empty());
    EXPECT_FALSE(adMode) << "coming back from the ad leaves ad mode";
}

INSTANTIATE_TEST_SUITE_P(Pause, SkippedPauseTest,
                         ::testing::Values(SkippedPauseCase{"TutorialRunning", false, false},
                                           SkippedPauseCase{"AdShowing", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OfflineHandlerTest, ComingBackPaysMovesTheCountdownsAndResumesTheDice) {
    info().whichFloorBuilding = 2;
    floorRunning = true;
    // The pause stores these 5000 s; an hour later 1400 are left for floor 2. The dice countdown
    // is written to the state directly and goes from 7200 to 3600 in the same way.
    floorRemaining = 5000;
    info().rollTimer = 7200;
    Away(3600.0);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(offline->totalOfflineCash, BigInt(36000));
    EXPECT_EQ(floorRestarts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1400, 2}}));
    EXPECT_EQ(rollRestarts, (std::vector<std::int32_t>{3600}));
}

// One construction at the return. A floor of 0 means that nothing is being built; each expected
// restart is the seconds left and the floor.
struct FloorCase {
    const char* name;
    std::int32_t floor; // whichFloorBuilding
    float left;         // timeLeftToBuildFloor
    double away;
    std::vector<std::pair<std::int32_t, std::int32_t>> restarts;
};

class FloorTest : public OfflineHandlerTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorTest, TheConstructionGoesOnWithWhatIsLeft) {
    info().whichFloorBuilding = GetParam().floor;
    info().timeLeftToBuildFloor = GetParam().left;
    h.AdvanceClock(TimeSpan::FromSeconds(GetParam().away));
    // Seconds are cut to whole ones and an overrun is lifted to 1: 100.9 - 10.5 = 90.4 restarts
    // with 90, and 100 - 100.5 = -0.5 restarts with 1. A countdown that ends exactly at the return
    // restarts with 0. With no floor under construction nothing restarts, although 100 s are
    // stored.
    offline->CheckTimeOff();
    EXPECT_EQ(floorRestarts, GetParam().restarts);
}

INSTANTIATE_TEST_SUITE_P(Floor, FloorTest,
                         ::testing::Values(FloorCase{"NoneBuilding", 0, 100, 10, {}},
                                           FloorCase{"Partly", 3, 100.9f, 10.5, {{90, 3}}},
                                           FloorCase{"Finished", 1, 100, 100.5, {{1, 1}}},
                                           FloorCase{"Exactly", 1, 100, 100, {{0, 1}}}),
                         [](const auto& test) { return std::string(test.param.name); });

struct RollCase {
    const char* name;
    std::int32_t newTime;
    std::int32_t rolls; // availableRollCount
    std::vector<std::int32_t> restarts;
    bool stopped;
};

class RollTest : public OfflineHandlerTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, TheDiceCountdownResumesOnlyWhenItMust) {
    info().availableRollCount = GetParam().rolls;
    // The argument is what remains after the time away and may be zero or negative. Time left is
    // simply resumed. Spent time with rolls still available needs no countdown; with none
    // available the old countdown is stopped and a new one of 1 second is started, so that the
    // refill still comes.
    offline->ResumeRollTimer(GetParam().newTime);
    EXPECT_EQ(rollRestarts, GetParam().restarts);
    EXPECT_EQ(rollStopped, GetParam().stopped);
}

INSTANTIATE_TEST_SUITE_P(Dice, RollTest,
                         ::testing::Values(RollCase{"TimeLeft", 30, 0, {30}, false},
                                           RollCase{"SpentWithRollsLeft", -5, 2, {}, false},
                                           RollCase{"SpentWithNone", 0, 0, {1}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- a stored time that cannot be trusted ----------------------------------------------

TEST_F(OfflineHandlerTest, AClockThatMovedBackPaysNothingAndStampsNow) {
    info().bonusTimeLeft = 50;
    info().lastResetTime = (h.Now() + TimeSpan::FromHours(5)).ToString();
    h.scene().Pause();
    // Has to follow the pause, which writes a stamp of its own. The stamp now lies five hours
    // ahead of the clock, the same as the reset time above; the return brings both back to the
    // present.
    GameData::dataInstance().lastLogin = (h.Now() + TimeSpan::FromHours(5)).ToString();
    h.scene().Resume();
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(GameData::dataInstance().lastLogin, h.Now().ToString());
    EXPECT_EQ(info().lastResetTime, h.Now().ToString());
    ASSERT_FALSE(bonusRestarts.empty());
    EXPECT_EQ(bonusRestarts.back().first, 50) << "no time away: the bonus keeps what it had";
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "clock is earlier"));
}

// The counterpart of the spent bonus: one that ran out while away restarts for a last second, but
// where none was stored there is nothing to end, and no restart may be made.
TEST_F(OfflineHandlerTest, WithoutABonusTheReturnStartsNone) {
    info().bonusTimeLeft = 0;
    info().bonusNumber = 0;
    h.scene().Pause();
    h.AdvanceClock(TimeSpan::FromHours(3));
    h.scene().Resume();
    EXPECT_TRUE(bonusRestarts.empty()) << "a return without a bonus doubled its first second";
}

TEST_F(OfflineHandlerTest, ASpentBonusRestartsForItsLastSecondAfterTheOfferIsMade) {
    struct Restart {
        std::int32_t seconds;
        std::int32_t stage;
        bool offerMade; // the window was open when the bonus restarted
    };
    std::vector<Restart> restarts;
    // Replaces the fixture's callback. Noting whether the window is open at the moment of the call
    // turns the order of the two steps into something that can be checked: a restart before the
    // offer would double the rate the offer is worked out from.
    offline->countdowns.bonusSetTimerAgain = [&](std::int32_t seconds, std::int32_t stage) {
        restarts.push_back({seconds, stage, WindowOpen()});
    };
    info().bonusTimeLeft = 600;
    info().bonusNumber = 1;
    h.scene().Pause();
    h.AdvanceClock(TimeSpan::FromHours(3));
    h.scene().Resume();
    ASSERT_EQ(restarts.size(), 1U);
    EXPECT_EQ(restarts[0].seconds, 1) << "a spent bonus ends a second after the return";
    EXPECT_EQ(restarts[0].stage, 1);
    EXPECT_TRUE(restarts[0].offerMade) << "the offer comes first";
}

TEST_F(OfflineHandlerTest, AnUnreadableStampIsNoTimeAwayWithAWarning) {
    // A text that is no time and a stamp that is missing are treated alike: nothing is paid, and
    // the present is stamped, so the next absence is measured from a readable time.
    for (const std::optional<std::string>& stamp :
         {std::optional<std::string>("yesterday-ish"), std::optional<std::string>()}) {
        GameData::dataInstance().lastLogin = stamp;
        h.AdvanceClock(TimeSpan::FromHours(3));
        offline->CheckOffMoney();
        EXPECT_FALSE(WindowOpen());
        EXPECT_EQ(GameData::dataInstance().lastLogin, h.Now().ToString());
    }
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "cannot be read"));
}

TEST_F(OfflineHandlerTest, YearsAwayAreHeldToTheCap) {
    info().rollTimer = 100;
    floor().OfflineIncomeLevel = 3;
    h.scene().Pause();
    // A stamp in the year 1, set after the pause so that the pause does not overwrite it. However
    // long the span, level 3 pays three hours.
    GameData::dataInstance().lastLogin = DateTime(1, 1, 1, 0, 0, 0).ToString();
    h.scene().Resume();
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(offline->totalOfflineCash, BigInt(108000)); // 3 hours, 2160 sales
    EXPECT_EQ(texts->totalOffTime->text, "03:00:00");
    EXPECT_TRUE(rollRestarts.empty()) << "the spent dice countdown with rolls left stays off";
}

// The dice board plugged in: its refill countdown, stored when the app was
// left, goes on with what is left after the time away.
TEST(OfflineDiceBoardTest, TheSceneDiceBoardCountdownGoesOnAfterTheTimeAway) {
    // This test does without the fixture, so it empties the shared data itself, before and after.
    GameData::ResetDataInstance();
    {
        // The inner block ends the scene before the data is emptied for the last time.
        SceneHarness h;
        auto* board = h.Create("DiceBoard")->AddComponent<DiamondShopMenu>();
        h.Create("Offline")->AddComponent<OfflineHandler>()->PlugInDiceBoard(board);
        h.RunFrame();
        GameInformation& info = GameData::dataInstance().gameInfo;
        // Needed for the pause to count: while the tutorial is unfinished the handler neither
        // stamps nor pays.
        info.tutorialFinised = true;
        // With no rolls left the board is waiting for its refill, and of the 600 s stored here 400
        // remain after 200 s away.
        info.availableRollCount = 0;
        info.rollTimer = 600;
        h.scene().Pause();
        h.AdvanceClock(TimeSpan::FromSeconds(200));
        h.scene().Resume();
        EXPECT_TRUE(board->timerOnline);
        EXPECT_EQ(board->timer, 400);
    }
    GameData::ResetDataInstance();
}

} // namespace
} // namespace tessivane::test
