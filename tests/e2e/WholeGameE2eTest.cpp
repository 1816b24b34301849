// The whole game on the real executable, from an empty data folder to the
// second run: founding and the first-run tutorial, taps, every menu of the
// main screen, days of production, upgrades and time away, the first floor
// built and claimed, the first company reset with both halves of its
// tutorial, the first mission collected, the first diamond upgrade, a roll
// of the dice board, a milestone's letter, a drone's present and the save
// as text. Every control is pressed where it is drawn, as a finger would
// (a covered or hidden one stops the run); nothing edits the state. The
// screenshots of every menu and panel on the way are kept in the build's
// e2e output folder for a person to look at.

#include "e2e/E2eTest.hpp"

#include <filesystem>
#include <map>

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

// The first-run tutorial's scripts, the welcome and the upgrades tour included.
const char* const kTutorial[] = {"tutorial-welcome", "tutorial-to-seven",   "tutorial-tour-open",
                                 "tutorial-tour",    "tutorial-tour-close", "tutorial-end"};
constexpr int kDays = 21;             // days of growth before the last sales
constexpr int kClaimDay = 12;         // the first floor is built by then
constexpr int kRatingDay = 17;        // its first office level asks for a rating
const char* const kSeed = "20261224"; // drones and missions come the same way each run

class WholeGameE2eTest : public E2eTest {
protected:
    // A day: back after an hour away, the offline money collected, the
    // upgrades bought that the money allows (a refused purchase changes
    // nothing), the menu closed once the milestone airplanes have flown.
    static std::string Day(int day) {
        const std::string n = std::to_string(day);
        std::string script = "away 3600\n";
        if (day == 0) {
            script += "screenshot whole-welcome-back.png\n";
        }
        script += "press OfflineCollectButton\n";
        if (day == kClaimDay) {
            script += "wait 3.5\nscreenshot whole-building.png\npress BuildingButton\nwait 0.5\n"
                      "screenshot whole-construction.png\nstate whole-built.json\n"
                      "press ClaimFloorButton\nwait 3.5\nstate whole-claimed.json\n"
                      "screenshot whole-claimed.png\n";
        }
        script += "press UpgradeTabButton\nwait 0.6\n";
        for (const char* upgrade :
             {"AutoBuyButton", "AutoBuyButton", "OfflineIncomeBuyButton", "MarketingBuyButton",
              "ManualBuyButton", "AutoBuyButton", "AutoBuyButton", "LevelBuyButton"}) {
            script += std::string("press ") + upgrade + "\n";
        }
        if (day == kRatingDay) {
            // By the screenshot the milestone's airplane is halfway across.
            script += "wait 1.75\nscreenshot whole-rating.png\npress RateNoButton\n";
        }
        script += "press LevelBuyButton\n";
        if (day == 0) {
            script += "screenshot whole-day-upgrades.png\n";
        }
        script += "wait 3.5\npress MenuCloseButton\nwait 0.6\nstate whole-day" + n + ".json\n";
        return script;
    }
    static std::string WholeGame() {
        std::string script;
        for (const char* part : kTutorial) {
            script += ByFinger(GameWorkspace::ReadScript(part));
        }
        script += GameWorkspace::ReadScript("whole-game-menus");
        for (int day = 0; day < kDays; ++day) {
            script += Day(day);
        }
        script += GameWorkspace::ReadScript("whole-game-reset");
        script += GameWorkspace::ReadScript("whole-game-second-run");
        return script;
    }

    nlohmann::json At(const std::string& stage) const {
        return game.State("whole-" + stage + ".json");
    }
    static Big Cash(const nlohmann::json& state, const char* field) {
        return StateRules::Big(state["gameInfo"][field]);
    }
    static int MissionsDrawn(const nlohmann::json& state) {
        int drawn = 0;
        for (const nlohmann::json& mission : state["gameInfo"]["missionList"]) {
            drawn += mission["missionType"].get<int>() != 0 ? 1 : 0;
        }
        return drawn;
    }

    // Every screenshot of the run, copied where a person can look at them.
    void KeepScreenshots() const {
        const std::filesystem::path kept =
            std::filesystem::path(TESSIVANE_E2E_OUTPUT) / "WholeGame";
        std::filesystem::remove_all(kept);
        std::filesystem::create_directories(kept);
        for (const auto& entry : std::filesystem::directory_iterator(game.folder())) {
            if (entry.path().extension() == ".png") {
                std::filesystem::copy_file(entry.path(), kept / entry.path().filename());
            }
        }
    }
};

