// Missions and franchises in the real executable: a tap mission finished by
// tapping and collected from the missions menu, the next mission a second
// later; an unlocked franchise paying its cycles and a level bought with
// tickets halving the cycle.

#include "e2e/E2eTest.hpp"

#include <fstream>

namespace tessivane::e2e {
namespace {

class GoalsE2eTest : public E2eTest {
protected:
    // How much of a badge's place its red disc covers in `shot`.
    double BadgeShown(const Screenshot& shot, const char* badge) {
        return shot.ShareOf(layout().PixelRect(badge), layout().ImageColour(badge));
    }
};

// A mission of `kind` in slot `slot` of a founded state: `target` to reach, paying `reward`.
void SetMission(nlohmann::json& state, int slot, int kind, const char* targetField, int target,
                int reward, const std::string& title) {
    // A reference, so the writes below land in the caller's state; a copy would leave the stored
    // save without the mission.
    nlohmann::json& m = state["gameInfo"]["missionList"][slot];
    m["missionType"] = kind;
    m["tierIndex"] = 1;
    m["missionIndex"] = 1;
    m["rewardIndex"] = 1;
    // The field that holds the target depends on the kind, so the caller must pass a matching
    // pair: below, kind 1 goes with clickToComplete, 3 with upgradeToComplete and 4 with
    // spinToComplete.
    m[targetField] = target;
    // The reward is stored twice, here through `Big` and below as decimal text. Both come from the
    // same argument, so they cannot disagree.
    m["cashReward"] = StateRules::Big(reward);
    m["missionReward"] = std::to_string(reward);
    m["missionTitle"] = title;
    m["taskPointsReward"] = 10;
    m["freeMissionCounter"] = 1;
}

// The missions button shows from the first company reset on.
void PastFirstReset(nlohmann::json& state) {
    state["gameInfo"]["resetCount"] = 1;
    state["gameInfo"]["resetTutorialMiddleFinished"] = true;
    state["gameInfo"]["resetTutorialFinised"] = true;
}

TEST_F(GoalsE2eTest, ATapMissionIsFinishedByTappingCollectedAndReplacedASecondLater) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["tutorialFinised"] = true;
        PastFirstReset(s);
        SetMission(s, 0, 1, "clickToComplete", 5, 400, "Tap 5 times!");
        SetMission(s, 1, 3, "upgradeToComplete", 6, 300, "Buy 6 upgrades!");
        SetMission(s, 2, 4, "spinToComplete", 2, 200, "Spin the wheel 2 times!");
    });
    ExpectRan(game.Play({"missions"}));

    const nlohmann::json open = game.State("missions-open.json");
    EXPECT_EQ(open["gameInfo"]["missionList"][0]["clickThatPlayerHas"], 0);
    const Screenshot openShot = Shot("missions-open.png");
    ExpectLabelReads(openShot, "MissionTitle0", "Tap 5 times!");
    ExpectLabelReads(openShot, "MissionBarText0", "0/5");

    const nlohmann::json done = game.State("missions-done.json");
    EXPECT_EQ(done["gameInfo"]["missionList"][0]["clickThatPlayerHas"], 5);
    EXPECT_EQ(done["gameInfo"]["missionList"][0]["isDone"], true);
    const Screenshot doneShot = Shot("missions-done.png");
    ExpectLabelReads(doneShot, "MissionBarText0", "5/5");
    EXPECT_GT(doneShot.InkIn(layout().PixelRect("CollectButton0", 1)).pixels, 20)
        << "the collect control shows for the done mission";

    const nlohmann::json collected = game.State("missions-collected.json");
    EXPECT_EQ(StateRules::Balance(collected), StateRules::Balance(done) + 400);
    EXPECT_EQ(collected["gameInfo"]["TaskPoints"], 10);
    const nlohmann::json still = game.State("missions-still.json");
    EXPECT_EQ(still["gameInfo"]["missionList"][0]["missionTitle"], "Tap 5 times!")
        << "the slot keeps the collected mission until a second has passed";

    const nlohmann::json next = game.State("missions-next.json");
    const nlohmann::json& made = next["gameInfo"]["missionList"][0];
    EXPECT_NE(made["missionTitle"], "Tap 5 times!");
    EXPECT_FALSE(made["isDone"].get<bool>());
    EXPECT_EQ(made["freeMissionCounter"], 2);
    const int kind = made["missionType"];
    EXPECT_TRUE(kind == 1 || kind == 2 || kind == 5) << "not the kinds the other slots hold";
    EXPECT_EQ(StateRules::Balance(next), StateRules::Balance(collected)) << "paid once";
    ExpectLabelReads(Shot("missions-next.png"), "MissionTitle0", made["missionTitle"]);

    // The missions button's badge marks a done mission until its slot is made anew.
    EXPECT_LT(BadgeShown(Shot("missions-no-badge.png"), "MissionBadge"), 0.1);
    EXPECT_GT(BadgeShown(Shot("missions-badge.png"), "MissionBadge"), 0.4);
    EXPECT_LT(BadgeShown(Shot("missions-badge-gone.png"), "MissionBadge"), 0.1);
}

