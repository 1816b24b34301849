// Franchises: cycles and payouts at each level, levels bought with tickets,
// unlocking, the menu texts and bars, the time-away calculation, and what a
// company reset keeps.

#include "growth/FranchiseManager.hpp"

#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TextManager.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {
namespace {

// Franchise f pays f times this amount per cycle at multiplier 1, so the payouts of different
// franchises are not equal and a total shows who paid.
constexpr std::int32_t kBase = 1000;

// Tests fill in the record first and then run one frame to start the manager. From then on counts
// advance in ticks of one second, while the harness steps a quarter second at a time.
class FranchiseRig : public ::testing::Test {
protected:
    // Quarter seconds add up exactly, so a second of ticks is exactly a second.
    SceneHarness h{0.25f};
    FranchiseManager* franchises = nullptr;
    TextManager* texts = nullptr;
    int badges = 0;
    int boardChecks = 0;

    FranchiseRig() {
        GameData::ResetDataInstance();
        // The multipliers are set after the reset, which would discard them. A payout is
        // multiplied by this stored value, so zero would mean no money at all.
        SetFounded();
        texts = h.Create("Texts")->AddComponent<TextManager>();
        franchises = h.Create("Franchises")->AddComponent<FranchiseManager>();
        texts->_franchises = franchises;
        franchises->_textManager = texts;
        for (std::size_t f = 0; f < 5; ++f) {
            // The price is looked up by the current level and the multiplier by the level reached,
            // which is why there are five prices and six multipliers. Going from level 2 to 3
            // costs 3 tickets and gives multiplier 5.
            franchises->_franchisePrice[f] = {1, 2, 3, 4, 5};
            franchises->_franchiseMultiplier[f] = {1, 2, 3, 5, 8, 13};
            // This table is indexed by the franchise number itself, so entry 0 is left alone. The
            // price, multiplier and count tables use the number minus one.
            franchises->basePayOut[f + 1] = BigInt(kBase * static_cast<std::int32_t>(f + 1));
            const std::string n = std::to_string(f + 1);
            franchises->barImage.push_back(h.Create("Bar" + n)->AddComponent<Image>());
            franchises->franchiseTimeText.push_back(h.Create("Time" + n)->AddComponent<Text>());
            franchises->payOutText.push_back(h.Create("PayOut" + n)->AddComponent<Text>());
            franchises->_unlockImage.push_back(h.Create("Lock" + n));
            // The marks and multiplier texts lie in flat lists, five to a franchise, so mark m of
            // the franchise at index f is entry 5 * f + m. The second franchise begins at entry 5.
            for (std::size_t mark = 0; mark < 5; ++mark) {
                const std::string m = n + std::to_string(mark);
                franchises->_franchiseBall.push_back(h.Create("Ball" + m)->AddComponent<Image>());
                texts->_franchiseMultiplier.push_back(h.Create("x" + m)->AddComponent<Text>());
            }
            texts->_franchisePrice.push_back(h.Create("Price" + n)->AddComponent<Text>());
        }
        franchises->franchiseButton = h.Create("FranchiseButton")->AddComponent<Button>();
        // The button starts disabled so that a test can see the manager enable it.
        franchises->franchiseButton->interactable = false;
        franchises->later.franchiseNotification = [this] { ++badges; };
        franchises->later.checkFranchises = [this] { ++boardChecks; };
    }
    // The two callbacks above capture this, so a copied or moved fixture would leave them counting
    // on the old object.
    FranchiseRig(const FranchiseRig&) = delete;
    FranchiseRig& operator=(const FranchiseRig&) = delete;
    FranchiseRig(FranchiseRig&&) = delete;
    FranchiseRig& operator=(FranchiseRig&&) = delete;
    ~FranchiseRig() override { GameData::ResetDataInstance(); }

