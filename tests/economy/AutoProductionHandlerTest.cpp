// The production cycle: when sales come, what each pays and counts, the
// bar and its stripes, and the periodic save.

#include "EconomyRig.hpp"
#include "engine/PlayerPrefs.hpp"

namespace tessivane::test {
namespace {

// Tests run simulated time through the rig's harness and then read the balance, the counters and
// the bar.
class AutoProductionHandlerTest : public EconomyRig {
protected:
    // Unlocks production by hand. The rig's first frame ran with production locked, so the cycle
    // has to be started here, after the level and the cycle length are set.
    void StartCycle(float cycleSeconds) {
        floor().AutoProductionLevel = 1;
        floor().TimeToAutoClick = cycleSeconds;
        production->CheckFillValue();
        production->StartRoutineAfterTutorial();
    }
};

TEST_F(AutoProductionHandlerTest, FirstSaleComesOneCycleAfterTheStartAndTheBarFillsMeanwhile) {
    StartCycle(5.0f);
    // One second of a five-second cycle fills a fifth of the bar.
    h.RunFor(1.0);
    EXPECT_NEAR(production->AutoProductionBar(), 0.2f, 0.01f);
    EXPECT_NEAR(barFill->fillAmount(), 0.2f, 0.01f);
    // Stops at 4.9 s, just short of the sale; the next 0.12 s step crosses the 5 s mark.
    h.RunFor(3.9);
    EXPECT_EQ(info().totalCash, BigInt(0));
    h.RunFor(0.12);
    EXPECT_EQ(info().totalCash, BigInt(5)); // AutoProduction 5 at level 1
    EXPECT_EQ(info().thisResetCash, BigInt(5));
    EXPECT_EQ(info().allTimeCash, BigInt(5));
    EXPECT_EQ(floor().ProfitCounter, BigInt(5));
    EXPECT_EQ(floor().SalesCounter, 1);
    EXPECT_EQ(info().ClickCounter, 0) << "a sale is not a tap";
    EXPECT_LT(production->AutoProductionBar(), 0.05f) << "the sale empties the bar";
}

TEST_F(AutoProductionHandlerTest, SaleAtTheSalesTargetStillPays) {
    floor().SalesCounter = 300;
    floor().SalesToReset = 300;
    // Two short of the profit target, so the sale of 5 would reach 15003 without the cap. The
    // sales counter is already full and must stay there while the cash still arrives.
    floor().ProfitCounter = 14998;
    StartCycle(2.0f);
    h.RunFor(2.05);
    EXPECT_EQ(info().totalCash, BigInt(5));
    EXPECT_EQ(floor().SalesCounter, 300);
    EXPECT_EQ(floor().ProfitCounter, BigInt(15000)) << "capped at the target";
}

TEST_F(AutoProductionHandlerTest, SalesCounterStopsAtTheTargetWithLargeSalesPerClick) {
    floor().SalesCounter = 299;
    // This is 1073741824 sales at once, while a single one would fill the counter.
    floor().SalesPerClick = 1 << 30; // sixteen doublings of the box price and more
    StartCycle(2.0f);
    h.RunFor(2.05);
    EXPECT_EQ(floor().SalesCounter, 300);
}

TEST_F(AutoProductionHandlerTest, EveryThirtyFirstSaleSavesTheState) {
    StartCycle(1.5f);
    // Removes anything stored so far, so a key found later was written by the cycle.
    PlayerPrefs::DeleteKey(GameData::StorageKey);
    // Thirty cycles plus a small margin, because the float steps may end just before the last
    // sale.
    h.RunFor(1.5 * 30 + 0.05);
    EXPECT_EQ(info().totalCash, BigInt(5 * 30));
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::StorageKey));
    h.RunFor(1.5);
    EXPECT_EQ(info().totalCash, BigInt(5 * 31));
    ASSERT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey));
    // The save starts the count again, which puts the next one at sale 62.
    EXPECT_EQ(production->shouldDiskSave(), 0);

    PlayerPrefs::DeleteKey(GameData::StorageKey);
    h.RunFor(1.5 * 30);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::StorageKey));
    h.RunFor(1.5);
    EXPECT_TRUE(PlayerPrefs::HasKey(GameData::StorageKey)) << "the 62nd sale saves again";

    // What was saved is the state of that moment.
    GameData::ResetDataInstance();
    // The live state was just thrown away, so the balance of 310 checked below can only come from
    // storage.
    save->LoadFromDisk();
    EXPECT_EQ(info().totalCash, BigInt(5 * 62));
}

TEST_F(AutoProductionHandlerTest, ShortCycleKeepsTheBarFullAndSellsOnTime) {
    // Below one second the bar no longer shows progress; it stays full while sales go on.
    StartCycle(0.8f);
    for (int sale = 1; sale <= 5; ++sale) {
        h.RunFor(0.8);
        EXPECT_FLOAT_EQ(barFill->fillAmount(), 1.0f);
        EXPECT_EQ(info().totalCash, BigInt(5 * sale)) << "sale " << sale;
    }
}

TEST_F(AutoProductionHandlerTest, LockedProductionMovesTheStripesButEarnsNothing) {
    const float startX = barStripes->uvRect.x;
    // The rig leaves the production level at 0. The stripes move 0.2 per second to the left, 2.0
    // in all.
    h.RunFor(10.0);
    EXPECT_EQ(info().totalCash, BigInt(0));
    EXPECT_FALSE(production->cycleRunning());
    EXPECT_NEAR(barStripes->uvRect.x, startX - 0.2f * 10.0f, 0.01f); // float steps add up
}

TEST_F(AutoProductionHandlerTest, BarIsClampedAndWrittenAsAShareOfFull) {
    floor().TimeToAutoClick = 5.0f;
    production->SetAutoProductionBar(3.0f);
    EXPECT_FLOAT_EQ(production->AutoProductionBar(), 1.0f);
    production->SetAutoProductionBar(-1.0f);
    EXPECT_FLOAT_EQ(production->AutoProductionBar(), 0.0f);
    production->SetAutoProductionBar(0.4f);
    EXPECT_FLOAT_EQ(barFill->fillAmount(), 0.4f);
    // At one second or less the setter fills the image and ignores the value passed, so the stored
    // share is still the 0.4 from before.
    floor().TimeToAutoClick = 1.0f;
    production->SetAutoProductionBar(0.1f);
    EXPECT_FLOAT_EQ(production->AutoProductionBar(), 0.4f) << "left as it was";
    EXPECT_FLOAT_EQ(barFill->fillAmount(), 1.0f);
}

// A stored company with production unlocked starts its cycle by itself.
TEST(AutoProductionStartTest, UnlockedProductionStartsBeforeTheFirstFrame) {
    // This test does without the rig, so it resets the shared state itself, before and after.
    GameData::ResetDataInstance();
    SceneHarness h;
    // Set before the component exists, so its start-up already finds production unlocked.
    GameData::dataInstance().floorInfo.AutoProductionLevel = 2;
    auto* production = h.Create("AutoProduction")->AddComponent<AutoProductionHandler>();
    h.RunFrame();
    EXPECT_TRUE(production->cycleRunning());
    EXPECT_TRUE(production->shouldStart);
    h.RunFor(5.0);
    EXPECT_EQ(GameData::dataInstance().gameInfo.totalCash, BigInt(10)); // 5 x level 2
    GameData::ResetDataInstance();
}

} // namespace
} // namespace tessivane::test