TEST_F(GoalsE2eTest, AMissionSkippedThroughAWatchedAdIsPaidAndReplacedASecondLater) {
    FoundAndStore([](nlohmann::json& s) {
        PastFirstReset(s);
        SetMission(s, 0, 1, "clickToComplete", 500, 400, "Tap 500 times!");
        SetMission(s, 1, 3, "upgradeToComplete", 6, 300, "Buy 6 upgrades!");
        SetMission(s, 2, 4, "spinToComplete", 2, 200, "Spin the wheel 2 times!");
    });
    ExpectRan(game.Play({"mission-skip"}));

    const nlohmann::json before = game.State("skip-before.json");
    EXPECT_FALSE(before["gameInfo"]["missionList"][1]["isDone"].get<bool>());
    const SDL_Rect screen = layout().PixelRect("HouseAdPanel");
    EXPECT_GT(Shot("skip-ad.png").ShareOf(screen, layout().ImageColour("HouseAdPanel")), 0.6)
        << "the skip shows the rewarded ad";

    const nlohmann::json paid = game.State("skip-paid.json");
    EXPECT_EQ(StateRules::Balance(paid), StateRules::Balance(before) + 300);
    EXPECT_EQ(paid["gameInfo"]["TaskPoints"], 10);
    EXPECT_EQ(paid["gameInfo"]["adCounter"], 1);
    EXPECT_EQ(paid["gameInfo"]["missionList"][1]["missionTitle"], "Buy 6 upgrades!")
        << "the slot keeps the skipped mission for a second";

    const nlohmann::json next = game.State("skip-next.json");
    const nlohmann::json& made = next["gameInfo"]["missionList"][1];
    // A new draw, which may be of the same kind and target as the skipped
    // one: its reward comes from the economy, not from this test's 300.
    EXPECT_NE(made, paid["gameInfo"]["missionList"][1]) << "the slot holds no new mission";
    EXPECT_FALSE(made["isDone"].get<bool>());
    const int kind = made["missionType"];
    EXPECT_TRUE(kind == 2 || kind == 3 || kind == 5) << "not the kinds the other slots hold";
    EXPECT_EQ(StateRules::Balance(next), StateRules::Balance(paid)) << "paid once";
    ExpectLabelReads(Shot("skip-next.png"), "MissionTitle1", made["missionTitle"]);

    const nlohmann::json early = game.State("skip-early.json");
    EXPECT_EQ(early["gameInfo"]["missionList"][2]["missionTitle"], "Spin the wheel 2 times!")
        << "an ad closed early skips nothing";
    EXPECT_EQ(early["gameInfo"]["TaskPoints"], 10);
    EXPECT_EQ(early["gameInfo"]["adCounter"], 1);
}

TEST_F(GoalsE2eTest, ABrokenMissionListIsRepairedAtStartAndItsSlotsMadeAnew) {
    const nlohmann::json stored = FoundAndStore([](nlohmann::json& s) {
        PastFirstReset(s);
        s["gameInfo"]["totalCash"] = StateRules::Big(98765);
        SetMission(s, 0, 1, "clickToComplete", 500, 400, "Tap 500 times!");
        s["gameInfo"]["missionList"][0]["clickThatPlayerHas"] = 120;
        SetMission(s, 1, 3, "upgradeToComplete", 6, 300, "Buy 6 upgrades!");
        s["gameInfo"]["missionList"][1]["missionType"] = 42; // no such kind
        s["gameInfo"]["missionList"].erase(2);               // and a slot missing
    });
    ExpectRan(game.PlayText("frames 2\nclick MissionsButton\nframes 2\n"
                            "state repaired.json\nscreenshot repaired.png\n"));
    const std::string log = GameWorkspace::ReadFile(game.dataFolder() / "tessivane.log");
    for (const char* repair :
         {"slot 1 cleared (unknown kind 42)", "1 missing slot(s) added empty"}) {
        EXPECT_NE(log.find(repair), std::string::npos) << repair << " is not in the log:\n" << log;
    }
    const nlohmann::json repaired = game.State("repaired.json");
    const nlohmann::json& missions = repaired["gameInfo"]["missionList"];
    ASSERT_EQ(missions.size(), 3U);
    EXPECT_EQ(missions[0]["missionTitle"], "Tap 500 times!");
    EXPECT_EQ(missions[0]["clickThatPlayerHas"], 120) << "the sound slot is kept";
    const Screenshot shot = Shot("repaired.png");
    for (int slot = 0; slot < 3; ++slot) {
        const int kind = missions[slot]["missionType"];
        EXPECT_TRUE(kind >= 1 && kind <= 6) << "slot " << slot << " holds kind " << kind;
        ExpectLabelReads(shot, "MissionTitle" + std::to_string(slot),
                         missions[slot]["missionTitle"].get<std::string>());
    }
    // Nothing else of the state is lost.
    EXPECT_GE(StateRules::Balance(repaired), 98765);
    EXPECT_EQ(repaired["gameInfo"]["PlayerName"], stored["gameInfo"]["PlayerName"]);
    EXPECT_EQ(repaired["floorInfo"]["CompanyName"], stored["floorInfo"]["CompanyName"]);
    EXPECT_EQ(repaired["gameInfo"]["resetCount"], 1);
}