    static void SetFounded() {
        GameInformation& g = Info();
        for (std::int32_t* m :
             {&g.FranchiseOneMutiplier, &g.FranchiseTwoMutiplier, &g.FranchiseThreeMutiplier,
              &g.FranchiseFourMutiplier, &g.FranchiseFiveMutiplier}) {
            *m = 1;
        }
    }
    static GameInformation& Info() { return GameData::dataInstance().gameInfo; }
    static FloorInformation& Floor() { return GameData::dataInstance().floorInfo; }
    // Franchises are numbered from 1. The result is a reference into the live record, so tests
    // both read and assign through it. A number outside 1 to 5 makes at() throw instead of
    // touching another field.
    static std::int32_t& Level(std::int32_t franchise) {
        GameInformation& g = Info();
        std::array<std::int32_t*, 5> levels = {&g.FranchiseOneLevel, &g.FranchiseTwoLevel,
                                               &g.FranchiseThreeLevel, &g.FranchiseFourLevel,
                                               &g.FranchiseFiveLevel};
        return *levels.at(static_cast<std::size_t>(franchise - 1));
    }
    static std::int32_t& Multiplier(std::int32_t franchise) {
        GameInformation& g = Info();
        std::array<std::int32_t*, 5> values = {
            &g.FranchiseOneMutiplier, &g.FranchiseTwoMutiplier, &g.FranchiseThreeMutiplier,
            &g.FranchiseFourMutiplier, &g.FranchiseFiveMutiplier};
        return *values.at(static_cast<std::size_t>(franchise - 1));
    }
};

// --- the cycle table ---

struct CycleCase {
    std::int32_t franchise;
    std::array<std::int32_t, 6> seconds; // at levels 0-5
};

class CycleTimeTest : public ::testing::TestWithParam<CycleCase> {};

// The level-0 cycles are 32, 128, 256, 512 and 1024 seconds: the second franchise is four times
// the first, and each later one doubles. Every level then halves the cycle, so franchise 1 goes
// from 32 seconds to 1 at level 5 and needs no fractions.
TEST_P(CycleTimeTest, EachLevelHalvesTheCycle) {
    for (std::int32_t level = 0; level <= 5; ++level) {
        EXPECT_EQ(FranchiseManager::CycleTime(GetParam().franchise, level),
                  GetParam().seconds.at(static_cast<std::size_t>(level)))
            << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Franchises, CycleTimeTest,
                         ::testing::Values(CycleCase{1, {32, 16, 8, 4, 2, 1}},
                                           CycleCase{2, {128, 64, 32, 16, 8, 4}},
                                           CycleCase{3, {256, 128, 64, 32, 16, 8}},
                                           CycleCase{4, {512, 256, 128, 64, 32, 16}},
                                           CycleCase{5, {1024, 512, 256, 128, 64, 32}}));

// --- payouts ---

struct PayoutCase {
    std::int32_t franchise;
    std::int32_t level;
    std::int32_t multiplier;
    std::int32_t cycle;
};

class PayoutTest : public FranchiseRig, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutTest, PaysOneCycleAtTheEndOfEachCycle) {
    const PayoutCase& c = GetParam();
    // FranchisesUnlocked is a count, so testing franchise 3 also unlocks 1 and 2. Their
    // multipliers are set to zero below so that their cycles add nothing to the total.
    Info().FranchisesUnlocked = c.franchise;
    Level(c.franchise) = c.level;
    Multiplier(c.franchise) = c.multiplier;
    for (std::int32_t other = 1; other < c.franchise; ++other) {
        Multiplier(other) = 0; // only the franchise under test pays
    }
    // For the case {3, 4, 8, 16} this is 1000 * 3 * 8 = 24000, paid every 16 seconds.
    const BigInt perCycle = BigInt(kBase * c.franchise * c.multiplier);
    h.RunFrame();
    // Stopping half a second early works even for the one-second cycle and shows that the payout
    // comes at the end of a cycle, not at its start.
    h.RunFor(c.cycle - 0.5);
    EXPECT_EQ(Info().totalCash, BigInt(0)) << "nothing before the first cycle ends";
    h.RunFor(0.5);
    EXPECT_EQ(Info().totalCash, perCycle);
    // Two more cycles bring the total to three payouts, which would fail if the count lost or
    // gained a tick when it wrapped.
    h.RunFor(2.0 * c.cycle);
    EXPECT_EQ(Info().totalCash, perCycle * BigInt(3));
    EXPECT_EQ(Info().thisResetCash, perCycle * BigInt(3));
    EXPECT_EQ(Info().allTimeCash, perCycle * BigInt(3));
    EXPECT_EQ(Floor().ProfitCounter, BigInt(0)) << "franchise money is no reset profit";
}

INSTANTIATE_TEST_SUITE_P(Levels, PayoutTest,
                         ::testing::Values(PayoutCase{1, 0, 1, 32}, PayoutCase{1, 1, 2, 16},
                                           PayoutCase{1, 2, 3, 8}, PayoutCase{1, 3, 5, 4},
                                           PayoutCase{1, 4, 8, 2}, PayoutCase{1, 5, 13, 1},
                                           PayoutCase{2, 0, 1, 128}, PayoutCase{3, 4, 8, 16},
                                           PayoutCase{5, 5, 13, 32}));

TEST_F(FranchiseRig, LockedFranchisesNeitherCountNorPay) {
    h.RunFrame();
    // Forty seconds is longer than franchise 1's 32-second cycle, so it would have paid if it were
    // counting.
    h.RunFor(40.0);
    EXPECT_EQ(Info().totalCash, BigInt(0));
    EXPECT_EQ(franchises->_franchiseCount[0], 0);
    EXPECT_TRUE(franchises->_unlockImage[0]->activeSelf());
}

TEST_F(FranchiseRig, PayoutsAdvanceMoneyMissions) {
    MissionInfo& money = (*Info().missionList)[0];
    money.missionType = 2;
    money.cashThatPlayerHas = BigInt(0);
    money.cashToComplete = BigInt(1500);
    Info().FranchisesUnlocked = 1;
    h.RunFrame();
    h.RunFor(32.0);
    EXPECT_EQ(money.cashThatPlayerHas, BigInt(1000));
    h.RunFor(32.0);
    // The second payout would bring the mission to 2000, but progress is held at the 1500 it asks
    // for.
    EXPECT_EQ(money.cashThatPlayerHas, BigInt(1500));
    EXPECT_TRUE(money.isDone);
}

TEST_F(FranchiseRig, UnlockingJoinsTheCountingAtTheNextTick) {
    h.RunFrame();
    // The number unlocks every franchise up to it, so both covers go while the call gives one
    // badge and one board check.
    franchises->UnlockFranchise(2);
    EXPECT_EQ(Info().FranchisesUnlocked, 2);
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(boardChecks, 1);
    EXPECT_FALSE(franchises->_unlockImage[0]->activeSelf());
    EXPECT_FALSE(franchises->_unlockImage[1]->activeSelf());
    EXPECT_TRUE(franchises->_unlockImage[2]->activeSelf());
    h.RunFor(1.0);
    EXPECT_EQ(franchises->_franchiseCount[0], 0) << "the running tick began with none unlocked";
    h.RunFor(1.0);
    EXPECT_EQ(franchises->_franchiseCount[0], 1);
    EXPECT_EQ(franchises->_franchiseCount[1], 1);
    h.RunFrame();
    EXPECT_TRUE(franchises->franchiseButton->interactable);
}

TEST_F(FranchiseRig, ALowerUnlockNumberStopsTheFranchisesAbove) {
    Info().FranchisesUnlocked = 3;
    h.RunFrame();
    h.RunFor(3.0);
    franchises->UnlockFranchise(1);
    h.RunFor(5.0);
    // Franchise 1 counts through all 3 + 5 seconds. Franchise 3 has three ticks and may finish the
    // one already running when the number dropped, hence at most 4.
    EXPECT_EQ(franchises->_franchiseCount[0], 8);
    EXPECT_LE(franchises->_franchiseCount[2], 4);
    EXPECT_FALSE(franchises->_unlockImage[2]->activeSelf()) << "covers are never shown again";
}

// --- levels ---

struct UpgradeCase {
    std::int32_t level;
    std::int32_t tickets;
    bool bought;
};

class UpgradeTest : public FranchiseRig, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, BuysOneLevelWithTickets) {
    const UpgradeCase& c = GetParam();
    // Unlocking two franchises keeps franchise 1 running beside the upgraded one, to show that its
    // count is left alone.
    Info().FranchisesUnlocked = 2;
    Level(2) = c.level;
    Info().playerTickets = c.tickets;
    h.RunFrame();
    // Three ticks give both franchises a count other than zero, so a restarted cycle can be told
    // from an untouched one.
    h.RunFor(3.0);
    franchises->UpgradeFranchiseTwo();
    // A refusal must change nothing, the running count included. It happens with too few tickets,
    // as in {3, 3} where level 4 costs 4, and at level 5, where even 99 tickets buy nothing.
    if (!c.bought) {
        EXPECT_EQ(Level(2), c.level);
        EXPECT_EQ(Info().playerTickets, c.tickets);
        EXPECT_EQ(franchises->_franchiseCount[1], 3);
        return;
    }
    // In the case {4, 5} the price is 5, which leaves 0 tickets, level 5, multiplier 13 and a
    // cycle of 128 >> 5 = 4 seconds. Having exactly the price is enough.
    const std::int32_t price = c.level + 1; // the rig's prices are 1, 2, 3, 4, 5
    EXPECT_EQ(Level(2), c.level + 1);
    EXPECT_EQ(Info().playerTickets, c.tickets - price);
    EXPECT_EQ(Multiplier(2), franchises->_franchiseMultiplier[1][c.level + 1]);
    EXPECT_EQ(franchises->franchiseTime[1], 128 >> (c.level + 1));
    EXPECT_EQ(franchises->_franchiseCount[1], 0) << "the cycle starts over";
    EXPECT_EQ(franchises->_franchiseCount[0], 3) << "other franchises go on";
    for (std::size_t mark = 0; mark < 5; ++mark) {
        // Comparing two conditions checks both sides at once: marks below the new level carry the
        // level colour and the rest do not.
        EXPECT_EQ(franchises->_franchiseBall[5 + mark]->color == franchises->levelMarkColor,
                  static_cast<std::int32_t>(mark) < c.level + 1)
            << "mark " << mark;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeTest,
                         ::testing::Values(UpgradeCase{0, 1, true}, UpgradeCase{0, 9, true},
                                           UpgradeCase{2, 3, true}, UpgradeCase{4, 5, true},
                                           UpgradeCase{0, 0, false}, UpgradeCase{3, 3, false},
                                           UpgradeCase{5, 99, false}));

TEST_F(FranchiseRig, AnUpgradeHalvesTheCycleOfThePayouts) {
    Info().FranchisesUnlocked = 1;
    Info().playerTickets = 1;
    h.RunFrame();
    h.RunFor(32.0);
    EXPECT_EQ(Info().totalCash, BigInt(1000));
    // The upgrade comes just as a cycle has paid, so the next 16 seconds are one full shorter
    // cycle. It pays 1000 * 2, and the income per second is four times what it was.
    franchises->UpgradeFranchiseOne();
    h.RunFor(16.0);
    EXPECT_EQ(Info().totalCash, BigInt(1000 + 2000));
    h.RunFor(16.0);
    EXPECT_EQ(Info().totalCash, BigInt(1000 + 4000));
}

// --- the menu ---

TEST_F(FranchiseRig, TheMenuShowsTimeLeftPayoutsPricesAndMultipliers) {
    Info().FranchisesUnlocked = 1;
    // Franchise 3 is given its top level while still locked, which covers both the payout of a
    // locked franchise, 3000 * 13 = 39000, and the price text when no level is left to buy.
    Level(3) = 5;
    Multiplier(3) = 13;
    Level(4) = 2;
    texts->CheckAllNames();
    h.RunFrame();
    h.RunFor(5.0);
    h.RunFrame(); // the texts are written before the frame's tick
    EXPECT_EQ(franchises->franchiseTimeText[0]->text, "00:00:27");
    EXPECT_EQ(franchises->franchiseTimeText[1]->text, "") << "locked: no time shown";
    EXPECT_EQ(franchises->payOutText[0]->text, "1000");
    EXPECT_EQ(franchises->payOutText[2]->text, "39000") << "locked franchises show their payout";
    texts->FranchisePriceUpdate();
    EXPECT_EQ(texts->_franchisePrice[0]->text, "1");
    EXPECT_EQ(texts->_franchisePrice[2]->text, "max");
    EXPECT_EQ(texts->_franchisePrice[3]->text, "3");
    EXPECT_EQ(texts->_franchiseMultiplier[0]->text, "x2");
    EXPECT_EQ(texts->_franchiseMultiplier[4]->text, "x13");
    EXPECT_EQ(texts->_franchiseMultiplier[5]->text, "x2") << "the second franchise's first level";
    // The bar moves with every frame, not with the one-second ticks, so it includes the two single
    // frames: 0.25 + 5 + 0.25 = 5.5 seconds. The tolerance of 0.01 is about 0.32 seconds of this
    // cycle.
    EXPECT_NEAR(franchises->barImage[0]->fillAmount(), 5.5f / 32.0f, 0.01f);
}

TEST_F(FranchiseRig, ALongCycleShowsHoursMinutesAndSeconds) {
    Info().FranchisesUnlocked = 5;
    h.RunFrame();
    h.RunFor(1.0);
    h.RunFrame();
    // One second into the 1024-second cycle, 1023 seconds are left, which is 17 minutes and 3
    // seconds.
    EXPECT_EQ(franchises->franchiseTimeText[4]->text, "00:17:03");
}

// --- time away ---

struct AwayCase {
    const char* name;
    std::int32_t level; // of franchise 1
    std::int32_t saved; // FranchiseCountOne
    std::int32_t seconds;
    std::int32_t bonus;
    std::int32_t cycles;
    // The seconds left over after the last whole cycle, which a later LoadCount can continue from.
    std::int32_t spare; // -1: spareSecond untouched
};

class TimeAwayTest : public FranchiseRig, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAwayTest, PaysTheWholeCyclesAndCarriesTheRest) {
    const AwayCase& c = GetParam();
    // Only the level changes here. The multiplier stays 1, so the result divided by kBase is the
    // number of cycles paid.
    Level(1) = c.level;
    Floor().FranchiseCountOne = c.saved;
    h.RunFrame();
    // The marker is written after the first frame, so a -1 afterwards means that OfflineHandler
    // did not store a remainder.
    franchises->spareSecond[0] = -1;
    EXPECT_EQ(franchises->OfflineHandler(1, c.seconds, c.bonus), BigInt(kBase * c.cycles));
    EXPECT_EQ(franchises->spareSecond[0], c.spare);
}

