// Texts the text display writes on request, in the real executable: the
// tracker of what the player did, opened from the statistics.

#include "e2e/E2eTest.hpp"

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

} // namespace
} // namespace tessivane::e2e
