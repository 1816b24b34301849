// Delivery drones in the real executable, with a seeded random: a drone
// comes within its wait's bounds, a tap opens its present, collecting pays
// exactly the present, doubled by the rewarded ad for diamonds; the golden
// drone only flies after a company reset.

#include "e2e/E2eTest.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessivane::e2e {
namespace {

using Big = std::int64_t;

constexpr int kMinWait = 5;
constexpr int kMaxWait = 8; // excluded: the last wait drawn is 7 s
// A drone flies 651 physics steps, longer than kMaxWait - kMinWait.

class DronesE2eTest : public E2eTest {
protected:
    ~DronesE2eTest() override { unsetenv("TESSIVANE_DATA_DIR"); }

    // The game's data with both kinds coming within the same short bounds,
    // used by the runs of this test.
    void ShortWaits() const {
        const std::filesystem::path data = game.File("game-data");
        std::filesystem::remove_all(data);
        std::filesystem::copy(TESSIVANE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        std::ofstream(data / "drones.json")
            << R"({"drone": {"minTime": )" << kMinWait << R"(, "maxTime": )" << kMaxWait
            << R"(, "reward": 2}, "goldenDrone": {"minTime": )" << kMinWait << R"(, "maxTime": )"
            << kMaxWait << R"(, "reward": 1}})";
        setenv("TESSIVANE_DATA_DIR", data.c_str(), 1);
    }
    // A founded company past the first-run tutorial whose office-level price
    // makes one per cent of it 1,000,000 coins.
    nlohmann::json PlayedCompany(int resetCount) {
        nlohmann::json stored = FoundAndStore([resetCount](nlohmann::json& s) {
            s["gameInfo"]["tutorialFinised"] = true;
            s["gameInfo"]["resetCount"] = resetCount;
            // A company past a reset has seen the reset tutorial through.
            s["gameInfo"]["resetTutorialMiddleFinished"] = resetCount > 0;
            s["gameInfo"]["resetTutorialFinised"] = resetCount > 0;
            s["floorInfo"]["LevelFormulaAssist"] = "100000000";
        });
        ShortWaits();
        return stored;
    }
    GameWorkspace::Result Catch(const std::string& drone, const std::string& seed) {
        return game.Play({"drone-catch"}, {{"LATE", std::to_string(kMaxWait)}, {"DRONE", drone}},
                         {"--seed", seed});
    }
    GameWorkspace::Result Early(const std::string& drone) {
        return game.Play({"drone-early"},
                         {{"EARLY", std::to_string(kMinWait - 0.1)}, {"DRONE", drone}},
                         {"--seed", "7"});
    }
};

TEST_F(DronesE2eTest, ADroneComesWithinItsWaitAndPaysItsPresentOfCoins) {
    PlayedCompany(0);
    const GameWorkspace::Result early = Early("Drone");
    EXPECT_NE(early.exitCode, 0);
    EXPECT_NE(early.err.find("no active object named 'Drone'"), std::string::npos) << early.err;
    const nlohmann::json stored = game.StoredState();

    ExpectRan(Catch("Drone", "7"));
    const nlohmann::json before = game.State("drone-before.json");
    const nlohmann::json open = game.State("drone-open.json");
    const nlohmann::json paid = game.State("drone-paid.json");
    EXPECT_EQ(open["gameInfo"]["droneCounter"], before["gameInfo"]["droneCounter"].get<int>() + 1);
    EXPECT_EQ(StateRules::Balance(open), StateRules::Balance(before)) << "paid before collecting";

    // Below office level 45 a present of coins is 9 to 20 per cent.
    const Big present = StateRules::Balance(paid) - StateRules::Balance(open);
    EXPECT_EQ(present % 1000000, 0) << present;
    EXPECT_GE(present, 9 * 1000000);
    EXPECT_LE(present, 20 * 1000000);
    EXPECT_EQ(StateRules::Big(paid["gameInfo"]["allTimeCash"]) -
                  StateRules::Big(open["gameInfo"]["allTimeCash"]),
              present);

    // The drone is on screen over the office, and its tap opens the pop-up.
    const SDL_Rect office = layout().PixelRect("OfficeView");
    EXPECT_GT(Shot("drone-flying.png").ChangedShare(Shot("drone-none.png"), office), 0.01)
        << "no drone over the office";
    EXPECT_GT(Shot("drone-present.png")
                  .ChangedShare(Shot("drone-flying.png"), layout().PixelRect("DronePopUp")),
              0.5)
        << "the present pop-up did not open";
    // It shows the present in the short notation: four digits and the unit.
    const Big millions = present / 1000000;
    ExpectLabelReads(Shot("drone-present.png"), "DroneValue",
                     std::to_string(millions) + (millions < 10 ? ".000M" : ".00M"));

    // The same seed sends the same drone with the same present.
    game.Store(stored);
    ExpectRan(Catch("Drone", "7"));
    const nlohmann::json again = game.State("drone-paid.json");
    EXPECT_EQ(StateRules::Balance(again) - StateRules::Balance(game.State("drone-open.json")),
              present);
}

TEST_F(DronesE2eTest, ACaughtDronePaysOncePerFlight) {
    PlayedCompany(0);
    const nlohmann::json stored = game.StoredState();
    EXPECT_NE(Early("Drone").exitCode, 0); // the office before any drone: drone-none.png
    game.Store(stored);
    const GameWorkspace::Result run = game.Play(
        {"drone-once"}, {{"LATE", std::to_string(kMaxWait)}, {"DRONE", "Drone"}}, {"--seed", "7"});
    EXPECT_NE(run.exitCode, 0) << "the second tap found a drone";
    EXPECT_NE(run.err.find("no active object named 'Drone'"), std::string::npos) << run.err;
    const nlohmann::json before = game.State("drone-before.json");
    const nlohmann::json paid = game.State("drone-paid-once.json");
    EXPECT_EQ(paid["gameInfo"]["droneCounter"], before["gameInfo"]["droneCounter"].get<int>() + 1);
    EXPECT_GT(StateRules::Balance(paid), StateRules::Balance(before));
    // The office shows no drone once its present is taken.
    EXPECT_LT(Shot("drone-after.png")
                  .ChangedShare(Shot("drone-none.png"), layout().PixelRect("OfficeView")),
              0.01)
        << "the caught drone flies on";
}

TEST_F(DronesE2eTest, TheGoldenDroneFliesOnlyAfterACompanyReset) {
    nlohmann::json stored = PlayedCompany(0);
    const GameWorkspace::Result none = Catch("GoldenDrone", "3");
    EXPECT_NE(none.exitCode, 0);
    EXPECT_NE(none.err.find("no active object named 'GoldenDrone'"), std::string::npos) << none.err;

    stored["gameInfo"]["resetCount"] = 1;
    stored["gameInfo"]["resetTutorialMiddleFinished"] = true;
    stored["gameInfo"]["resetTutorialFinised"] = true;
    game.Store(stored);
    ExpectRan(Catch("GoldenDrone", "3"));
    const nlohmann::json open = game.State("drone-open.json");
    const nlohmann::json paid = game.State("drone-paid.json");
    // A golden present of diamonds is 3 to 6.
    const int diamonds =
        paid["gameInfo"]["resetCurrency"].get<int>() - open["gameInfo"]["resetCurrency"].get<int>();
    EXPECT_GE(diamonds, 3);
    EXPECT_LE(diamonds, 6);
    EXPECT_EQ(open["gameInfo"]["droneCounter"], 1);
}

// The same seed sends the same golden drone with the same present; the
// rewarded ad watched to its end doubles its diamonds.
TEST_F(DronesE2eTest, TheWatchedAdDoublesTheDiamondsOfAPresent) {
    const nlohmann::json stored = PlayedCompany(1);
    ExpectRan(Catch("GoldenDrone", "3"));
    const auto diamonds = [](const nlohmann::json& state) {
        return state["gameInfo"]["resetCurrency"].get<int>();
    };
    const int present =
        diamonds(game.State("drone-paid.json")) - diamonds(game.State("drone-open.json"));
    ASSERT_GE(present, 3);

    game.Store(stored);
    ExpectRan(game.Play({"drone-ad"},
                        {{"LATE", std::to_string(kMaxWait)}, {"DRONE", "GoldenDrone"}},
                        {"--seed", "3"}));
    const nlohmann::json open = game.State("drone-open.json");
    const nlohmann::json paid = game.State("drone-paid.json");
    EXPECT_EQ(diamonds(paid) - diamonds(open), 2 * present);
    EXPECT_EQ(paid["gameInfo"]["adCounter"].get<int>(),
              open["gameInfo"]["adCounter"].get<int>() + 1);
    ExpectLabelReads(Shot("drone-present.png"), "DroneValue", std::to_string(present));
    ExpectLabelReads(Shot("drone-doubled.png"), "DroneValue", std::to_string(2 * present));
}

TEST_F(DronesE2eTest, NoDroneComesBeforeTheFirstRunTutorialEnds) {
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["tutorialFinised"] = false; });
    ShortWaits();
    const GameWorkspace::Result run = Catch("Drone", "7");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("no active object named 'Drone'"), std::string::npos) << run.err;
}

} // namespace
} // namespace tessivane::e2e