// The saved count joins the time away. In HalfBonus, 10 + 100 = 110 seconds make three cycles of
// 32 with 14 spare, and the bonus of 50 adds one whole cycle without changing the spare. In
// BonusRemainderCarries, 40 seconds make one cycle and 8 spare, and half a cycle more pays
// nothing. With no time away the saved count is not even looked at for a remainder.
INSTANTIATE_TEST_SUITE_P(Cases, TimeAwayTest,
                         ::testing::Values(AwayCase{"NoBonus", 0, 10, 100, 0, 3, 14},
                                           AwayCase{"HalfBonus", 0, 10, 100, 50, 4, 14},
                                           AwayCase{"AllBonus", 0, 10, 64, 100, 4, 10},
                                           AwayCase{"BonusRemainderCarries", 0, 20, 20, 50, 1, 8},
                                           AwayCase{"ShortAway", 0, 0, 5, 0, 0, 5},
                                           AwayCase{"SavedCountCompletesACycle", 1, 15, 1, 0, 1, 0},
                                           AwayCase{"FasterCycleAtLevelThree", 3, 0, 100, 0, 25, 0},
                                           AwayCase{"NoTime", 0, 10, 0, 0, 0, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FranchiseRig, OutsideTheFiveFranchisesNothingIsEarned) {
    h.RunFrame();
    EXPECT_EQ(franchises->OfflineHandler(0, 1000, 0), BigInt(0));
    EXPECT_EQ(franchises->OfflineHandler(6, 1000, 0), BigInt(0));
    EXPECT_EQ(GameData::dataInstance().CalculateFranchisePayOut(0, 1, BigInt(5)), BigInt(0));
    EXPECT_EQ(GameData::dataInstance().CalculateFranchisePayOut(6, 1, BigInt(5)), BigInt(0));
}

TEST_F(FranchiseRig, CountsAreSavedAtPauseAndRestoredFromTheSpareSeconds) {
    Info().FranchisesUnlocked = 2;
    h.RunFrame();
    h.RunFor(7.0);
    franchises->SaveCount();
    EXPECT_EQ(Floor().FranchiseCountOne, 7);
    EXPECT_EQ(Floor().FranchiseCountTwo, 7);
    EXPECT_EQ(Floor().FranchiseCountThree, 0);
    // The values are seconds into each cycle: 16 of 32 and 64 of 128 both put the bar at one half,
    // so the bars must be divided by each franchise's own cycle length.
    franchises->LoadCount({16, 64, 0, 0, 0});
    EXPECT_EQ(franchises->_franchiseCount[0], 16);
    EXPECT_FLOAT_EQ(franchises->bars[0], 0.5f);
    EXPECT_FLOAT_EQ(franchises->bars[1], 0.5f);
    franchises->ResetCount();
    EXPECT_EQ(franchises->_franchiseCount[0], 0);
    EXPECT_EQ(franchises->_franchiseCount[1], 0);
}

TEST_F(FranchiseRig, ACompanyResetZeroesTheCountsWhileLevelsStay) {
    GameInformation& g = Info();
    g.FranchisesUnlocked = 4;
    for (std::int32_t f = 1; f <= 5; ++f) {
        // Levels and multipliers differ for every franchise, so a field copied from the wrong
        // franchise is noticed.
        Level(f) = f - 1;
        Multiplier(f) = 10 * f;
    }
    FloorInformation& fl = Floor();
    fl.FranchiseCountOne = 5;
    fl.FranchiseCountTwo = 6;
    fl.FranchiseCountThree = 7;
    fl.FranchiseCountFour = 8;
    fl.FranchiseCountFive = 9;
    // Building a record from the old floor and game information is how a company reset begins: the
    // cycle counts start at zero, while unlocks, levels and multipliers are carried over.
    const GameData next(1, std::string("now"), fl, g);
    for (std::int32_t count :
         {next.floorInfo.FranchiseCountOne, next.floorInfo.FranchiseCountTwo,
          next.floorInfo.FranchiseCountThree, next.floorInfo.FranchiseCountFour,
          next.floorInfo.FranchiseCountFive}) {
        EXPECT_EQ(count, 0);
    }
    const GameInformation& ng = next.gameInfo;
    EXPECT_EQ(ng.FranchisesUnlocked, 4);
    const std::array<std::int32_t, 5> levels = {ng.FranchiseOneLevel, ng.FranchiseTwoLevel,
                                                ng.FranchiseThreeLevel, ng.FranchiseFourLevel,
                                                ng.FranchiseFiveLevel};
    const std::array<std::int32_t, 5> multipliers = {
        ng.FranchiseOneMutiplier, ng.FranchiseTwoMutiplier, ng.FranchiseThreeMutiplier,
        ng.FranchiseFourMutiplier, ng.FranchiseFiveMutiplier};
    for (std::size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(levels.at(f), static_cast<std::int32_t>(f));
        EXPECT_EQ(multipliers.at(f), 10 * static_cast<std::int32_t>(f + 1));
    }
}

} // namespace
} // namespace tessivane::test