TEST_F(GoalsE2eTest, AResetRestartsTheFranchiseCyclesKeepsTheirLevelsAndTheMissions) {
    // A run that met its targets, two franchises mid-cycle, the reset tutorial
    // behind the player (so the missions carry over as they are).
    FoundAndStore([](nlohmann::json& s) {
        nlohmann::json& f = s["floorInfo"];
        nlohmann::json& g = s["gameInfo"];
        f["FloorLevel"] = 9;
        f["SalesCounter"] = 300;
        f["ProfitCounter"] = StateRules::Big(15000);
        g["resetCount"] = 2; // the third reset's rank bonus leaves the franchises alone
        g["resetTutorialMiddleFinished"] = true;
        g["resetTutorialFinised"] = true;
        f["SalesToReset"] = 300;
        f["LevelToReset"] = 7;
        f["ProfitToReset"] = StateRules::Big(15000);
        g["FranchisesUnlocked"] = 2;
        g["FranchiseOneLevel"] = 1; // 16 s cycles
        g["FranchiseOneMutiplier"] = 2;
        g["FranchiseTwoLevel"] = 2; // 32 s cycles
        g["FranchiseTwoMutiplier"] = 3;
        SetMission(s, 0, 1, "clickToComplete", 500, 400, "Tap 500 times!");
        s["gameInfo"]["missionList"][0]["clickThatPlayerHas"] = 120;
        SetMission(s, 1, 3, "upgradeToComplete", 6, 300, "Buy 6 upgrades!");
        SetMission(s, 2, 4, "spinToComplete", 2, 200, "Spin the wheel 2 times!");
    });
    ExpectRan(game.Play({"reset-franchises"}));

    // A reset started and left marks the reset button until the window is opened again.
    EXPECT_GT(BadgeShown(Shot("reset-left.png"), "ResetStartedBadge"), 0.4);
    EXPECT_LT(BadgeShown(Shot("reset-reopened.png"), "ResetStartedBadge"), 0.1);
    const nlohmann::json before = game.State("before-reset.json");
    const nlohmann::json reset = game.State("reset.json");
    ASSERT_EQ(reset["gameInfo"]["resetCount"], 3);

    // The interstitial between the runs.
    const Screenshot ad = Shot("interstitial.png");
    EXPECT_GT(ad.ShareOf(layout().PixelRect("HouseAdPanel"), layout().ImageColour("HouseAdPanel")),
              0.6);
    ExpectLabelReads(ad, "HouseAdCountdown", "Ad ends in 3 s", "Reward in 5 s");
    EXPECT_LT(ad.InkIn(layout().PixelRect("HouseAdTitle", 1)).pixels, 20);
    EXPECT_GT(Shot("interstitial-revealed.png").InkIn(layout().PixelRect("HouseAdTitle", 1)).pixels,
              200)
        << "the ad's title fades in a moment after it opens";

    // Franchises: unlocked and levelled as before; their cycles start again.
    for (const char* field : {"FranchisesUnlocked", "FranchiseOneLevel", "FranchiseOneMutiplier",
                              "FranchiseTwoLevel", "FranchiseTwoMutiplier"}) {
        EXPECT_EQ(reset["gameInfo"][field], before["gameInfo"][field]) << field;
    }
    EXPECT_EQ(reset["floorInfo"]["FranchiseCountOne"], 0);
    const nlohmann::json counted = game.State("counted.json");
    // Six seconds were counted before the reset, about three after it.
    EXPECT_LE(counted["floorInfo"]["FranchiseCountOne"].get<int>(), 5);
    EXPECT_GE(counted["floorInfo"]["FranchiseCountOne"].get<int>(), 2);
    EXPECT_LE(counted["floorInfo"]["FranchiseCountTwo"].get<int>(), 5);
    // The missions, their progress and the task points carry over.
    EXPECT_EQ(reset["gameInfo"]["missionList"], before["gameInfo"]["missionList"]);
    EXPECT_EQ(reset["gameInfo"]["missionList"][0]["clickThatPlayerHas"], 120);

    // The new run's badges: the upgrades, the diamond upgrades, the coin
    // packs and the profile's new product; the started reset's badge is gone.
    const Screenshot badges = Shot("badges.png");
    for (const char* badge :
         {"UpgradeTabBadge", "DiamondTabBadge", "CoinShopBadge", "ProfileBadge"}) {
        EXPECT_GT(BadgeShown(badges, badge), 0.4) << badge;
    }
    EXPECT_LT(BadgeShown(badges, "ResetStartedBadge"), 0.1);
    EXPECT_LT(BadgeShown(Shot("profile-opened.png"), "ProfileBadge"), 0.1)
        << "opening the profile hides its badge";
}

