// Texts the text display writes on request, in the real executable: the
// tracker of what the player did, opened from the statistics, and the
// warning line of refused presses.

#include "e2e/E2eTest.hpp"

#include <string>
#include <tuple>

namespace tessivane::e2e {
namespace {

class TextDisplayE2eTest : public E2eTest {};

TEST_F(TextDisplayE2eTest, TheTrackerShowsTheCountersOfTheSave) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["droneCounter"] = 7;
        s["gameInfo"]["wheelCounter"] = 23;
        s["gameInfo"]["customizationCounter"] = 4;
        s["gameInfo"]["diamondMenuCounter"] = 0;
        s["gameInfo"]["adCounter"] = 1500;
    });
    ExpectRan(game.Play({"tracker"}));
    const Screenshot tracker = Shot("tracker.png");
    for (const auto& [label, shown, other] :
         {std::tuple{"TrackerDrone", "7", "70"}, std::tuple{"TrackerWheel", "23", "2"},
          std::tuple{"TrackerCustom", "4", "40"}, std::tuple{"TrackerDiamond", "0", "00"},
          std::tuple{"TrackerAd", "1500", "15"}}) {
        ExpectLabelReads(tracker, label, shown, other);
    }
    EXPECT_GT(tracker.InkIn(layout().PixelRect("TrackerCaptionDrone", 1)).pixels, 200);
    EXPECT_GT(Shot("tracker-closed.png").ChangedShare(tracker, layout().PixelRect("TrackerCard")),
              0.3)
        << "the tracker did not close";
}

// Pressed without the coins, tap income warns on the line above the open
// menu; 5 s and the fade later the line is gone. A locked diamond row warns
// too. Nothing is bought.
TEST_F(TextDisplayE2eTest, ADayAndMoreAwayIsShownInWholeHours) {
    // The offline level's cap (an hour a level) is above the time away.
    const nlohmann::json stored =
        FoundAndStore([](nlohmann::json& s) { s["floorInfo"]["OfflineIncomeLevel"] = 30; });
    ExpectRan(game.Play({"away-a-day"}, {{"AWAY", "90180"}, {"SHOT", "away-a-day.png"}}));
    const Screenshot day = Shot("away-a-day.png"); // 25 h 3 min
    ExpectLabelReads(day, "OfflineTime", "25:03:00");
    // An hour and three minutes reads otherwise: the day is not dropped.
    game.Store(stored);
    ExpectRan(game.Play({"away-a-day"}, {{"AWAY", "3780"}, {"SHOT", "away-an-hour.png"}}));
    const Screenshot hour = Shot("away-an-hour.png");
    ExpectLabelReads(hour, "OfflineTime", "01:03:00");
    EXPECT_GT(day.ChangedShare(hour, layout().PixelRect("OfflineTime", 1)), 0.02)
        << "25 h 3 min reads as 1 h 3 min";
}

TEST_F(TextDisplayE2eTest, RefusedPressesWarnAboveTheOpenMenuThenFade) {
    const nlohmann::json stored = FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["totalCash"] = "10";
        s["gameInfo"]["resetCurrency"] = 500;
    });
    const std::string coins = WarningMessage("notEnoughCoins");
    const std::string locked = WarningMessage("lockedUpgrade");
    ExpectRan(game.Play({"warning"}));
    layout().OpenMenu("UpgradePageTab");
    const SDL_Rect line = layout().PixelRect("WarningBacking");
    const Screenshot before = Shot("menu-before.png");
    const Screenshot warned = Shot("coins-warning.png");
    EXPECT_GT(warned.ChangedShare(before, line), 0.5) << "no warning shown";
    ExpectLabelReads(warned, "WarningText", coins, locked);
    EXPECT_LT(Shot("coins-faded.png").ChangedShare(before, line), 0.01)
        << "the warning did not fade out";
    ExpectLabelReads(Shot("locked-warning.png"), "WarningText", locked, coins);
    const nlohmann::json after = game.State("after.json");
    EXPECT_EQ(after["gameInfo"]["totalCash"], stored["gameInfo"]["totalCash"]);
    EXPECT_EQ(after["floorInfo"]["ManualProductionLevel"],
              stored["floorInfo"]["ManualProductionLevel"]);
    EXPECT_EQ(after["floorInfo"]["MarketResearchBonus"],
              stored["floorInfo"]["MarketResearchBonus"]);
}

} // namespace
} // namespace tessivane::e2e
