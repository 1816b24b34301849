// Missions and franchises in the real executable: a tap mission finished by
// tapping and collected from the missions menu, the next mission a second
// later; an unlocked franchise paying its cycles and a level bought with
// tickets halving the cycle.

#include "e2e/E2eTest.hpp"

namespace tessivane::e2e {
namespace {

class GoalsE2eTest : public E2eTest {};

// A mission of `kind` in slot `slot` of a founded state: `target` to reach, paying `reward`.
void SetMission(nlohmann::json& state, int slot, int kind, const char* targetField, int target,
                int reward, const std::string& title) {
    nlohmann::json& m = state["gameInfo"]["missionList"][slot];
    m["missionType"] = kind;
    m["tierIndex"] = 1;
    m["missionIndex"] = 1;
    m["rewardIndex"] = 1;
    m[targetField] = target;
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

TEST_F(GoalsE2eTest, AFranchisePaysEachCycleAndALevelHalvesIt) {
    // Franchise 1 at level 2 (8 s cycles), with the tickets for level 3 (4 s).
    const nlohmann::json& franchise = StateRules::Franchises()["franchises"]["franchise1"];
    const std::int64_t base = std::stoll(franchise["basePayOut"].get<std::string>());
    const int price = franchise["ticketPrice"][2];
    const int before = franchise["multiplier"][2];
    const int after = franchise["multiplier"][3];
    FoundAndStore([&](nlohmann::json& s) {
        s["gameInfo"]["FranchisesUnlocked"] = 1;
        s["gameInfo"]["FranchiseOneLevel"] = 2;
        s["gameInfo"]["FranchiseOneMutiplier"] = before;
        s["gameInfo"]["playerTickets"] = price;
        s["gameInfo"]["totalCash"] = StateRules::Big(0);
    });
    ExpectRan(game.Play({"franchise"}));

    const nlohmann::json start = game.State("franchise-start.json");
    EXPECT_EQ(StateRules::Balance(start), 0);
    const nlohmann::json three = game.State("franchise-three.json");
    EXPECT_EQ(StateRules::Balance(three), 3 * base * before) << "25.5 s hold three 8 s cycles";

    const nlohmann::json level = game.State("franchise-level.json");
    EXPECT_EQ(level["gameInfo"]["FranchiseOneLevel"], 3);
    EXPECT_EQ(level["gameInfo"]["FranchiseOneMutiplier"], after);
    EXPECT_EQ(level["gameInfo"]["playerTickets"], 0);
    ExpectLabelReads(Shot("franchise-open.png"), "FranchiseTime0", "00:00:07");
    ExpectLabelReads(Shot("franchise-level.png"), "FranchiseTime0", "00:00:04");

    const nlohmann::json halved = game.State("franchise-halved.json");
    EXPECT_EQ(StateRules::Balance(halved), 3 * base * before + base * after)
        << "one cycle of 4 s in 4.5 s";

    // The scroll bar moves the list down to the last franchise; the menu
    // opens at the top again.
    const SDL_Rect firstRow = layout().PixelRect("FranchiseRow0", 2);
    const Screenshot top = Shot("franchise-level.png");
    EXPECT_GT(Shot("franchise-scrolled.png").ChangedShare(top, firstRow), 0.3);
    EXPECT_LT(Shot("franchise-reopened.png").ChangedShare(top, firstRow), 0.1);
}

} // namespace
} // namespace tessivane::e2e
