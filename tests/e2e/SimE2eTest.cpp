// The balance simulator on the real executable: its run and a headless
// play of the inputs it wrote end in the same state, the same seed gives
// the same run, the greedy bot reaches a company reset, time away is spent
// away and paid on return, a run can start from a stored record, and bad
// options are refused before anything is written.

#include "e2e/E2eTest.hpp"

#include <fstream>
#include <sstream>

namespace tessivane::e2e {
namespace {

class SimE2eTest : public E2eTest {
protected:
    // `tessivane sim` with `args`, into the workspace folder `out`.
    GameWorkspace::Result Sim(const std::string& out, std::vector<std::string> args) const {
        args.insert(args.begin(), {"sim", "--out", out});
        return game.Tessivane(args);
    }
    static std::vector<std::vector<std::string>> Csv(const std::string& text) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            std::string cell;
            while (std::getline(fields, cell, ',')) {
                cells.push_back(cell);
            }
            rows.push_back(cells);
        }
        return rows;
    }
    // The time stamps, which follow the clock a run starts at: a simulated
    // run starts at a fixed moment, a play run at the real time.
    static nlohmann::json WithoutTimeStamps(nlohmann::json state) {
        state.erase("lastLogin");
        state["gameInfo"].erase("firstLogin");
        state["gameInfo"].erase("lastResetTime");
        return state;
    }
    static bool IsPng(const std::string& bytes) {
        return bytes.size() > 1000 && bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
    }
};

// --- the simulator plays the game itself ------------------------------------------

TEST_F(SimE2eTest, APlayRunOfTheSimulatorsInputsEndsInTheSameState) {
    // Thirteen minutes: founding, the first-run tutorial, purchases, drones
    // and a company reset with its tutorial.
    ExpectRan(Sim("first", {"--hours", "0.22", "--seed", "7"}));
    const nlohmann::json simulated = game.State("first/state.json");
    ASSERT_GE(simulated["gameInfo"]["resetCount"].get<int>(), 1) << "the run reached no reset";

    const std::string inputs = GameWorkspace::ReadFile(game.File("first/inputs.txt"));
    {
        std::ofstream out(game.File("replay.txt"));
        out << inputs << "state replayed.json\n";
    }
    ExpectRan(game.Tessivane(
        {"play", "--headless", "--seed", "7", "--script", game.File("replay.txt").string()}));
    EXPECT_EQ(WithoutTimeStamps(game.State("replayed.json")), WithoutTimeStamps(simulated));

    // The same seed: the same run, input for input (a shorter run's inputs
    // begin the longer one's, all but its last line, a run of frames or
    // taps that the end cut short).
    ExpectRan(Sim("second", {"--hours", "0.05", "--seed", "7"}));
    std::string shorter = GameWorkspace::ReadFile(game.File("second/inputs.txt"));
    shorter.erase(shorter.rfind('\n', shorter.size() - 2) + 1);
    ASSERT_GT(shorter.size(), 1000U);
    EXPECT_EQ(inputs.substr(0, shorter.size()), shorter);
}

TEST_F(SimE2eTest, TheSameSeedGivesTheSameRunFileForFile) {
    const std::vector<std::string> args = {"--hours", "0.05", "--no-progress", "--seed"};
    const auto run = [&](const std::string& out, const std::string& seed) {
        std::vector<std::string> seeded = args;
        seeded.push_back(seed);
        const GameWorkspace::Result result = Sim(out, seeded);
        ExpectRan(result);
        return result.out.substr(0, result.out.find("written to"));
    };
    const std::string first = run("first", "3");
    EXPECT_EQ(run("again", "3"), first) << "the summary";
    EXPECT_NE(first.find("seed 3"), std::string::npos) << first;
    run("other", "4");
    for (const char* file : {"run.csv", "inputs.txt", "state.json", "money.png", "level.png"}) {
        const std::string bytes = GameWorkspace::ReadFile(game.File("first/" + std::string(file)));
        EXPECT_EQ(GameWorkspace::ReadFile(game.File("again/" + std::string(file))), bytes) << file;
    }
    EXPECT_NE(GameWorkspace::ReadFile(game.File("other/inputs.txt")),
              GameWorkspace::ReadFile(game.File("first/inputs.txt")))
        << "another seed played the same";
}

