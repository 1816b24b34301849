// The balance simulator on the real executable: its run and a headless
// play of the inputs it wrote end in the same state, the same seed gives
// the same run, the greedy bot reaches a company reset, time away is spent
// away and paid on return, the report's figures follow from the CSV (read
// and computed here on their own), policies run side by side, a run can
// start from a stored record, and bad options are refused before anything
// is written.

#include "e2e/E2eTest.hpp"

#include <fstream>
#include <map>
#include <optional>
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
    // The CSV's rows by column name.
    static std::vector<std::map<std::string, std::string>> Rows(const std::string& text) {
        const auto table = Csv(text);
        std::vector<std::map<std::string, std::string>> rows;
        for (std::size_t i = 1; i < table.size(); ++i) {
            std::map<std::string, std::string> row;
            for (std::size_t column = 0; column < table[0].size(); ++column) {
                row[table[0][column]] = column < table[i].size() ? table[i][column] : "";
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The figures table of a report: name -> value, from its "| name | value |" lines.
    static std::map<std::string, std::string> Figures(const std::string& markdown) {
        std::map<std::string, std::string> figures;
        std::istringstream lines(markdown);
        std::string text;
        while (std::getline(lines, text)) {
            const auto middle = text.find(" | ");
            if (text.rfind("| ", 0) != 0 || text.size() < 4 ||
                text.substr(text.size() - 2) != " |" || middle == std::string::npos ||
                text.find(" | ", middle + 3) != std::string::npos) {
                continue;
            }
            figures[text.substr(2, middle - 2)] =
                text.substr(middle + 3, text.size() - 2 - (middle + 3));
        }
        return figures;
    }
    // The first length in a text ("1 h 02 min 05 s", "3 min 00 s", "14 s").
    static std::optional<double> Seconds(std::string text) {
        for (char& c : text) {
            c = (c == '(' || c == ')' || c == ',' || c == ';') ? ' ' : c;
        }
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        const std::map<std::string, double> units = {{"h", 3600}, {"min", 60}, {"s", 1}};
        double seconds = 0;
        bool found = false;
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            const bool digits = tokens[i].find_first_not_of("0123456789") == std::string::npos;
            const auto unit = units.find(tokens[i + 1]);
            if (digits && unit != units.end()) {
                seconds += std::stod(tokens[i]) * unit->second;
                found = true;
                if (unit->first == "s") {
                    return seconds;
                }
                ++i;
            } else if (found) {
                break;
            }
        }
        return std::nullopt;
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
    for (const char* file : {"run.csv", "report.md", "inputs.txt", "state.json", "income.png",
                             "earnings.png", "balance.png", "level.png"}) {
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
    EXPECT_EQ(run.out.find("| first reset | not reached |"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("| first production level | "), std::string::npos) << run.out;

    const auto table = Csv(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(table.size(), 20U);
    const std::size_t columns = table[0].size();
    double last = -1;
    for (std::size_t i = 1; i < table.size(); ++i) {
        ASSERT_EQ(table[i].size(), columns) << "row " << i;
        const double time = std::stod(table[i][0]);
        EXPECT_GE(time, last) << "row " << i;
        last = time;
    }
    const auto rows = Rows(GameWorkspace::ReadFile(game.File("run/run.csv")));
    for (const auto& row : rows) {
        for (const char* amount : {"money", "earned", "from_taps", "from_collecting"}) {
            EXPECT_EQ(row.at(amount).find_first_not_of("0123456789"), std::string::npos)
                << amount << " is a whole number: " << row.at(amount);
        }
    }
    EXPECT_NEAR(last, 900, 1);
    const auto& end = rows.back();
    EXPECT_GE(std::stoi(end.at("resets")), 1);
    EXPECT_GE(std::stoi(end.at("diamonds")), 1) << "a reset pays diamonds";
    EXPECT_GT(std::stoi(end.at("office_level")), 1);
    const nlohmann::json state = game.State("run/state.json");
    EXPECT_EQ(std::to_string(state["gameInfo"]["resetCount"].get<int>()), end.at("resets"));
    EXPECT_EQ(state["gameInfo"]["totalCash"].get<std::string>(), end.at("money"));
    EXPECT_EQ(state["gameInfo"]["allTimeCash"].get<std::string>(), end.at("earned"));

    for (const char* plot : {"income.png", "earnings.png", "balance.png", "level.png"}) {
        EXPECT_TRUE(IsPng(GameWorkspace::ReadFile(game.File("run/" + std::string(plot))))) << plot;
    }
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
    const auto rows = Rows(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(rows.size(), 0U);
    EXPECT_EQ(rows[0].at("money"), "987654") << "the first row is the stored company";
    EXPECT_EQ(game.State("run/state.json")["floorInfo"]["CompanyName"],
              game.StoredState()["floorInfo"]["CompanyName"]);
}

// --- the report -------------------------------------------------------------------

TEST_F(SimE2eTest, TheReportsFiguresFollowFromTheRowsOfTheCsv) {
    // Two sessions and a night away: resets, a floor built while away,
    // waits, taps and collecting.
    ExpectRan(Sim("run", {"--hours", "8.5", "--sessions", "15m on, 8h off", "--no-progress"}));
    const std::string markdown = GameWorkspace::ReadFile(game.File("run/report.md"));
    const auto figures = Figures(markdown);
    const auto rows = Rows(GameWorkspace::ReadFile(game.File("run/run.csv")));
    ASSERT_GT(rows.size(), 100U);
    auto number = [](const std::map<std::string, std::string>& row, const char* column) {
        return std::stod(row.at(column));
    };
    auto time = [&](const std::map<std::string, std::string>& row) {
        return number(row, "time_s");
    };
    auto expectMoment = [&](const char* figure, std::optional<double> expected) {
        ASSERT_TRUE(figures.count(figure)) << figure << "\n" << markdown;
        if (!expected) {
            EXPECT_EQ(figures.at(figure), "not reached") << figure;
            return;
        }
        const std::optional<double> reported = Seconds(figures.at(figure));
        ASSERT_TRUE(reported) << figure << ": " << figures.at(figure);
        EXPECT_NEAR(*reported, *expected, 0.51) << figure;
    };

    // The moments: the first row that shows each.
    std::optional<double> production;
    std::optional<double> floor;
    std::optional<double> franchise;
    std::vector<double> resets;
    double played = 0;
    double away = 0;
    std::optional<double> waitSince;
    double longestRun = 0;
    double longestWait = 0;
    std::size_t waitRow = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!production && number(row, "production_level") >= 1) {
            production = time(row);
        }
        if (i == 0) {
            continue;
        }
        const auto& before = rows[i - 1];
        const double span = time(row) - time(before);
        (row.at("playing") == "1" ? played : away) += span;
        if (!floor && number(row, "floors") > number(rows[0], "floors")) {
            floor = time(row);
        }
        if (!franchise && number(row, "franchises") > number(rows[0], "franchises")) {
            franchise = time(row);
        }
        for (int r = std::stoi(before.at("resets")); r < std::stoi(row.at("resets")); ++r) {
            resets.push_back(time(row));
        }
        // Stretches of rows at the game whose balance is below the cheapest
        // price, from the first production level on: a wait runs at least
        // from the first such row to the last.
        const bool nothing = number(row, "production_level") >= 1 && row.at("playing") == "1" &&
                             !row.at("cheapest").empty() &&
                             number(row, "money") < number(row, "cheapest");
        if (nothing && !waitSince) {
            waitSince = time(row);
        }
        if (nothing) {
            longestRun = std::max(longestRun, time(row) - *waitSince);
        } else {
            waitSince.reset();
        }
        if (number(row, "wait_s") > longestWait) {
            longestWait = number(row, "wait_s");
            waitRow = i;
        }
        // Each source's earnings add up to what the game counted.
        EXPECT_NEAR(number(row, "from_production") + number(row, "from_taps") +
                        number(row, "from_collecting"),
                    number(row, "earned") - number(rows[0], "earned"), 0.5)
            << "row " << i;
        EXPECT_GE(number(row, "earned"), number(before, "earned")) << "row " << i;
        if (span > 0) {
            const double income = (number(row, "earned") - number(before, "earned")) / span;
            EXPECT_NEAR(number(row, "income_per_s"), income, 1e-5 * income + 1e-3) << "row " << i;
        }
    }
    expectMoment("first production level", production);
    expectMoment("first new floor", floor);
    expectMoment("first franchise", franchise);
    ASSERT_FALSE(resets.empty());
    expectMoment("first reset", resets.front());
    EXPECT_EQ(figures.at("resets").substr(0, figures.at("resets").find(';')),
              std::to_string(resets.size()));
    // Each reset in the table at its row's moment.
    for (std::size_t r = 0; r < resets.size(); ++r) {
        const std::string prefix = "| " + std::to_string(r + 1) + " | ";
        const auto at = markdown.find(prefix);
        ASSERT_NE(at, std::string::npos) << "reset " << r + 1;
        const std::optional<double> reported = Seconds(markdown.substr(at + prefix.size()));
        ASSERT_TRUE(reported);
        EXPECT_NEAR(*reported, resets[r], 0.51) << "reset " << r + 1;
    }
    // The longest wait: the longest a row ends, starting where it says, with
    // nothing affordable at every row within it, and no shorter than any
    // stretch of such rows.
    const std::string waitFigure = figures.at("longest wait with nothing affordable");
    const std::optional<double> wait = Seconds(waitFigure);
    ASSERT_TRUE(wait) << waitFigure;
    EXPECT_NEAR(*wait, longestWait, 0.51);
    const std::optional<double> from = Seconds(waitFigure.substr(waitFigure.find("(from ")));
    ASSERT_TRUE(from) << waitFigure;
    const double waitEnd = time(rows[waitRow]);
    EXPECT_NEAR(*from, waitEnd - longestWait, 0.51);
    for (const auto& row : rows) {
        if (time(row) > waitEnd - longestWait + 0.01 && time(row) < waitEnd - 0.01) {
            EXPECT_EQ(row.at("playing"), "1") << "a wait at " << time(row);
            EXPECT_LT(number(row, "money"), number(row, "cheapest")) << "a wait at " << time(row);
        }
    }
    EXPECT_GE(longestWait + 0.01, longestRun);
    EXPECT_GT(longestWait, 0);

    // The time at the game and away as the plan has it: 15 min, 8 h, 15 min.
    EXPECT_NEAR(played, 30 * 60, 1);
    EXPECT_NEAR(away, 8 * 3600, 1);
    expectMoment("played", played);
    expectMoment("away", away);

    // Diamonds: a reset pays 15, so at least that many came in.
    const double hours = time(rows.back()) / 3600;
    const double diamonds = number(rows.back(), "diamonds_earned");
    EXPECT_GE(diamonds, 15.0 * static_cast<double>(resets.size()));
    char perHour[32];
    std::snprintf(perHour, sizeof perHour, "%.2f", diamonds / hours);
    EXPECT_EQ(figures.at("diamonds per hour").substr(0, figures.at("diamonds per hour").find(' ')),
              perHour);

    // Taps: all of them, and those of the first company run.
    const std::string taps = figures.at("taps");
    EXPECT_EQ(taps.substr(0, taps.find(' ')), rows.back().at("taps"));
    std::string tapsAtFirstReset;
    for (const auto& row : rows) {
        if (std::stoi(row.at("resets")) > 0) {
            tapsAtFirstReset = row.at("taps");
            break;
        }
    }
    EXPECT_NE(taps.find("; " + tapsAtFirstReset + " in the first company run"), std::string::npos)
        << taps;
    EXPECT_GT(std::stoll(rows.back().at("taps")), 0);

    // The end, as the game state stands.
    const nlohmann::json state = game.State("run/state.json");
    EXPECT_NE(figures.at("at the end")
                  .find("money " + rows.back().at("money") + ", office level " +
                        std::to_string(state["floorInfo"]["FloorLevel"].get<int>())),
              std::string::npos)
        << figures.at("at the end");
    EXPECT_NE(markdown.find("## Findings"), std::string::npos);

    // What was collected, by control, adds up to the collected column.
    const auto section = markdown.find("## Collected, by control");
    ASSERT_NE(section, std::string::npos) << markdown;
    std::istringstream lines(markdown.substr(section));
    long double collected = 0;
    int controls = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::string control;
        std::string money;
        std::string bar;
        if (cells >> bar >> control >> bar >> money && bar == "|" &&
            money.find_first_not_of("0123456789") == std::string::npos) {
            collected += std::stold(money);
            ++controls;
        }
    }
    EXPECT_GT(controls, 0);
    const long double column = std::stold(rows.back().at("from_collecting"));
    EXPECT_NEAR(static_cast<double>(collected), static_cast<double>(column),
                1e-9 * static_cast<double>(column) + 0.5);
}

TEST_F(SimE2eTest, PoliciesRunSideBySideEachIntoItsOwnFolder) {
    const GameWorkspace::Result run =
        Sim("cmp", {"--hours", "0.05", "--compare", "cheapest,taps-only", "--no-progress"});
    ExpectRan(run);
    const std::string table = GameWorkspace::ReadFile(game.File("cmp/report.md"));
    EXPECT_NE(table.find("| figure | cheapest | taps-only |"), std::string::npos) << table;
    EXPECT_NE(run.out.find("| figure | cheapest | taps-only |"), std::string::npos) << run.out;
    // Each column is the run in its folder: its taps as its own report has them.
    std::string row = table.substr(table.find("| taps | "));
    row = row.substr(0, row.find('\n'));
    for (const char* policy : {"cheapest", "taps-only"}) {
        const auto own = Figures(
            GameWorkspace::ReadFile(game.File("cmp/" + std::string(policy) + "/report.md")));
        EXPECT_NE(row.find("| " + own.at("taps") + " |"), std::string::npos)
            << policy << ": " << row;
        EXPECT_TRUE(std::filesystem::exists(game.File("cmp/" + std::string(policy) + "/run.csv")));
    }
    // Taps only buys nothing after the tutorial's purchase; cheapest does.
    auto levels = [&](const char* policy) {
        const nlohmann::json floor =
            game.State("cmp/" + std::string(policy) + "/state.json")["floorInfo"];
        int sum = 0;
        for (const char* level : {"ManualProductionLevel", "AutoProductionLevel", "MarketingLevel",
                                  "OfflineIncomeLevel", "FloorLevel"}) {
            sum += floor[level].get<int>();
        }
        return sum;
    };
    EXPECT_LT(levels("taps-only"), levels("cheapest"));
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
        {{"--compare", "cheapest,rich"}, "--compare takes policies"},
        {{"--compare", "cheapest,cheapest"}, "--compare names cheapest twice"},
        {{"--compare", "cheapest", "--policy", "taps-only"}, "either --policy or --compare"},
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
