// The controller: the tap, the full refresh (fading, bars, reset
// availability, stripes), the sales speed, the drone pop-up and its payout,
// rewarded-ad payment, start-up and the save hook.

#include "EconomyRig.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Application.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Text.hpp"
#include "platform/HouseAdsClient.hpp"
#include "services/AdsManager.hpp"
#include "state/GameData.hpp"
#include "ui/TextManager.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessivane::test {
namespace {

// Tests the controller from outside: a test writes the shared game state through floor() and
// info(), lets the controller act by a direct call, Refresh() or a frame, and reads back the
// state, the button groups or the bars. Order matters, because fades, reset availability and ad
// payouts change at those moments and not when a field is written. The drone tests add an ads
// component with its client, since a reward passes from arming, through an earned ad, to the
// listeners of its kind. The start-up tests build their own scene instead, because the save has to
// be in place before the controller's first frame.
class GameManagerTest : public EconomyRig {};

TEST_F(GameManagerTest, TapEarnsCountsAndFadesAtOnce) {
    floor().AutoProductionLevel = 1;
    // One short of the price, so a single tap worth 1 crosses it: 149 + 1 = 150.
    info().totalCash = 149; // marketing costs 150
    Refresh();
    EXPECT_FLOAT_EQ(groups[2]->alpha, 0.7f);
    // No Refresh() follows on purpose; it would brighten the button itself and hide a tap that
    // left the fade stale.
    controller->AddClick();
    EXPECT_EQ(info().totalCash, BigInt(150));
    EXPECT_EQ(info().thisResetCash, BigInt(1));
    EXPECT_EQ(info().allTimeCash, BigInt(1));
    EXPECT_EQ(info().ClickCounter, 1);
    EXPECT_EQ(floor().SalesCounter, 1);
    EXPECT_FLOAT_EQ(groups[2]->alpha, 1.0f) << "the tap fades the buttons without waiting a frame";
}

TEST_F(GameManagerTest, StartUpAsksForSixtyFramesAndSetsTheSpeedOfTheStep) {
    EXPECT_EQ(Application::targetFrameRate(), 60);
    floor().Marketing = 11;
    controller->CheckSpeed();
    EXPECT_FLOAT_EQ(floor().TimeToAutoClick, formulas->floorTimeTable.timeRef[11]);
    // Despite its name the field holds a rate, the reciprocal of the cycle: a cycle of 0.5 seconds
    // would give 2.
    EXPECT_FLOAT_EQ(production->fillingInfo.barFillTime, 1.0f / floor().TimeToAutoClick);
}

// One balance and the brightness it must give. An affordable button has alpha 1; an unaffordable
// one drops to 0.7, or to 0.55 for the office level button.
struct FadeCase {
    const char* name;
    int cash;
    int counter; // ManualProductionCounter
    float tapAlpha;
    float levelAlpha;
    float lockedProductionAlpha; // production locked: its first level costs 50
};

class FadeTest : public GameManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, ButtonsShowWhatTheBalanceAffords) {
    info().totalCash = GetParam().cash;
    // A counter of 5 is a full one, and the tap button then shows bright even with no cash, as the
    // last row expects.
    floor().ManualProductionCounter = GetParam().counter;
    Refresh();
    // The groups are found by position: 0 is tap income, 1 production, 2 marketing, 3 the box
    // price and 5 the office level. Reordering them in the rig breaks these checks.
    EXPECT_FLOAT_EQ(groups[0]->alpha, GetParam().tapAlpha);
    EXPECT_FLOAT_EQ(groups[5]->alpha, GetParam().levelAlpha);
    EXPECT_FLOAT_EQ(groups[1]->alpha, GetParam().lockedProductionAlpha);
    EXPECT_FLOAT_EQ(groups[3]->alpha, 1.0f) << "the box-price button's price is always 0";
}