TEST_F(SimE2eTest, GreedyIncomeReachesTheFirstResetAndRecordsTheRun) {
    const GameWorkspace::Result run = Sim("run", {"--hours", "0.25", "--policy", "greedy-income"});
    ExpectRan(run);
    EXPECT_NE(run.out.find("stepped at 5 frames a second"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("first reset:       not reached"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("first production:  "), std::string::npos) << run.out;

    const auto rows = Csv(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(rows.size(), 20U);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"time_s", "money", "income_per_s", "office_level",
                                                 "resets", "diamonds", "missions", "milestones"}));
    double last = -1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 8U) << "row " << i;
        const double time = std::stod(rows[i][0]);
        EXPECT_GT(time, last) << "row " << i;
        last = time;
        EXPECT_EQ(rows[i][1].find_first_not_of("0123456789"), std::string::npos)
            << "money is a whole number: " << rows[i][1];
    }
    EXPECT_NEAR(last, 900, 1);
    const std::vector<std::string>& end = rows.back();
    EXPECT_GE(std::stoi(end[4]), 1) << "resets";
    EXPECT_GE(std::stoi(end[5]), 1) << "a reset pays diamonds";
    EXPECT_GT(std::stoi(end[3]), 1) << "office level";
    const nlohmann::json state = game.State("run/state.json");
    EXPECT_EQ(std::to_string(state["gameInfo"]["resetCount"].get<int>()), end[4]);
    EXPECT_EQ(state["gameInfo"]["totalCash"].get<std::string>(), end[1]);

    EXPECT_TRUE(IsPng(GameWorkspace::ReadFile(game.File("run/money.png"))));
    EXPECT_TRUE(IsPng(GameWorkspace::ReadFile(game.File("run/level.png"))));
    // The game folder of the run is a data folder the game can go on with.
    const GameWorkspace::Result show =
        game.Tessivane({"--data-dir", game.File("run/game").string(), "save", "show"});
    ExpectRan(show);
    EXPECT_NE(show.out.find("\"resetCount\""), std::string::npos);
}

TEST_F(SimE2eTest, TimeAwayIsSpentAwayAndItsOfferWatchedForOnReturn) {
    ExpectRan(Sim("run", {"--hours", "1.2", "--sessions", "3m on, 1h off", "--watch-ads"}));
    const std::string inputs = GameWorkspace::ReadFile(game.File("run/inputs.txt"));
    // The hour away starts at the first frame after the three minutes.
    const auto away = inputs.find("\naway 3");
    ASSERT_NE(away, std::string::npos);
    const std::string length = inputs.substr(away + 6, inputs.find('\n', away + 1) - away - 6);
    EXPECT_NEAR(std::stod(length), 3600, 0.5) << length;
    // Back, the welcome-back offer is tripled by an ad watched to its end.
    const auto tripled = inputs.find("\nclick OfflineAdButton\n", away);
    const auto closed = inputs.find("\nclick AdCloseButton\n", tripled);
    const auto collected = inputs.find("\nclick OfflineCollectButton\n", closed);
    EXPECT_NE(tripled, std::string::npos) << "no ad for the welcome-back offer";
    EXPECT_NE(closed, std::string::npos) << "the ad was not closed";
    EXPECT_NE(collected, std::string::npos) << "the offer was not collected";
    const auto rows = Csv(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(rows.size(), 2U);
    EXPECT_NEAR(std::stod(rows.back()[0]), 1.2 * 3600, 1);
    EXPECT_GT(game.State("run/state.json")["gameInfo"]["adCounter"].get<int>(), 0);
}

TEST_F(SimE2eTest, ARunCanStartFromAStoredRecord) {
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["totalCash"] = StateRules::Big(987654); });
    ExpectRan(game.Tessivane({"save", "export", "start.txt"}));
    ExpectRan(Sim("run", {"--from", "start.txt", "--hours", "0.01", "--policy", "taps-only"}));
    const auto rows = Csv(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(rows.size(), 1U);
    EXPECT_EQ(rows[1][1], "987654") << "the first sample is the stored company";
    EXPECT_EQ(game.State("run/state.json")["floorInfo"]["CompanyName"],
              game.StoredState()["floorInfo"]["CompanyName"]);
}

// --- bad options ------------------------------------------------------------------------

TEST_F(SimE2eTest, BadOptionsAreRefusedWithAClearErrorAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--hours", "0"}, "--hours takes a number of hours above 0"},
        {{"--hours", "soon"}, "--hours takes a number of hours above 0"},
        {{"--policy", "rich"}, "--policy takes cheapest, greedy-income or taps-only, not rich"},
        {{"--tap-rate", "-1"}, "--tap-rate takes taps a second from 0 to 60"},
        {{"--tap-rate", "5.5"}, "--tap-rate 5.5 is more than one tap a frame at --fps 5"},
        {{"--fps", "0"}, "--fps takes a whole number of frames a second from 1 to 60"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--sessions", "8h off"}, "--sessions needs at least one stretch \"on\""},
        {{"--sessions", "10 minutes on"}, "--sessions takes stretches like"},
        {{"--from", "missing.txt"}, "--from missing.txt: no such file"},
        {{"--hours"}, "--hours needs a value"},
        {{"--fast"}, "sim: unknown option --fast"},
    };
    for (const Case& c : cases) {
        const GameWorkspace::Result run = Sim("out", c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.front();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args.front() << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(game.File("out"))) << c.args.front();
    }
    // A text that is not a record is refused, and the folder is left unplayed.
    {
        std::ofstream out(game.File("junk.txt"));
        out << "not a record\n";
    }
    const GameWorkspace::Result junk = Sim("out", {"--from", "junk.txt"});
    EXPECT_EQ(junk.exitCode, 2);
    EXPECT_NE(junk.err.find("cannot start from junk.txt"), std::string::npos) << junk.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("out/run.csv")));
    // A folder that holds a run is not played over.
    std::filesystem::remove_all(game.File("out"));
    std::filesystem::create_directories(game.File("out/game"));
    const GameWorkspace::Result again = Sim("out", {"--hours", "0.01"});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.err.find("already holds a simulated game"), std::string::npos) << again.err;
}

} // namespace
} // namespace tessivane::e2e