TEST_F(GoalsE2eTest, AnUnlockedFranchiseMarksItsMenusOpenersUntilTheMenuIsOpened) {
    FoundAndStore([](nlohmann::json& s) {
        s["floorInfo"]["FloorLevel"] = 9;
        s["gameInfo"]["FloorMilestone"] = 3; // the next office step: level 10, a franchise
        s["gameInfo"]["totalCash"] = StateRules::Big(100000000000);
    });
    ExpectRan(game.Play({"franchise-badge"}));
    EXPECT_EQ(game.State("unlocked.json")["gameInfo"]["FranchisesUnlocked"], 1);
    EXPECT_GT(BadgeShown(Shot("franchise-badge.png"), "FranchiseBadge"), 0.4);
    layout().Scroll("DiamondShopContent", 0.0f);
    EXPECT_GT(BadgeShown(Shot("shop-tickets.png"), "TicketsFranchiseBadge"), 0.4);
    // The tickets' way to the franchise menu opens it and takes both badges away.
    EXPECT_GT(Shot("franchise-menu.png").InkIn(layout().PixelRect("FranchiseHeading", 1)).pixels,
              100);
    EXPECT_LT(BadgeShown(Shot("franchise-badge-gone.png"), "FranchiseBadge"), 0.1);
}

TEST_F(GoalsE2eTest, EnoughTaskPointsUnlockTheFirstColourFromTheMissionsMenu) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["tutorialFinised"] = true;
        PastFirstReset(s);
        s["gameInfo"]["TaskPoints"] = 130;
    });
    ExpectRan(game.Play({"task-reward"}));
    const nlohmann::json before = game.State("reward-before.json");
    EXPECT_FALSE(before["gameInfo"]["isColorOpen"][1].get<bool>());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_NE(before["gameInfo"]["missionList"][slot]["missionType"], 0)
            << "after the first-run tutorial every slot holds a mission";
    }
    const nlohmann::json after = game.State("reward-after.json");
    EXPECT_TRUE(after["gameInfo"]["isColorOpen"][1].get<bool>());
    EXPECT_EQ(after["gameInfo"]["TaskMilestone"], 1);
    EXPECT_EQ(after["gameInfo"]["TaskPoints"], 30);
    EXPECT_EQ(after["gameInfo"]["TaskPointsToReward"], 200);
    ExpectLabelReads(Shot("reward-after.png"), "TaskRewardText", "30/200", "Get Reward");
}