// Fresh company: tap income costs 6000, the first office level 390, the
// first production level (production is locked) 50.
INSTANTIATE_TEST_SUITE_P(Balance, FadeTest,
                         ::testing::Values(FadeCase{"Nothing", 0, 0, 0.7f, 0.55f, 0.7f},
                                           FadeCase{"OneBelowProduction", 49, 0, 0.7f, 0.55f, 0.7f},
                                           FadeCase{"ExactlyProduction", 50, 0, 0.7f, 0.55f, 1.0f},
                                           FadeCase{"OfficeLevelOnly", 390, 0, 0.7f, 1.0f, 1.0f},
                                           FadeCase{"OneBelowTapIncome", 5999, 0, 0.7f, 1.0f, 1.0f},
                                           FadeCase{"ExactlyTapIncome", 6000, 0, 1.0f, 1.0f, 1.0f},
                                           FadeCase{"FullCounterShowsFull", 0, 5, 1.0f, 0.55f,
                                                    0.7f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The fill is the counter divided by 5, so 3 gives 0.6, and a negative counter such as -2 is held
// at 0.
TEST_F(GameManagerTest, BarsShowFifthsOfALevel) {
    const std::vector<std::pair<int, float>> cases = {
        {0, 0.0f}, {-2, 0.0f}, {1, 0.2f}, {3, 0.6f}, {5, 1.0f}};
    for (const auto& [counter, fill] : cases) {
        // All three counters get the same value, so the loop below can expect one fill of every
        // bar without knowing which counter feeds it.
        floor().AutoProductionCounter = counter;
        floor().MarketingCounter = counter;
        floor().OfflineIncomeCounter = counter;
        controller->FillBars();
        for (Image* bar : bars) {
            EXPECT_FLOAT_EQ(bar->fillAmount(), fill) << "counter " << counter;
        }
    }
}

TEST_F(GameManagerTest, ResetBecomesAvailableOnlyWhenAllThreeTargetsAreMet) {
    // Level is above its target and sales are exactly on theirs, which leaves profit, 14999 of
    // 15000, as the one thing holding the reset back.
    floor().FloorLevel = 8;
    floor().LevelToReset = 7;
    floor().SalesCounter = 300;
    floor().SalesToReset = 300;
    floor().ProfitToReset = 15000;
    floor().ProfitCounter = 14999;
    Refresh();
    EXPECT_FALSE(controller->canReset());

    // AddCash also raises ProfitCounter, which now reaches 15000, but canReset() returns a stored
    // answer that changes only at the next refresh.
    data().AddCash(BigInt(1));
    EXPECT_FALSE(controller->canReset()) << "decided by the refresh";
    Refresh();
    EXPECT_TRUE(controller->canReset());

    floor().FloorLevel = 3; // only the reset itself takes availability back
    Refresh();
    EXPECT_TRUE(controller->canReset());
    // The level is still 3 against a target of 7, so the refresh after this call cannot grant the
    // reset again.
    controller->ResetFalse();
    Refresh();
    EXPECT_FALSE(controller->canReset());
}

TEST_F(GameManagerTest, ResetNeedsTheOfficeLevelAndTheSales) {
    // Meeting a target exactly is enough, so only the level, one short, blocks here.
    floor().ProfitCounter = floor().ProfitToReset;
    floor().SalesCounter = floor().SalesToReset;
    floor().FloorLevel = floor().LevelToReset - 1;
    Refresh();
    EXPECT_FALSE(controller->canReset());
    floor().FloorLevel = floor().LevelToReset;
    // The two blocked cases must come before the met one: availability stays on once granted, so
    // an earlier success would make this check fail.
    floor().SalesCounter = floor().SalesToReset - 1;
    Refresh();
    EXPECT_FALSE(controller->canReset());
    floor().SalesCounter = floor().SalesToReset;
    Refresh();
    EXPECT_TRUE(controller->canReset());
}

TEST_F(GameManagerTest, StripesShowAtCyclesOfOneSecondOrLess) {
    floor().TimeToAutoClick = 1.0f;
    Refresh();
    EXPECT_TRUE(controller->barStripes->activeSelf());
    // Just over the limit of one second. Going on, off and on again shows that a refresh switches
    // the stripes both ways.
    floor().TimeToAutoClick = 1.01f;
    Refresh();
    EXPECT_FALSE(controller->barStripes->activeSelf());
    floor().TimeToAutoClick = 0.5f;
    Refresh();
    EXPECT_TRUE(controller->barStripes->activeSelf());
}

// --- the drone -------------------------------------------------------------------

struct DroneCase {
    const char* name;
    // The kind of present: 1 is diamonds, 2 is money, and 3 stands for a kind the payout does not
    // know.
    int index;
    // For money, how many hundredths of levelFormulaAssist are paid; for diamonds, the number of
    // diamonds itself.
    int quantity;
    int levelFormulaAssist;
    int paidCash;
    int paidDiamonds;
    // What quantityRef holds after the payout. It differs from quantity only where money was
    // raised to the minimum of 100.
    int quantityAfter;
};

class DronePayOutTest : public GameManagerTest, public ::testing::WithParamInterface<DroneCase> {};

// DronePayOut takes no arguments and pays what OpenDronePopUp last set, so the pop-up must be
// opened first. The amount shown is checked before paying, because the payout may change
// quantityRef.
TEST_P(DronePayOutTest, PaysItsShare) {
    const DroneCase& c = GetParam();
    floor().LevelFormulaAssist = c.levelFormulaAssist;
    floor().ProfitCounter = 0;
    controller->OpenDronePopUp(c.quantity, c.index);
    if (c.index == GameManager::kDroneMoney) {
        EXPECT_EQ(controller->DroneMoney(c.quantity), BigInt(c.paidCash))
            << "the pop-up shows what the present pays";
    }
    controller->DronePayOut();
    EXPECT_EQ(info().totalCash, BigInt(c.paidCash));
    EXPECT_EQ(info().thisResetCash, BigInt(c.paidCash));
    EXPECT_EQ(info().allTimeCash, BigInt(c.paidCash));
    EXPECT_EQ(info().resetCurrency, c.paidDiamonds);
    EXPECT_EQ(controller->quantityRef, c.quantityAfter);
    EXPECT_EQ(floor().ProfitCounter, BigInt(0)) << "drone money is not reset profit";
}

// Money is the assist divided by 100 in whole numbers, times the quantity, with at least 100 paid.
// With 300 and 5 that is 3 * 5 = 15, raised to 100, and quantityRef becomes 100 too. With 399 and
// 40 it is 3 * 40 = 120, not 159, because the division truncates first. A share of exactly 100 is
// not raised, so its quantity stays 50.
INSTANTIATE_TEST_SUITE_P(
    Payouts, DronePayOutTest,
    ::testing::Values(DroneCase{"SmallMoneyRaisedTo100", 2, 5, 300, 100, 0, 100},
                      DroneCase{"MoneyShareOfOfficePrice", 2, 50, 300, 150, 0, 50},
                      DroneCase{"ShareOfExactly100KeepsItsQuantity", 2, 50, 200, 100, 0, 50},
                      DroneCase{"HundredthTruncatedFirst", 2, 40, 399, 120, 0, 40},
                      DroneCase{"Diamonds", 1, 4, 300, 0, 4, 4},
                      DroneCase{"UnknownKindPaysNothing", 3, 9, 300, 0, 0, 9}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Ads are installed only by the tests that call InstallAds(), so the pop-up's controls can be
// tested without an ads component.
class DroneAdTest : public GameManagerTest {
protected:
    // The real ads component on a house-ad client whose ads load at once
    // (or never) and pay after one second of watching.
    void InstallAds(bool loads = true) {
        HouseAdsConfig config;
        config.loadDelaySeconds = 0.0;
        config.loadFails = !loads;
        config.rewardedSeconds = 1.0;
        client = std::make_unique<HouseAdsClient>(config);
        ads = h.Create("AdsManager")->AddComponent<AdsManager>();
        // The component only borrows the client; the fixture owns it and must keep it while frames
        // run.
        ads->client = client.get();
        auto* texts = h.Create("TextManager")->AddComponent<TextManager>();
        shownValue = h.Create("DroneValue")->AddComponent<Text>();
        texts->_droneValueRef = shownValue;
        controller->_textManager = texts;
        // Runs once the wiring is complete. With no load delay an ad is ready afterwards, which
        // the tests rely on when they arm a reward straight away.
        h.RunFrame();
    }
    // Shows the armed ad and watches it to its reward and closes it.
    void WatchToTheEnd() {
        controller->CallRewardedAd();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(client->showing());
        // Just past the one second that earns the reward; the early-close test stops at 0.5.
        h.RunFor(1.05);
        // The payout is not checked here: callers run one more frame first, in which the earned
        // reward is handed over.
        client->Close();
    }

    std::unique_ptr<HouseAdsClient> client;
    AdsManager* ads = nullptr;
    Text* shownValue = nullptr; // the pop-up's value
};

TEST_F(DroneAdTest, PopUpShowsTheControlsOfItsKind) {
    GameObject* ad = h.Create("AdButton");
    GameObject* retrieve = h.Create("RetrieveButton");
    GameObject* cash = h.Create("CashImage");
    GameObject* diamond = h.Create("DiamondImage");
    GameObject* popUp = h.Create("DronePopUp");
    // Starts hidden, so that finding it active later proves OpenDronePopUp showed it.
    popUp->SetActive(false);
    controller->adButton = ad;
    controller->retrieveButton = retrieve;
    controller->cashImage = cash;
    controller->diamondImage = diamond;
    controller->dronePopUp = popUp;

    controller->OpenDronePopUp(4, 1);
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_TRUE(diamond->activeSelf());
    EXPECT_FALSE(retrieve->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_TRUE(popUp->activeSelf());

    // Opened again without closing, so the money present must also hide the ad button and diamond
    // image left by the first one.
    controller->OpenDronePopUp(20, 2);
    EXPECT_FALSE(ad->activeSelf());
    EXPECT_FALSE(diamond->activeSelf());
    EXPECT_TRUE(retrieve->activeSelf());
    EXPECT_TRUE(cash->activeSelf());
}

TEST_F(DroneAdTest, CompletedDoublingAdShowsAndPaysTheDoubleOnce) {
    InstallAds();
    controller->OpenDronePopUp(4, 1);
    // Two numberings meet here: the present's kind is 1 for diamonds, while the reward kind that
    // doubles them has index 3.
    controller->DoubleDiamond(ToIndex(RewardKind::DroneDiamonds));
    EXPECT_TRUE(controller->shouldDouble());
    EXPECT_EQ(ads->whichAdIsShowing, 3);
    WatchToTheEnd();
    h.RunFrame();
    EXPECT_EQ(info().adCounter, 1);
    EXPECT_EQ(controller->quantityRef, 8);
    EXPECT_EQ(shownValue->text, "8") << "the pop-up shows the doubled present";
    EXPECT_FALSE(controller->shouldDouble());
    EXPECT_EQ(ads->whichAdIsShowing, 0);
    EXPECT_FALSE(ads->isAdOk);
    controller->DronePayOut();
    EXPECT_EQ(info().resetCurrency, 8);
    // One more frame would pay again if the finished ad were still marked as earned.
    h.RunFrame();
    EXPECT_EQ(info().adCounter, 1) << "paid once";
}

TEST_F(DroneAdTest, NothingIsArmedOrPaidWithoutALoadedOrCompletedAd) {
    InstallAds(/*loads=*/false);
    // Arming needs a loaded ad, so these calls must leave their slots and whichAdIsShowing
    // untouched.
    controller->DoubleDiamond(3);
    controller->ShouldRollOn(1);
    controller->ShouldSkipMission(2);
    EXPECT_FALSE(controller->shouldDouble());
    EXPECT_FALSE(controller->shouldRoll());
    EXPECT_FALSE(controller->skipMission());
    EXPECT_EQ(ads->whichAdIsShowing, 0);
    controller->CallRewardedAd();
    EXPECT_FALSE(client->showing());
    EXPECT_FALSE(ads->GetAdMode()) << "nothing shown: the ad mode is cleared again";
}

TEST_F(DroneAdTest, AdClosedEarlyPaysNothingAndKeepsTheKindArmed) {
    InstallAds();
    controller->TemporaryBonusOn(ToIndex(RewardKind::TemporaryBonusStage));
    controller->CallRewardedAd();
    EXPECT_TRUE(ads->GetAdMode());
    h.RunFor(0.5);
    client->Close();
    // Several frames, so that a reward arriving late would show, and the replacement ad has time
    // to load.
    h.RunFrames(3);
    EXPECT_TRUE(controller->tempBonus());
    EXPECT_EQ(ads->whichAdIsShowing, 5);
    EXPECT_EQ(info().adCounter, 0);
    EXPECT_EQ(info().bonusNumber, 0);
    EXPECT_TRUE(ads->IsLoaded()) << "closing requests a new ad";

    // An earned ad of a kind that was never armed counts, pays nothing.
    controller->ShouldReward(true, 2);
    EXPECT_EQ(info().adCounter, 1);
    EXPECT_FALSE(controller->doubleMoney());
}

TEST_F(DroneAdTest, TestControlPaysTheArmedKindWithoutAnAd) {
    InstallAds();
    std::vector<std::int32_t> skipped;
    // The listener reads the mission number when it is paid, so the controller must still hold it
    // at that moment.
    controller->Rewarded(RewardKind::SkipMission).AddListener([&] {
        skipped.push_back(controller->tempMissionNumber);
    });
    // The argument is the mission's number, not the reward kind; the kind is checked separately on
    // the next line.
    controller->ShouldSkipMission(2);
    EXPECT_EQ(ads->whichAdIsShowing, ToIndex(RewardKind::SkipMission));
    controller->TestAdOk();
    h.RunFrame();
    EXPECT_EQ(skipped, std::vector<std::int32_t>{2});
    EXPECT_FALSE(controller->skipMission());
}

TEST_F(DroneAdTest, TemporaryBonusAdMovesTheStageAndHandsItOn) {
    InstallAds();
    std::vector<std::int32_t> started;
    // Recording bonusNumber inside the listener proves the order: the stage has moved from 0 to 1
    // before listeners run.
    controller->Rewarded(RewardKind::TemporaryBonusStage).AddListener([&] {
        started.push_back(info().bonusNumber);
    });
    controller->TemporaryBonusOn(5);
    WatchToTheEnd();
    h.RunFrame();
    EXPECT_EQ(info().bonusNumber, 1);
    EXPECT_EQ(started, std::vector<std::int32_t>{1});
    EXPECT_FALSE(controller->tempBonus());
}

// Every reward kind takes the one path: its named arming operation marks
// its slot only, an earned ad pays that slot's listeners once, and a second
// earned ad of the same kind pays nothing until it is armed again.
TEST_F(DroneAdTest, EveryKindIsArmedAndPaidThroughItsOwnSlotOnce) {
    InstallAds();
    const std::vector<std::pair<RewardKind, std::function<void(GameManager&)>>> kinds = {
        {RewardKind::DiceRoll, [](GameManager& gm) { gm.ShouldRollOn(1); }},
        {RewardKind::OfflineMoney, [](GameManager& gm) { gm.OfflineMoneyBonus(2); }},
        {RewardKind::DroneDiamonds, [](GameManager& gm) { gm.DoubleDiamond(3); }},
        {RewardKind::FasterConstruction, [](GameManager& gm) { gm.UnlockFasterOn(4); }},
        {RewardKind::TemporaryBonusStage, [](GameManager& gm) { gm.TemporaryBonusOn(5); }},
        {RewardKind::SkipMission, [](GameManager& gm) { gm.ShouldSkipMission(1); }},
    };
    std::vector<RewardKind> paid;
    for (const auto& [kind, arm] : kinds) {
        // Listeners for all kinds are in place before the first is armed, so a payment through a
        // wrong slot would appear in the list. The copy kind = kind is needed because C++17
        // lambdas cannot capture a structured binding by name.
        controller->Rewarded(kind).AddListener([&paid, kind = kind] { paid.push_back(kind); });
    }
    for (const auto& [kind, arm] : kinds) {
        paid.clear();
        arm(*controller);
        // Looks at every slot, so it also catches one left armed by an earlier round.
        for (const auto& [other, unused] : kinds) {
            EXPECT_EQ(controller->RewardArmed(other), other == kind) << ToIndex(other);
        }
        EXPECT_EQ(ads->whichAdIsShowing, ToIndex(kind));
        controller->TestAdOk();
        h.RunFrame();
        EXPECT_EQ(paid, std::vector<RewardKind>{kind});
        EXPECT_FALSE(controller->RewardArmed(kind));
        // A second earned ad, reported directly. The slot was cleared by the first payment, so the
        // list must keep its single entry.
        controller->ShouldReward(true, ToIndex(kind));
        EXPECT_EQ(paid, std::vector<RewardKind>{kind}) << "paid once: " << ToIndex(kind);
    }
}

// --- start-up and saving ---------------------------------------------------------

TEST_F(GameManagerTest, DiskSaveStoresTheLiveState) {
    // Thirty digits, far beyond 64 bits, so a save that narrowed the number would not give it
    // back.
    info().totalCash = BigInt("123456789012345678901234567890");
    controller->OnDiskSave();
    ASSERT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey));
    // Drops the live state, so the amount checked below can only have come from disk.
    GameData::ResetDataInstance();
    save->LoadFromDisk();
    EXPECT_EQ(info().totalCash, BigInt("123456789012345678901234567890"));
}

TEST_F(GameManagerTest, CountersAndChoices) {
    controller->CustomAddCounter();
    controller->CustomAddCounter();
    controller->AdAddCounter();
    controller->SetPlayerFloorChoice(3);
    EXPECT_EQ(info().customizationCounter, 2);
    EXPECT_EQ(info().adCounter, 1);
    EXPECT_EQ(info().playerFloorChoice, 3);
}

// Start-up opens the founding panel exactly when no company was founded.
class StartUpTest : public ::testing::Test {
protected:
    // The game state is one shared instance, so it is cleared before each test and again
    // afterwards, or a company loaded here would reach the next test.
    StartUpTest() { GameData::ResetDataInstance(); }
    ~StartUpTest() override { GameData::ResetDataInstance(); }

    // Whatever the test wants stored must be written before this call, because the save is read
    // during the frame it runs.
    bool PanelOpensAtStart() {
        GameObject* panel = h.Create("NewGamePanel");
        panel->SetActive(false);
        auto* playService = h.Create("PlayService")->AddComponent<PlayService>();
        auto* manager = h.Create("GameManager")->AddComponent<GameManager>();
        // The references are set before the first frame, since start-up already uses them.
        manager->_playService = playService;
        manager->newGamePanel = panel;
        manager->newGameScript = panel;
        h.RunFrame();
        return panel->activeSelf();
    }
    SceneHarness h;
};

TEST_F(StartUpTest, NothingStoredOpensThePanelAndInstallsTheUnnamedState) {
    EXPECT_TRUE(PanelOpensAtStart());
    EXPECT_EQ(GameData::dataInstance().gameInfo.PlayerName, std::string(GameData::NoNameYet));
}

TEST_F(StartUpTest, StoredUnnamedStateOpensThePanel) {
    // A separate object, not the shared instance, so start-up can learn of it only through the
    // save. A save exists here, yet the panel opens: the missing name decides, not the missing
    // save.
    GameData unnamed;
    unnamed.gameInfo.PlayerName = std::string(GameData::NoNameYet);
    PlayService writer;
    writer.SaveToDisk(unnamed);
    EXPECT_TRUE(PanelOpensAtStart());
}

TEST_F(StartUpTest, StoredCompanyKeepsThePanelClosed) {
    GameData founded;
    founded.gameInfo.PlayerName = "Ada";
    founded.gameInfo.hasName = true;
    // A recognisable amount, showing that the stored company became the live state and not merely
    // that the panel stayed shut.
    founded.gameInfo.totalCash = 777;
    PlayService writer;
    writer.SaveToDisk(founded);
    EXPECT_FALSE(PanelOpensAtStart());
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, BigInt(777));
}

} // namespace
} // namespace tessivane::test
