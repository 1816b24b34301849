// Milestones in the real executable: the first tap milestone reached by
// tapping sends the paper airplane across the screen and doubles the tap.

#include "e2e/E2eTest.hpp"

namespace tessivane::e2e {
namespace {

class MilestonesE2eTest : public E2eTest {};

// Three saved states carry the test: one just before the step, one at it, one a tap later. Each
// money check compares neighbouring states through StateRules, so no check depends on what a tap
// was worth when the script began.
TEST_F(MilestonesE2eTest, TheFirstTapMilestoneFliesInAndDoublesTheTap) {
    FoundPastTutorial();
    ExpectRan(game.Play({"first-milestone"}));
    const nlohmann::json before = game.State("before-milestone.json");
    const nlohmann::json at = game.State("at-milestone.json");
    const nlohmann::json after = game.State("after-milestone.json");

    EXPECT_EQ(before["gameInfo"]["ClickCounter"], 249);
    EXPECT_EQ(before["gameInfo"]["ClickMilestone"], 0);
    EXPECT_EQ(at["gameInfo"]["ClickMilestone"], 1);
    EXPECT_EQ(StateRules::Big(at["gameInfo"]["ClickMilestoneMultiplier"]), 2);
    EXPECT_EQ(StateRules::TapValue(at), 2 * StateRules::TapValue(before));
    // The tap that reaches the step is still paid at the old value. If a tap was worth 1, the
    // balance grows by 1 here and by 2 on the following tap.
    EXPECT_EQ(StateRules::Balance(at), StateRules::Balance(before) + StateRules::TapValue(before))
        << "the bonus is a multiplier: no money of its own";
    EXPECT_EQ(StateRules::Balance(after), StateRules::Balance(at) + StateRules::TapValue(at))
        << "the next tap earns the doubled value";
    EXPECT_EQ(after["gameInfo"]["ClickMilestone"], 1) << "paid once";

    // The airplane crosses the upper office while it carries the message,
    // and is gone once it has landed.
    const Screenshot quiet = Shot("before-milestone.png");
    // Read as a series: the first picture is the reference for the other two, so it must show the
    // office without the airplane.
    const Screenshot flying = Shot("airplane.png");
    const Screenshot landed = Shot("airplane-gone.png");
    const SDL_Rect plane = layout().PixelRect("PaperAirplane");
    // The band has the airplane's height but the full screen width, because a moving airplane may
    // be anywhere along its way when the picture is taken.
    const SDL_Rect band{0, plane.y, SceneLayout::kWidth, plane.h};
    EXPECT_GT(flying.ChangedShare(quiet, band), 0.3) << "no airplane on its way";
    EXPECT_LT(landed.ChangedShare(quiet, band), 0.1) << "the airplane stayed";

    // The milestones menu marks the step and counts the taps.
    const Screenshot menu = Shot("milestones.png");
    EXPECT_GT(menu.InkIn(layout().PixelRect("TapDone0")).pixels, 20) << "step 1 is not marked";
    // An evenly coloured region has no ink at all, so an unmarked step can be held to exactly 0
    // while a marked one only needs more than 20 pixels.
    EXPECT_EQ(menu.InkIn(layout().PixelRect("TapDone1")).pixels, 0) << "step 2 is marked";
    // 249 taps before the step, the 250th reaching it and one more after it make 251.
    ExpectLabelReads(menu, "ClickCounter", "251");
}

TEST_F(MilestonesE2eTest, BothLaddersDueInOneFrameArePaidInThatFrame) {
    FoundAndStore([](nlohmann::json& s) {
        // Both counters already stand on their steps in the stored game while the milestone fields
        // are left as they were, so both ladders are due together when the run begins.
        s["gameInfo"]["ClickCounter"] = 250; // the first tap step
        s["floorInfo"]["FloorLevel"] = 3;    // the first office step
    });
    ExpectRan(game.Play({"both-milestones"}));
    const nlohmann::json both = game.State("both-due.json");
    EXPECT_EQ(both["gameInfo"]["ClickMilestone"], 1);
    EXPECT_EQ(both["gameInfo"]["FloorMilestone"], 1) << "the office step waited for the airplane";
    // This multiplier is saved as text and the office one as a number. The JSON comparison is
    // strict about type, so "2" and 2 can't be swapped between the two lines.
    EXPECT_EQ(both["gameInfo"]["ClickMilestoneMultiplier"], "2");
    EXPECT_EQ(both["gameInfo"]["FloorMilestoneMultiplier"], 2);
}

TEST_F(MilestonesE2eTest, ALetterArrivesWithItsStepAndPaysWhenCollected) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["ClickCounter"] = 999;
        // Two steps count as paid already, so the run has to take only the third, the one that
        // brings the letter.
        s["gameInfo"]["ClickMilestone"] = 2;
    });
    ExpectRan(game.Play({"letter"}));
    const nlohmann::json delivered = game.State("letter-delivered.json");
    const nlohmann::json collected = game.State("letter-collected.json");
    EXPECT_EQ(delivered["gameInfo"]["ClickMilestone"], 3);
    EXPECT_EQ(delivered["gameInfo"]["LetterMilestone"], 1);
    EXPECT_EQ(delivered["gameInfo"]["LetterReward"], true);
    // The index still names the waiting letter here. It moves to 1 only in the collected state,
    // together with LetterReward going back to false.
    EXPECT_EQ(delivered["gameInfo"]["whichLetterReward"], 0);

    // The first letter pays 5 diamonds, counted into the diamonds of all time.
    EXPECT_EQ(collected["gameInfo"]["resetCurrency"],
              delivered["gameInfo"]["resetCurrency"].get<int>() + 5);
    EXPECT_EQ(StateRules::Big(collected["gameInfo"]["allTimeResetCurrency"]),
              StateRules::Big(delivered["gameInfo"]["allTimeResetCurrency"]) + 5);
    EXPECT_EQ(collected["gameInfo"]["whichLetterReward"], 1);
    EXPECT_EQ(collected["gameInfo"]["LetterReward"], false);

    const Screenshot open = Shot("letter.png");
    const Screenshot closed = Shot("letter-collected.png");
    const SDL_Rect collect = layout().PixelRect("LetterCollectButton1");
    // The open letter is compared with the closed one over the collect button alone. The share
    // stays near 0 if the panel looked the same in both pictures, whichever of the two steps
    // failed.
    EXPECT_GT(open.ChangedShare(closed, collect), 0.5)
        << "the letter panel did not open, or did not close when collected";
    EXPECT_GT(open.InkIn(layout().PixelRect("RewardObject1", 1)).pixels, 20)
        << "the letter shows no prize";
}

} // namespace
} // namespace tessivane::e2e