TEST_F(WholeGameE2eTest, AFirstStartPlaysThroughToTheSecondRun) {
    const GameWorkspace::Result run = game.PlayText(WholeGame(), {"--seed", kSeed});
    KeepScreenshots();
    ExpectRan(run);
    ASSERT_EQ(run.exitCode, 0);

    // Founded and taught: production runs, three missions wait, hidden.
    const nlohmann::json taught = At("tutorial-done");
    EXPECT_EQ(taught["gameInfo"]["PlayerName"], "Ada");
    EXPECT_EQ(taught["floorInfo"]["CompanyName"], "Widget Works");
    EXPECT_TRUE(taught["gameInfo"]["tutorialFinised"].get<bool>());
    EXPECT_EQ(taught["floorInfo"]["AutoProductionLevel"], 1);
    EXPECT_EQ(MissionsDrawn(taught), 3);
    // Taps pay the tap value each and count.
    const nlohmann::json tapped = At("tapped");
    EXPECT_EQ(tapped["gameInfo"]["ClickCounter"].get<int>() -
                  taught["gameInfo"]["ClickCounter"].get<int>(),
              20);
    EXPECT_GE(StateRules::Balance(tapped) - StateRules::Balance(taught),
              20 * StateRules::TapValue(taught));

    // The days: each purchase through the menu raised its level.
    const nlohmann::json firstDay = At("day0");
    const nlohmann::json lastDay = At("day" + std::to_string(kDays - 1));
    for (const char* level :
         {"AutoProductionLevel", "MarketingLevel", "OfflineIncomeLevel", "ManualProductionLevel"}) {
        EXPECT_GT(lastDay["floorInfo"][level].get<int>(), 1) << level;
    }
    EXPECT_LT(lastDay["floorInfo"]["TimeToAutoClick"].get<double>(),
              firstDay["floorInfo"]["TimeToAutoClick"].get<double>())
        << "sales did not get faster";
    EXPECT_GE(lastDay["floorInfo"]["FloorLevel"].get<int>(),
              lastDay["floorInfo"]["LevelToReset"].get<int>());
    EXPECT_GT(Cash(lastDay, "allTimeCash"), Cash(firstDay, "allTimeCash"));

    // The first floor: built while away, claimed from its pop-up.
    EXPECT_EQ(At("built")["gameInfo"]["whichFloorBuilding"], 1);
    EXPECT_FALSE(At("built")["gameInfo"]["isFloorOpen"][1].get<bool>());
    EXPECT_TRUE(At("claimed")["gameInfo"]["isFloorOpen"][1].get<bool>());

    // The reset: every target met, then the next run.
    const nlohmann::json met = At("targets-met");
    const nlohmann::json& metFloor = met["floorInfo"];
    EXPECT_EQ(metFloor["SalesCounter"], metFloor["SalesToReset"]);
    EXPECT_EQ(metFloor["ProfitCounter"], metFloor["ProfitToReset"]);
    EXPECT_FALSE(met["gameInfo"]["resetTutorialMiddleFinished"].get<bool>());
    const nlohmann::json before = At("before-reset");
    EXPECT_TRUE(before["gameInfo"]["resetTutorialMiddleFinished"].get<bool>());
    const nlohmann::json reset = At("reset");
    const nlohmann::json& g = reset["gameInfo"];
    const nlohmann::json& f = reset["floorInfo"];
    EXPECT_EQ(g["resetCount"], 1);
    EXPECT_EQ(g["resetCurrency"], before["gameInfo"]["resetCurrency"].get<int>() + 15);
    EXPECT_EQ(g["lastReset"]["Name"], "Gizmo");
    EXPECT_EQ(StateRules::Big(g["lastReset"]["totalCashEarned"]), Cash(before, "thisResetCash"));
    EXPECT_EQ(f["ProductName"], "Gears");
    EXPECT_EQ(f["SalesToReset"], 500);
    EXPECT_EQ(f["LevelToReset"], 12);
    EXPECT_EQ(StateRules::Big(f["ProfitToReset"]), 45000);
    EXPECT_EQ(f["FloorLevel"], before["floorInfo"]["FloorLevel"]) << "the office level stays";
    EXPECT_TRUE(g["isFloorOpen"][1].get<bool>()) << "the built floor stays";
    EXPECT_EQ(g["PlayerName"], "Ada");
    EXPECT_TRUE(At("second-run")["gameInfo"]["resetTutorialFinised"].get<bool>());

    // The second run's first mission: a tap mission finished by tapping, collected.
    const nlohmann::json done = At("mission-done");
    const nlohmann::json& tapMission = done["gameInfo"]["missionList"][0];
    EXPECT_EQ(tapMission["missionType"], 1) << "the seeded run draws a tap mission first";
    EXPECT_TRUE(tapMission["isDone"].get<bool>());
    const nlohmann::json collected = At("mission-collected");
    EXPECT_EQ(collected["gameInfo"]["TaskPoints"].get<int>(),
              done["gameInfo"]["TaskPoints"].get<int>() +
                  tapMission["taskPointsReward"].get<int>());
    EXPECT_GE(Cash(collected, "allTimeCash") - Cash(done, "allTimeCash"),
              StateRules::Big(tapMission["cashReward"]));

    // The reset's diamonds buy a diamond upgrade.
    const nlohmann::json toSpend = At("diamonds-to-spend");
    const nlohmann::json upgraded = At("diamond-upgrade");
    EXPECT_EQ(upgraded["floorInfo"]["MarketResearchBonus"].get<int>(),
              toSpend["floorInfo"]["MarketResearchBonus"].get<int>() + 1);
    EXPECT_LT(upgraded["gameInfo"]["resetCurrency"].get<int>(),
              toSpend["gameInfo"]["resetCurrency"].get<int>());

    // A roll of the dice board, paid for by the ad watched, spent a roll.
    EXPECT_EQ(At("rolled")["gameInfo"]["availableRollCount"].get<int>(),
              At("end")["gameInfo"]["availableRollCount"].get<int>() - 1);

    // The third tap milestone's letter, opened from the milestones menu,
    // pays its diamonds once collected.
    const nlohmann::json delivered = At("letter-delivered");
    const nlohmann::json letterPaid = At("letter-collected");
    EXPECT_EQ(letterPaid["gameInfo"]["whichLetterReward"].get<int>(),
              delivered["gameInfo"]["whichLetterReward"].get<int>() + 1);
    EXPECT_GT(letterPaid["gameInfo"]["resetCurrency"].get<int>(),
              delivered["gameInfo"]["resetCurrency"].get<int>());
    // A drone caught by a tap on it counts, and its present pays.
    const nlohmann::json droneOpen = At("drone-open");
    EXPECT_EQ(droneOpen["gameInfo"]["droneCounter"].get<int>(),
              At("drone-coming")["gameInfo"]["droneCounter"].get<int>() + 1);
    EXPECT_GT(Cash(At("drone-paid"), "totalCash"), Cash(droneOpen, "totalCash"));

    // Each menu and panel showed: its own control or text has ink where
    // the scene puts it.
    const std::map<std::string, std::string> shown = {
        {"whole-statistics.png", "StatisticsCloseButton"},
        {"whole-tracker.png", "TrackerCloseButton"},
        {"whole-saved-games.png", "SavedGamePickerCloseButton"},
        {"whole-roll-ad.png", "AdCloseButton"},
        {"whole-prize.png", "PrizeCollectButton"},
        {"whole-letter-waiting.png", "LetterButton"},
        {"whole-letter.png", "LetterCollectButton1"},
        {"whole-drone.png", "DroneRetrieveButton"},
        {"whole-export.png", "SaveTextCloseButton"},
        {"whole-import.png", "SaveTextInput"},
        {"whole-settings.png", "SettingsCloseButton"},
        {"whole-achievements.png", "AchievementsCloseButton"},
        {"whole-milestones.png", "MilestonesCloseButton"},
        {"whole-shop.png", "DiamondShopCloseButton"},
        {"whole-bonus.png", "BonusCloseButton"},
        {"whole-reset-window.png", "ResetCloseButton"},
        {"whole-welcome-back.png", "OfflineCollectButton"},
        {"whole-construction.png", "ClaimFloorButton"},
        {"whole-rating.png", "RateNoButton"},
        {"whole-reset-tutorial.png", "ResetTutorialTextOne"},
        {"whole-reset-profile.png", "ResetTutorialTextTwo"},
        {"whole-missions.png", "MissionsCloseButton"},
        {"whole-franchises.png", "FranchiseCloseButton"},
    };
    for (const auto& [shot, control] : shown) {
        EXPECT_GT(Shot(shot).InkIn(layout().PixelRect(control, 2)).pixels, 20)
            << shot << " shows no " << control;
    }
    // A locked colour's hint, on the open menu's office page.
    layout().OpenMenu("OfficePageTab");
    EXPECT_GT(Shot("whole-colour-hint.png").InkIn(layout().PixelRect("ColorHint5", 2)).pixels, 20)
        << "the locked colour shows no hint";
    // The missions button: not in the first run, there in the second.
    const SDL_Rect missions = layout().PixelRect("MissionsButton", 2);
    EXPECT_GT(Shot("whole-second-run.png").ChangedShare(Shot("whole-main.png"), missions), 0.3);
}

} // namespace
} // namespace tessivane::e2e