TEST_F(GoalsE2eTest, TheFirstTaskRewardEarnsTheColourAchievement) {
    FoundAndStore([](nlohmann::json& s) {
        PastFirstReset(s);
        s["gameInfo"]["TaskPoints"] = 130;
    });
    ExpectRan(game.PlayText(ByFinger(GameWorkspace::ReadScript("task-reward-achievement"))));
    EXPECT_TRUE(game.State("reward-after.json")["gameInfo"]["isColorOpen"][1].get<bool>());
    // Reported to the game services: in their ledger under the configured id...
    // (ordered: the screen lists the achievements in the file's order)
    const nlohmann::ordered_json services = nlohmann::ordered_json::parse(
        std::ifstream(std::string(TESSIVANE_DATA_DIR) + "/services.json"));
    const nlohmann::ordered_json& renovation =
        services["achievements"]["ids"]["achievement_under_renovation"];
    ASSERT_EQ(renovation["title"], "Under Renovation");
    const nlohmann::json ledger =
        nlohmann::json::parse(std::ifstream(game.dataFolder() / "achievements.json"));
    EXPECT_TRUE(ledger["unlocked"].contains(renovation["id"].get<std::string>())) << ledger;
    EXPECT_EQ(ledger["unlocked"].size(), 1U) << ledger;
    // ...and on the achievements screen, its row marked unlocked with the time.
    std::size_t row = 0;
    for (const auto& [name, entry] : services["achievements"]["ids"].items()) {
        if (name == "achievement_under_renovation") {
            break;
        }
        ++row;
    }
    const Screenshot screen = Shot("achievements-after-reward.png");
    ExpectLabelReads(screen, "AchievementsSummary", "1 of 15 unlocked");
    const Screenshot::Ink unlocked =
        screen.InkIn(layout().PixelRect("AchievementRow" + std::to_string(row), 1));
    const Screenshot::Ink locked =
        screen.InkIn(layout().PixelRect("AchievementRow" + std::to_string(row + 1), 1));
    EXPECT_GT(unlocked.box.w, locked.box.w + 100) << "the row carries the time it was earned";
}

TEST_F(GoalsE2eTest, AFranchisePaysEachCycleAndALevelHalvesIt) {
    // Franchise 1 at level 2 (8 s cycles), with the tickets for level 3 (4 s).
    const nlohmann::json& franchise = StateRules::Franchises()["franchises"]["franchise1"];
    // The base payout is text in the franchise data, unlike the price and multipliers, and is
    // parsed to 64 bits so that the products below are computed in 64 bits too.
    const std::int64_t base = std::stoll(franchise["basePayOut"].get<std::string>());
    // Prices are indexed by the level being left, so entry 2 buys level 3. Multipliers are indexed
    // by the level held: entry 2 applies before the purchase, entry 3 after it.
    const int price = franchise["ticketPrice"][2];
    const int before = franchise["multiplier"][2];
    const int after = franchise["multiplier"][3];
    FoundAndStore([&](nlohmann::json& s) {
        s["gameInfo"]["FranchisesUnlocked"] = 1;
        s["gameInfo"]["FranchiseOneLevel"] = 2;
        s["gameInfo"]["FranchiseOneMutiplier"] = before;
        // Exactly the price, so a remainder of 0 shows that the whole price was charged, once.
        s["gameInfo"]["playerTickets"] = price;
        // With no starting cash, the balance is the franchise income alone and can be compared
        // exactly.
        s["gameInfo"]["totalCash"] = StateRules::Big(0);
    });
    ExpectRan(game.Play({"franchise"}));

    const nlohmann::json start = game.State("franchise-start.json");
    EXPECT_EQ(StateRules::Balance(start), 0);
    const nlohmann::json three = game.State("franchise-three.json");
    // Three cycles end at 24 s and a fourth would end at 32 s, so 25.5 s pay three times and the
    // unfinished cycle pays nothing.
    EXPECT_EQ(StateRules::Balance(three), 3 * base * before) << "25.5 s hold three 8 s cycles";

    const nlohmann::json level = game.State("franchise-level.json");
    EXPECT_EQ(level["gameInfo"]["FranchiseOneLevel"], 3);
    EXPECT_EQ(level["gameInfo"]["FranchiseOneMutiplier"], after);
    EXPECT_EQ(level["gameInfo"]["playerTickets"], 0);
    ExpectLabelReads(Shot("franchise-open.png"), "FranchiseTime0", "00:00:07");
    ExpectLabelReads(Shot("franchise-level.png"), "FranchiseTime0", "00:00:04");

    const nlohmann::json halved = game.State("franchise-halved.json");
    // The three earlier payouts keep the old multiplier and only the new cycle uses the higher
    // one. A second 4 s cycle would need 8 s, so 4.5 s add one payout.
    EXPECT_EQ(StateRules::Balance(halved), 3 * base * before + base * after)
        << "one cycle of 4 s in 4.5 s";

    // The scroll bar moves the list down to the last franchise; the menu
    // opens at the top again.
    const SDL_Rect firstRow = layout().PixelRect("FranchiseRow0", 2);
    // One picture serves as the baseline for both comparisons: the first row must differ clearly
    // after scrolling and be nearly the same once the menu is reopened.
    const Screenshot top = Shot("franchise-level.png");
    EXPECT_GT(Shot("franchise-scrolled.png").ChangedShare(top, firstRow), 0.3);
    EXPECT_LT(Shot("franchise-reopened.png").ChangedShare(top, firstRow), 0.1);
}

} // namespace
} // namespace tessivane::e2e
