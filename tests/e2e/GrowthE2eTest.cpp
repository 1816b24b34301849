// Office growth in the real executable: office levels start a floor's
// construction with its pop-up and countdown; the office page chooses the
// floor and the colour scheme, which show on screen and survive a restart;
// locked entries show a question mark and cannot be chosen.

#include "e2e/E2eTest.hpp"

#include <fstream>

namespace tessivane::e2e {
namespace {

// A colour of data/colors.json as screenshot bytes.
Screenshot::Colour SchemeColour(std::size_t scheme, const char* field) {
    std::ifstream in(std::string(TESSIVANE_DATA_DIR) + "/colors.json");
    const std::string hex = nlohmann::json::parse(in)["schemes"][scheme][field];
    const auto channel = [&hex](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5), 255};
}

class GrowthE2eTest : public E2eTest {
protected:
    // A founded company rich enough for the office levels it needs.
    void FoundRich(const std::function<void(nlohmann::json&)>& more = {}) {
        FoundAndStore([&more](nlohmann::json& s) {
            s["gameInfo"]["totalCash"] = "100000000";
            if (more) {
                more(s);
            }
        });
    }
};

TEST_F(GrowthE2eTest, OfficeLevelFiveStartsTheFirstFloorsConstruction) {
    FoundRich();
    ExpectRan(game.Play({"growth-build"}));
    const nlohmann::json four = game.State("level-four.json");
    EXPECT_EQ(four["floorInfo"]["FloorLevel"], 4);
    EXPECT_EQ(four["gameInfo"]["whichFloorBuilding"], 0) << "level 4 starts nothing";
    const nlohmann::json five = game.State("level-five.json");
    EXPECT_EQ(five["floorInfo"]["FloorLevel"], 5);
    EXPECT_EQ(five["gameInfo"]["whichFloorBuilding"], 1);

    // The pop-up counts down from half an hour; its bar is full.
    const Screenshot building = Shot("building.png");
    ExpectLabelReads(building, "FloorCountdownText", "00:29:59");
    const SDL_Rect bar = layout().PixelRect("FloorBuildBar", 3);
    EXPECT_GT(building.ShareOf(bar, layout().ImageColour("FloorBuildBar")), 0.9);

    // Three seconds on the countdown has moved; the early claim changed nothing.
    const Screenshot later = Shot("building-later.png");
    EXPECT_GT(later.ChangedShare(building, layout().PixelRect("FloorCountdownText")), 0.01);
    ExpectLabelReads(later, "FloorCountdownText", "00:29:56");
    const nlohmann::json after = game.State("building.json");
    EXPECT_EQ(after["gameInfo"]["whichFloorBuilding"], 1);
    EXPECT_EQ(after["gameInfo"]["isFloorOpen"][1], false);
    EXPECT_EQ(after["gameInfo"]["playerFloorChoice"], 0);
}

TEST_F(GrowthE2eTest, AFloorBuiltWhileAwayIsClaimedChosenAndKept) {
    FoundRich([](nlohmann::json& s) { s["gameInfo"]["isColorOpen"][3] = true; });
    ExpectRan(game.Play({"growth-build"}));
    const Screenshot building = Shot("building.png");
    ExpectRan(game.Play({"growth-claim"}));

    // Back after the end: the ad is gone, the claim is usable.
    const Screenshot built = Shot("built.png");
    EXPECT_GT(built.ChangedShare(building, layout().PixelRect("FasterFloorAdButton", 4)), 0.5);
    ExpectLabelReads(built, "FloorCountdownText", "00:00:00");
    const nlohmann::json claimed = game.State("claimed.json");
    EXPECT_EQ(claimed["gameInfo"]["isFloorOpen"][1], true);
    EXPECT_EQ(claimed["gameInfo"]["whichFloorBuilding"], 0);
    EXPECT_EQ(claimed["gameInfo"]["playerFloorChoice"], 1);
    EXPECT_EQ(claimed["gameInfo"]["playerColorChoice"], 3);

    // The office shows the new floor in the chosen scheme.
    const Screenshot shot = Shot("claimed.png");
    // The middle of the floor picture: the picture alone, whatever the scheme.
    const SDL_Rect floor = layout().PixelRect("OfficeFloor", 120);
    EXPECT_GT(shot.ChangedShare(Shot("before-claim.png"), floor), 0.2) << "the new floor";
    const Screenshot::Colour background = SchemeColour(3, "background");
    EXPECT_GT(shot.ShareOf(layout().PixelRect("MenuButtons", 2), background), 0.2);

    // Quitting saved it: a restart finds both.
    ExpectRan(game.Play({"restart"}));
    const nlohmann::json restarted = game.State("restarted.json");
    EXPECT_EQ(restarted["gameInfo"]["playerFloorChoice"], 1);
    EXPECT_EQ(restarted["gameInfo"]["playerColorChoice"], 3);
    EXPECT_EQ(restarted["gameInfo"]["isFloorOpen"][1], true);
    const Screenshot again = Shot("restarted.png");
    EXPECT_LT(again.ChangedShare(shot, floor), 0.05);
    EXPECT_GT(again.ShareOf(layout().PixelRect("MenuButtons", 2), background), 0.2);
}

TEST_F(GrowthE2eTest, ChosenFloorAndColourShowAndSurviveARestart) {
    // Floor 1 built and colour 3 won earlier.
    FoundRich([](nlohmann::json& s) {
        s["gameInfo"]["isFloorOpen"][1] = true;
        s["gameInfo"]["isColorOpen"][3] = true;
    });
    ExpectRan(game.Play({"growth-choose"}));
    const nlohmann::json chosen = game.State("chosen.json");
    EXPECT_EQ(chosen["gameInfo"]["playerFloorChoice"], 1);
    EXPECT_EQ(chosen["gameInfo"]["playerColorChoice"], 3);

    const Screenshot before = Shot("before-choice.png");
    const Screenshot shot = Shot("chosen.png");
    const SDL_Rect floor = layout().PixelRect("OfficeFloor", 40);
    EXPECT_GT(shot.ChangedShare(before, floor), 0.2) << "the office shows another floor";
    // The scheme paints the screen background and the bottom bar.
    const Screenshot::Colour background = SchemeColour(3, "background");
    EXPECT_GT(shot.ShareOf(layout().PixelRect("MenuButtons", 2), background), 0.2);
    EXPECT_LT(before.ShareOf(layout().PixelRect("MenuButtons", 2), background), 0.01);
    EXPECT_GT(
        shot.ShareOf(layout().PixelRect("ProductionBarBack", 4), SchemeColour(3, "barBackground")),
        0.5);

    ExpectRan(game.Play({"restart"}));
    const nlohmann::json restarted = game.State("restarted.json");
    EXPECT_EQ(restarted["gameInfo"]["playerFloorChoice"], 1);
    EXPECT_EQ(restarted["gameInfo"]["playerColorChoice"], 3);
    const Screenshot again = Shot("restarted.png");
    EXPECT_LT(again.ChangedShare(shot, floor), 0.05) << "the same floor after the restart";
    EXPECT_GT(again.ShareOf(layout().PixelRect("MenuButtons", 2), background), 0.2);
}

TEST_F(GrowthE2eTest, LockedEntriesShowAQuestionMarkAndCannotBeChosen) {
    FoundPastTutorial();
    ExpectRan(game.Play({"growth-locked"}));
    // Tapping a locked colour shows how it unlocks.
    const Screenshot hint = Shot("locked-hint.png");
    layout().OpenMenu("OfficePageTab");
    EXPECT_GT(hint.InkIn(layout().PixelRect("ColorHint5", 1)).pixels, 100);
    EXPECT_GT(
        hint.ShareOf(layout().PixelRect("ColorLocked5", 6), layout().ImageColour("ColorLocked5")),
        0.5);
    // The second floor is covered by its question mark.
    const Screenshot floor = Shot("locked-floor.png");
    EXPECT_GT(
        floor.ShareOf(layout().PixelRect("FloorLocked0", 20), layout().ImageColour("FloorLocked1")),
        0.5);
    const nlohmann::json locked = game.State("locked.json");
    EXPECT_EQ(locked["gameInfo"]["playerColorChoice"], 0);

    for (const char* control : {"ColorButton5", "FloorChooseButton1"}) {
        const GameWorkspace::Result run =
            game.PlayText("click OfficeTabButton\nwait 0.5\nclick " + std::string(control) + "\n");
        EXPECT_NE(run.exitCode, 0) << control;
        EXPECT_NE(run.err.find("no active object named '" + std::string(control) + "'"),
                  std::string::npos)
            << run.err;
    }
}

} // namespace
} // namespace tessivane::e2e
