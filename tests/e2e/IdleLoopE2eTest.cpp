// The idle loop on the real executable: a quit keeps the progress (the end
// of a script, SIGTERM, and a SIGKILL that never leaves an unreadable
// store), time away pays its capped offline income through the welcome-back
// window, and a run that met its targets resets into the next one with the
// reset tutorial's two halves.

#include "e2e/E2eTest.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <thread>

namespace tessivane::e2e {
namespace {

using std::chrono::milliseconds;

class IdleLoopE2eTest : public E2eTest {
protected:
    // A founded company that sells 1000 a sale every 5 s, offline level 1
    // (an hour at most) and 5 % while away.
    nlohmann::json FoundSelling() {
        return FoundAndStore([](nlohmann::json& s) {
            s["floorInfo"]["AutoProductionLevel"] = 1;
            s["floorInfo"]["AutoProduction"] = StateRules::Big(1000);
            s["floorInfo"]["OfflineIncomeLevel"] = 1;
            s["floorInfo"]["OfflineIncomeMultiplier"] = StateRules::Big(5);
        });
    }
    // A founded company whose run met its three targets, with meta-progress.
    nlohmann::json FoundReadyToReset() {
        return FoundAndStore([](nlohmann::json& s) {
            nlohmann::json& f = s["floorInfo"];
            nlohmann::json& g = s["gameInfo"];
            f["FloorLevel"] = 9;
            f["LevelFormulaAssist"] = StateRules::Big(4242);
            f["SalesCounter"] = 300;
            f["ProfitCounter"] = StateRules::Big(15000);
            f["ManualProductionCounter"] = 3;
            f["AutoProductionLevel"] = 0; // no sales while the tutorial talks
            g["totalCash"] = StateRules::Big(88000);
            g["thisResetCash"] = StateRules::Big(120000);
            g["allTimeCash"] = StateRules::Big(130000);
            g["resetCurrency"] = 4;
            g["ClickCounter"] = 777;
            g["playerTickets"] = 6;
            g["isFloorOpen"] = {true, true, false, false, false, false};
        });
    }
    // `time` in the stored stamp form ("12/22/2026 10:28:30 PM", local time).
    static std::string Stamp(std::time_t time) {
        std::tm t{};
        localtime_r(&time, &t);
        char clock[16];
        std::strftime(clock, sizeof clock, ":%M:%S %p", &t);
        const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        return std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" +
               std::to_string(t.tm_year + 1900) + " " + std::to_string(hour) + clock;
    }
    static std::time_t FromStamp(const std::string& stamp) {
        std::tm t{};
        EXPECT_NE(strptime(stamp.c_str(), "%m/%d/%Y %I:%M:%S %p", &t), nullptr) << stamp;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }
    static std::int64_t Cash(const nlohmann::json& state, const char* field) {
        return StateRules::Big(state["gameInfo"][field]);
    }
    // Waits until the running game has written `file`.
    bool WaitForFile(const std::string& file) const {
        for (int i = 0; i < 600; ++i) {
            if (std::filesystem::exists(game.File(file))) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }
};

// --- quitting keeps the progress ---------------------------------------------------

TEST_F(IdleLoopE2eTest, AfterTheFirstRunTutorialLeavingSaves) {
    const nlohmann::json founded = FoundPastTutorial();
    EXPECT_TRUE(founded["gameInfo"]["tutorialFinised"].get<bool>());
    ExpectRan(game.PlayText("tap 12\n"));
    EXPECT_EQ(StateRules::Balance(game.StoredState()), 12) << "the end of the run saved the taps";
    ExpectRan(game.PlayText("state restarted.json\n"));
    EXPECT_EQ(StateRules::Balance(game.State("restarted.json")), 12);
}

TEST_F(IdleLoopE2eTest, SettingsThePlayerChangesSurviveARestart) {
    FoundPastTutorial();
    ExpectRan(
        game.PlayText("click SettingsButton\nscreenshot on.png\n"
                      "click MusicToggleButton\nclick SoundToggleButton\nscreenshot off.png\n"));
    ExpectRan(
        game.PlayText("state restarted.json\nclick SettingsButton\nscreenshot settings.png\n"));
    const nlohmann::json restarted = game.State("restarted.json");
    EXPECT_EQ(restarted["gameInfo"]["playerMusic"], 0);
    EXPECT_EQ(restarted["gameInfo"]["playerSound"], 0);
    // The switches show what the player chose, not what a fresh game has.
    const Screenshot on = Shot("on.png");
    const Screenshot off = Shot("off.png");
    const Screenshot settings = Shot("settings.png");
    for (const char* control : {"MusicToggleButton", "SoundToggleButton", "MusicSlider"}) {
        const SDL_Rect where = layout().PixelRect(control);
        EXPECT_GT(off.ChangedShare(on, where), 0.1) << control << " did not switch";
        EXPECT_LT(settings.ChangedShare(off, where), 0.02) << control << " after the restart";
    }
}

// A quit from the terminal: SIGTERM, Ctrl-C (SIGINT) and the terminal
// closing (SIGHUP) each save the taps before the game ends.
class QuitSignalE2eTest : public IdleLoopE2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignalE2eTest, TheSignalSavesBeforeTheGameEnds) {
    FoundPastTutorial();
    const pid_t game_ = game.StartText("tap 7\nstate tapped.json\nwait 100000\n");
    ASSERT_TRUE(WaitForFile("tapped.json"));
    ASSERT_EQ(kill(game_, GetParam()), 0);
    const GameWorkspace::Result run = game.Finish(game_);
    EXPECT_EQ(run.exitCode, 128 + GetParam()) << run.err;
    EXPECT_EQ(StateRules::Balance(game.StoredState()), 7) << "the taps were saved";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalE2eTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) {
                             return test.param == SIGTERM  ? "Sigterm"
                                    : test.param == SIGINT ? "Sigint"
                                                           : "Sighup";
                         });

// The game in its window (SDL's dummy video driver stands in for a display)
// ended from the terminal: it leaves through the pause, so it stamps and saves.
TEST_F(IdleLoopE2eTest, TheWindowedGameEndedFromTheTerminalSaves) {
    // The sign-in that a running game reports a moment after its start.
    const auto signIns = [this] {
        const std::string log = GameWorkspace::ReadFile(game.dataFolder() / "tessivane.log");
        std::size_t count = 0;
        for (std::size_t at = log.find("Login successful!"); at != std::string::npos;
             at = log.find("Login successful!", at + 1)) {
            ++count;
        }
        return count;
    };
    nlohmann::json stored = FoundPastTutorial();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        stored["lastLogin"] = Stamp(std::time(nullptr) - 30);
        game.Store(stored);
        const std::size_t before = signIns();
        const std::time_t started = std::time(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        const pid_t game_ = game.Start({"play", "--no-sound"});
        unsetenv("SDL_VIDEODRIVER");
        for (int i = 0; i < 600 && signIns() == before; ++i) {
            std::this_thread::sleep_for(milliseconds(50));
        }
        EXPECT_GT(signIns(), before) << "the game never got going";
        ASSERT_EQ(kill(game_, signal), 0);
        const GameWorkspace::Result run = game.Finish(game_);
        EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
        EXPECT_GE(FromStamp(game.StoredState()["lastLogin"].get<std::string>()), started)
            << "signal " << signal << ": leaving did not stamp and save";
    }
}

// A session that leaves and comes back (and so saves) all the time, killed
// outright at random moments: the store is always readable, and holds a
// state from the session.
TEST_F(IdleLoopE2eTest, AKillAtAnyMomentNeverLeavesAnUnreadableStore) {
    FoundPastTutorial();
    std::string session;
    for (int i = 0; i < 400; ++i) {
        session += "tap 2\naway 1\n";
    }
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(150, 1500);
    std::int64_t lastBalance = 0;
    for (int round = 0; round < 6; ++round) {
        const pid_t game_ = game.StartText(session);
        std::this_thread::sleep_for(milliseconds(delay(random)));
        ASSERT_EQ(kill(game_, SIGKILL), 0);
        (void)game.Finish(game_);
        const GameWorkspace::Result check = game.Tessivane({"save", "show"});
        ASSERT_EQ(check.exitCode, 0) << "round " << round << ": " << check.err;
        const std::int64_t balance = StateRules::Balance(nlohmann::json::parse(check.out));
        EXPECT_GE(balance, lastBalance) << "a kill lost a save made before it";
        lastBalance = balance;
    }
}

// A session that never saves by itself, ended by SIGTERM at random moments:
// the store always holds at least the taps of the last state it wrote.
TEST_F(IdleLoopE2eTest, ASigtermAtAnyMomentSavesWhatThePlayerDid) {
    FoundPastTutorial();
    std::string session;
    for (int i = 0; i < 1500; ++i) {
        session += "tap 1\nstate tapped.json\n";
    }
    session += "wait 100000\n"; // still running when the signal comes
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay(300, 2500);
    for (int round = 0; round < 4; ++round) {
        std::filesystem::remove(game.File("tapped.json"));
        const pid_t game_ = game.StartText(session);
        const int after = delay(random);
        std::this_thread::sleep_for(milliseconds(after));
        ASSERT_EQ(kill(game_, SIGTERM), 0);
        const GameWorkspace::Result run = game.Finish(game_);
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << "after " << after << " ms: " << run.err;
        const std::int64_t stored = StateRules::Balance(game.StoredState());
        if (std::filesystem::exists(game.File("tapped.json"))) {
            EXPECT_GE(stored, StateRules::Balance(game.State("tapped.json")))
                << "after " << after << " ms: taps were lost";
        }
    }
}

// --- time away ---------------------------------------------------------------------

// Three hours, or ten years, away at offline level 1: the capped hour is paid.
class CappedAwayE2eTest : public IdleLoopE2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(CappedAwayE2eTest, TimeAwayPaysTheCappedHourThroughTheWindow) {
    FoundSelling();
    ExpectRan(game.PlayText("away " + std::to_string(GetParam()) +
                            "\n"
                            "screenshot window.png\n"
                            "state before-collect.json\n"
                            "click OfflineCollectButton\n"
                            "state after-collect.json\n"
                            "screenshot collected.png\n"));
    const nlohmann::json before = game.State("before-collect.json");
    const nlohmann::json after = game.State("after-collect.json");
    // One hour at a sale each 5 s: 720 sales of 1000, 5 % of it: 36000.
    const std::int64_t paid = Cash(after, "totalCash") - Cash(before, "totalCash");
    const std::int64_t sold = StateRules::Big(after["floorInfo"]["ProfitCounter"]) -
                              StateRules::Big(before["floorInfo"]["ProfitCounter"]);
    EXPECT_EQ(paid - sold, 36000) << "a sale in the same frame is not offline money";
    EXPECT_EQ(Cash(after, "thisResetCash") - Cash(before, "thisResetCash") - sold, 36000);
    EXPECT_EQ(Cash(after, "allTimeCash") - Cash(before, "allTimeCash") - sold, 36000);

    const Screenshot window = Shot("window.png");
    ExpectLabelReads(window, "OfflineCash", "36.00K");
    ExpectLabelReads(window, "OfflineTime", "01:00:00");
    EXPECT_GT(window.InkIn(layout().PixelRect("OfflineAdButton", 4)).pixels, 20);
    EXPECT_GT(Shot("collected.png").ChangedShare(window, layout().PixelRect("OfflineWindow")), 0.5)
        << "the window closed";
}

INSTANTIATE_TEST_SUITE_P(Away, CappedAwayE2eTest, ::testing::Values(3 * 3600, 10 * 365 * 24 * 3600),
                         [](const auto& test) {
                             return test.param == 3 * 3600 ? "ThreeHours" : "TenYears";
                         });

// "Triple it" shows the rewarded ad; watched to its end, the offer on the
// window and the money collected are exactly three times the capped hour.
TEST_F(IdleLoopE2eTest, TheWatchedAdTriplesTheMoneyOfTimeAway) {
    FoundSelling();
    // The house ad takes a moment to load after a start.
    ExpectRan(game.PlayText("away 10800\nwait 2\nscreenshot offer.png\n"
                            "click OfflineAdButton\n"
                            "frames 2\nscreenshot ad.png\n"
                            "wait 5.1\n"
                            "click AdCloseButton\n"
                            "frames 2\n"
                            "screenshot tripled.png\n"
                            "state before-collect.json\n"
                            "click OfflineCollectButton\n"
                            "state after-collect.json\n"));
    const nlohmann::json before = game.State("before-collect.json");
    const nlohmann::json after = game.State("after-collect.json");
    const std::int64_t sold = StateRules::Big(after["floorInfo"]["ProfitCounter"]) -
                              StateRules::Big(before["floorInfo"]["ProfitCounter"]);
    EXPECT_EQ(Cash(after, "totalCash") - Cash(before, "totalCash") - sold, 3 * 36000);
    EXPECT_EQ(Cash(after, "allTimeCash") - Cash(before, "allTimeCash") - sold, 3 * 36000);

    EXPECT_GT(Shot("ad.png").ChangedShare(Shot("tripled.png"), layout().PixelRect("OfflineWindow")),
              0.3)
        << "the ad did not cover the window";
    const Screenshot tripled = Shot("tripled.png");
    // Both amounts have the same shape in short notation: the text changed.
    ExpectLabelReads(tripled, "OfflineCash", "108.0K");
    EXPECT_GT(tripled.ChangedShare(Shot("offer.png"), layout().PixelRect("OfflineCash", 1)), 0.02);
    EXPECT_LT(tripled.InkIn(layout().PixelRect("OfflineAdButton", 4)).pixels, 20)
        << "the ad can be watched only once";
    EXPECT_GT(tripled.InkIn(layout().PixelRect("OfflineCollectButton", 4)).pixels, 20);
}

// The floor under construction goes on while the app is away.
TEST_F(IdleLoopE2eTest, TheFloorConstructionGoesOnWhileAway) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["whichFloorBuilding"] = 1;
        s["gameInfo"]["timeLeftToBuildFloor"] = 1000.0;
    });
    ExpectRan(game.PlayText("frames 2\naway 600\nclick OfflineCollectButton\nframes 2\n"));
    const nlohmann::json stored = game.StoredState();
    EXPECT_EQ(stored["gameInfo"]["whichFloorBuilding"], 1);
    // What was left less the time away; each restart keeps whole seconds, and
    // the run's frames and the real seconds between storing the state and
    // starting the game count too (several on a busy machine), so a little less.
    const double left = stored["gameInfo"]["timeLeftToBuildFloor"].get<double>();
    EXPECT_LE(left, 400.0);
    EXPECT_GE(left, 380.0);
}

// Ten minutes played at 60 frames a second near 20,000 s left take ten
// minutes off the construction: counted in single precision, each frame's
// 1/60 s would round to a larger step and take about 33 s more.
TEST_F(IdleLoopE2eTest, TheFloorCountdownKeepsTimeOverLongPlay) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["whichFloorBuilding"] = 5; // an eight-hour construction
        s["gameInfo"]["timeLeftToBuildFloor"] = 20000.0;
        s["floorInfo"]["FloorLevel"] = 80;
    });
    ExpectRan(game.PlayText("frames 2\nwait 600\nframes 1\n"));
    const double left = game.StoredState()["gameInfo"]["timeLeftToBuildFloor"].get<double>();
    // The restart keeps whole seconds, and the real seconds before the run count too.
    EXPECT_LE(left, 19400.0);
    EXPECT_GE(left, 19390.0) << "the countdown ran fast";
}

TEST_F(IdleLoopE2eTest, AMinuteAwayOpensNoWindow) {
    FoundSelling();
    // The run's own first frame is time too: 59 s away and that frame are a minute.
    const GameWorkspace::Result run = game.PlayText("away 59\nclick OfflineCollectButton\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("no active object named 'OfflineCollectButton'"), std::string::npos)
        << run.err;
}

TEST_F(IdleLoopE2eTest, AStartAfterTimeAwayOffersTheIncomeAtOnce) {
    FoundAndStore([](nlohmann::json& s) {
        s["floorInfo"]["AutoProductionLevel"] = 1;
        s["floorInfo"]["AutoProduction"] = StateRules::Big(1000);
        s["floorInfo"]["OfflineIncomeLevel"] = 2;
        s["lastLogin"] = Stamp(std::time(nullptr) - 3 * 3600); // left three hours ago
    });
    ExpectRan(
        game.PlayText("state started.json\nclick OfflineCollectButton\nstate collected.json\n"));
    // Level 2: two hours, 1440 sales of 1000, 5 %.
    const std::int64_t paid = Cash(game.State("collected.json"), "allTimeCash") -
                              Cash(game.State("started.json"), "allTimeCash");
    EXPECT_GE(paid, 72000);
    EXPECT_LE(paid, 72000 + 2000) << "at most a sale or two of the run itself";
}

TEST_F(IdleLoopE2eTest, AnUnreadableStampIsNoTimeAwayWithAWarning) {
    FoundAndStore([](nlohmann::json& s) { s["lastLogin"] = "the day before yesterday"; });
    const GameWorkspace::Result run = game.PlayText("state started.json\n");
    ExpectRan(run);
    // The save's intake, or the handler, says the stamp was not readable.
    EXPECT_NE(run.err.find("[warning]"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the day before yesterday"), std::string::npos) << run.err;
    const nlohmann::json started = game.State("started.json");
    EXPECT_NE(started["lastLogin"], "the day before yesterday") << "the stamp starts over";
    const GameWorkspace::Result collect = game.PlayText("click OfflineCollectButton\n");
    EXPECT_NE(collect.exitCode, 0) << "no window was opened";
}

// A stamp later than now (the clock was set back while away): nothing is
// paid, and the stamps in the future start over from now.
TEST_F(IdleLoopE2eTest, AClockSetBackPaysNothingAndStartsTheStampsOver) {
    const std::string future = Stamp(std::time(nullptr) + 5 * 3600);
    const nlohmann::json stored = FoundAndStore([&future](nlohmann::json& s) {
        s["floorInfo"]["AutoProductionLevel"] = 1;
        s["floorInfo"]["AutoProduction"] = StateRules::Big(1000);
        s["lastLogin"] = future;
        s["gameInfo"]["lastResetTime"] = future;
    });
    const std::time_t before = std::time(nullptr);
    const GameWorkspace::Result run =
        game.PlayText("state started.json\nclick OfflineCollectButton\n");
    const std::time_t after = std::time(nullptr);
    EXPECT_NE(run.err.find("no active object named 'OfflineCollectButton'"), std::string::npos)
        << "a window was opened: " << run.err;
    EXPECT_NE(run.err.find("the clock is earlier"), std::string::npos) << run.err;
    const nlohmann::json started = game.State("started.json");
    for (const nlohmann::json& stamp :
         {started["lastLogin"], started["gameInfo"]["lastResetTime"]}) {
        const std::time_t then = FromStamp(stamp.get<std::string>());
        EXPECT_GE(then, before) << stamp << " is not the time of the start";
        EXPECT_LE(then, after) << stamp << " is not the time of the start";
    }
    EXPECT_EQ(Cash(started, "allTimeCash") - Cash(stored, "allTimeCash"),
              StateRules::Big(started["floorInfo"]["ProfitCounter"]) -
                  StateRules::Big(stored["floorInfo"]["ProfitCounter"]))
        << "more than the run's own sales";
}

// --- the company reset -------------------------------------------------------------

TEST_F(IdleLoopE2eTest, ARunThatMetItsTargetsResetsIntoTheNextRun) {
    const nlohmann::json loaded = FoundReadyToReset();
    ExpectRan(game.PlayText(
        // The first half of the reset tutorial opens with the met targets.
        "frames 3\n"
        "wait 1.6\nclick ResetTutorialNextOne\n"
        "wait 1.6\nclick ResetTutorialNextOne\n"
        "wait 1.6\nscreenshot highlight.png\nclick ResetTutorialHighlightOne\n"
        "frames 3\nwait 1.6\nscreenshot window.png\n"
        "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextOne\nwait 1.6\n"
        "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextOne\nwait 1.6\n"
        "click ResetTutorialNextOne\nframes 3\n"
        "state middle.json\n"
        "click ResetUnlockButton\n"
        "type ResetProductNameInput Gears\n"
        "click ResetConfirmButton\n"
        "frames 2\n"
        "screenshot interstitial.png\n"
        "state reset.json\n"
        "click AdCloseButton\n"
        "wait 2.6\nscreenshot diamonds.png\n"
        "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextOne\nwait 1.6\n"
        "screenshot profile.png\n"
        "click ResetTutorialNextTwo\nwait 1.6\nclick ResetTutorialNextTwo\nframes 3\n"
        "state finished.json\n"));

    const nlohmann::json middle = game.State("middle.json");
    EXPECT_TRUE(middle["gameInfo"]["resetTutorialMiddleFinished"].get<bool>());
    // The run as it stood just before the reset (a milestone may have paid meanwhile).
    const std::int64_t earned = Cash(middle, "thisResetCash");
    EXPECT_GE(earned, 120000);
    const nlohmann::json reset = game.State("reset.json");
    const nlohmann::json& g = reset["gameInfo"];
    const nlohmann::json& f = reset["floorInfo"];
    // The run recorded, the reward paid.
    EXPECT_EQ(g["resetCount"], 1);
    EXPECT_EQ(g["resetCurrency"], 4 + 15);
    EXPECT_EQ(g["lastReset"]["Name"], loaded["floorInfo"]["ProductName"]);
    EXPECT_EQ(StateRules::Big(g["lastReset"]["totalCashEarned"]), earned);
    EXPECT_EQ(StateRules::Big(g["bestReset"]["totalCashEarned"]), earned);
    EXPECT_EQ(g["bestReset"]["Name"], loaded["floorInfo"]["ProductName"]);
    // The next run: higher targets, a higher tap base, no money, production on.
    EXPECT_EQ(f["SalesToReset"], 500);
    EXPECT_EQ(f["LevelToReset"], 12);
    EXPECT_EQ(StateRules::Big(f["ProfitToReset"]), 45000);
    EXPECT_EQ(f["SalesCounter"], 0);
    EXPECT_EQ(StateRules::Big(f["ManualProduction"]), 2);
    EXPECT_EQ(f["ManualProductionCounter"], 0);
    EXPECT_EQ(f["AutoProductionLevel"], 1);
    EXPECT_LE(StateRules::Balance(reset), 2000) << "at most the run's first sales";
    EXPECT_EQ(f["ProductName"], "Gears");
    // Kept: the profile and the meta-progress.
    EXPECT_EQ(g["PlayerName"], loaded["gameInfo"]["PlayerName"]);
    EXPECT_EQ(g["PlayerAvatar"], loaded["gameInfo"]["PlayerAvatar"]);
    EXPECT_EQ(f["CompanyName"], loaded["floorInfo"]["CompanyName"]);
    EXPECT_EQ(f["FloorLevel"], 9);
    EXPECT_EQ(StateRules::Big(f["LevelFormulaAssist"]), 4242);
    EXPECT_EQ(g["ClickCounter"], 777);
    EXPECT_EQ(g["playerTickets"], 6);
    EXPECT_GE(StateRules::Big(g["allTimeCash"]), 130000);
    EXPECT_EQ(g["isFloorOpen"], loaded["gameInfo"]["isFloorOpen"]);
    EXPECT_EQ(g["firstLogin"], loaded["gameInfo"]["firstLogin"]);
    EXPECT_TRUE(g["tutorialFinised"].get<bool>());
    // With the reset tutorial still running, the reset brings the three first missions.
    std::set<int> kinds;
    for (const nlohmann::json& mission : g["missionList"]) {
        EXPECT_EQ(mission["tierIndex"], 1);
        EXPECT_FALSE(mission["isDone"].get<bool>());
        EXPECT_EQ(mission["taskPointsReward"], 10);
        kinds.insert(mission["missionType"].get<int>());
    }
    EXPECT_EQ(kinds.size(), 3U) << "three kinds";
    EXPECT_NE(g["missionList"], middle["gameInfo"]["missionList"]) << "the missions were made anew";
    EXPECT_GE(*kinds.begin(), 1);
    EXPECT_LE(*kinds.rbegin(), 5);
    // The first reset's rank achievement is reported.
    const nlohmann::json ledger =
        nlohmann::json::parse(std::ifstream(game.dataFolder() / "achievements.json"));
    EXPECT_TRUE(ledger["unlocked"].contains("ach_a_fresh_new_start")) << ledger.dump();
    // Between the runs the interstitial ad covered the screen.
    const Screenshot ad = Shot("interstitial.png");
    EXPECT_GT(ad.ShareOf(layout().PixelRect("HouseAdPanel"), layout().ImageColour("HouseAdPanel")),
              0.6);

    // The reset window showed the way and the reward before.
    const Screenshot window = Shot("window.png");
    ExpectLabelReads(window, "ResetLevelProgress", "9/7");
    ExpectLabelReads(window, "ResetSalesProgress", "300/300");
    ExpectLabelReads(window, "ResetNewDiamonds", "15");
    EXPECT_GT(window.InkIn(layout().PixelRect("ResetTutorialTextOne", 1)).pixels, 20);
    // The second half showed the diamonds, then the profile.
    ExpectLabelReads(Shot("diamonds.png"), "ResetCurrencyBox", "19");
    EXPECT_GT(Shot("profile.png").InkIn(layout().PixelRect("ResetTutorialTextTwo", 1)).pixels, 20);
    EXPECT_TRUE(game.State("finished.json")["gameInfo"]["resetTutorialFinised"].get<bool>());
}

// The first run has no missions button; the first reset brings it, and it
// opens the refilled missions.
TEST_F(IdleLoopE2eTest, TheMissionsButtonComesWithTheFirstReset) {
    FoundReadyToReset();
    nlohmann::json ready = game.StoredState();
    ready["gameInfo"]["resetTutorialMiddleFinished"] = true; // its first half seen
    game.Store(ready);
    const GameWorkspace::Result early = game.PlayText("frames 3\nclick MissionsButton\n");
    EXPECT_NE(early.exitCode, 0);
    EXPECT_NE(early.err.find("no active object named 'MissionsButton'"), std::string::npos)
        << early.err;
    ExpectRan(game.PlayText("frames 3\nscreenshot before.png\n"
                            "click ResetMenuButton\nclick ResetUnlockButton\n"
                            "type ResetProductNameInput Gears\nclick ResetConfirmButton\n"
                            "wait 2.6\nclick ResetTutorialNextOne\nwait 1.6\n"
                            "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextTwo\n"
                            "wait 1.6\nclick ResetTutorialNextTwo\nframes 3\n"
                            "screenshot after.png\nstate after.json\n"
                            // the milestone airplanes of the new run fly past first
                            "wait 10\nclick MissionsButton\nframes 2\nscreenshot missions.png\n"));
    const SDL_Rect button = layout().PixelRect("MissionsButton", 2);
    EXPECT_GT(Shot("after.png").ChangedShare(Shot("before.png"), button), 0.5)
        << "the button did not appear";
    const nlohmann::json after = game.State("after.json");
    for (int slot = 0; slot < 3; ++slot) {
        const nlohmann::json& mission = after["gameInfo"]["missionList"][slot];
        EXPECT_NE(mission["missionType"], 0) << "slot " << slot << " was not refilled";
        ExpectLabelReads(Shot("missions.png"), "MissionTitle" + std::to_string(slot),
                         mission["missionTitle"].get<std::string>());
    }
}

TEST_F(IdleLoopE2eTest, TheDiamondsOfAResetBuyTheDiamondUpgrades) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["resetCount"] = 1;
        s["gameInfo"]["resetCurrency"] = 15;
        s["gameInfo"]["resetTutorialMiddleFinished"] = true;
        s["gameInfo"]["resetTutorialFinised"] = true;
    });
    ExpectRan(game.PlayText("click DiamondTabButton\nwait 0.5\nclick ManualResetBuyButton\n"
                            "state bought.json\n"));
    const nlohmann::json bought = game.State("bought.json");
    EXPECT_EQ(bought["floorInfo"]["MarketResearchBonus"], 1);
    EXPECT_LT(bought["gameInfo"]["resetCurrency"].get<int>(), 15);
}

TEST_F(IdleLoopE2eTest, NoResetBeforeTheTargetsAreMet) {
    FoundPastTutorial();
    ExpectRan(game.PlayText("click ResetMenuButton\nclick ResetUnlockButton\nstate tried.json\n"
                            "screenshot window.png\n"));
    EXPECT_EQ(game.State("tried.json")["gameInfo"]["resetCount"], 0);
    const GameWorkspace::Result run = game.PlayText(
        "click ResetMenuButton\nclick ResetUnlockButton\ntype ResetProductNameInput X\n");
    EXPECT_NE(run.exitCode, 0) << "the unusable unlock button did not bring up the name";
    ExpectLabelReads(Shot("window.png"), "ResetLevelProgress", "1/7");
}

// The app closed during the second half, just after the reset: the next
// start plays that half again, with the missions button and the missions
// the reset made.
TEST_F(IdleLoopE2eTest, QuittingDuringTheSecondHalfBringsItBackWithTheMissions) {
    FoundReadyToReset();
    nlohmann::json ready = game.StoredState();
    ready["gameInfo"]["resetTutorialMiddleFinished"] = true; // its first half seen
    game.Store(ready);
    ExpectRan(game.PlayText("frames 3\nclick ResetMenuButton\nclick ResetUnlockButton\n"
                            "type ResetProductNameInput Gears\nclick ResetConfirmButton\n"
                            "wait 2.6\nscreenshot left.png\n"));
    const nlohmann::json left = game.StoredState();
    EXPECT_EQ(left["gameInfo"]["resetCount"], 1);
    EXPECT_FALSE(left["gameInfo"]["resetTutorialFinised"].get<bool>());

    ExpectRan(game.PlayText("wait 2.6\nscreenshot resumed.png\n"
                            "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextOne\n"
                            "wait 1.6\nclick ResetTutorialNextTwo\nwait 1.6\n"
                            "click ResetTutorialNextTwo\nframes 3\nstate done.json\n"
                            "wait 10\nclick MissionsButton\nframes 2\nscreenshot missions.png\n"));
    const Screenshot resumed = Shot("resumed.png");
    EXPECT_GT(resumed.InkIn(layout().PixelRect("ResetTutorialTextOne", 1)).pixels, 20);
    EXPECT_GT(resumed.InkIn(layout().PixelRect("ResetTutorialProduct", 1)).pixels, 200)
        << "the bubble shows no product picture";
    const nlohmann::json done = game.State("done.json");
    EXPECT_TRUE(done["gameInfo"]["resetTutorialFinised"].get<bool>());
    for (int slot = 0; slot < 3; ++slot) {
        // The same missions (their progress goes on with the run's sales).
        const nlohmann::json& before = left["gameInfo"]["missionList"][slot];
        const nlohmann::json& after = done["gameInfo"]["missionList"][slot];
        for (const char* field : {"missionType", "missionTitle", "missionReward"}) {
            EXPECT_EQ(after[field], before[field]) << "slot " << slot << ": the start made another";
        }
    }
    ExpectLabelReads(Shot("missions.png"), "MissionTitle0",
                     done["gameInfo"]["missionList"][0]["missionTitle"].get<std::string>());
}

// Closing the app during the second half brings it back at the next start.
TEST_F(IdleLoopE2eTest, TheSecondHalfLeftUnfinishedResumesAtTheNextStart) {
    FoundAndStore([](nlohmann::json& s) {
        s["gameInfo"]["resetCount"] = 1;
        s["gameInfo"]["resetTutorialMiddleFinished"] = true;
        s["gameInfo"]["resetTutorialFinised"] = false;
    });
    ExpectRan(game.PlayText("wait 2.6\nscreenshot resumed.png\n"
                            "click ResetTutorialNextOne\nwait 1.6\nclick ResetTutorialNextOne\n"
                            "wait 1.6\nclick ResetTutorialNextTwo\nwait 1.6\n"
                            "click ResetTutorialNextTwo\nframes 3\nstate done.json\n"));
    EXPECT_GT(Shot("resumed.png").InkIn(layout().PixelRect("ResetTutorialTextOne", 1)).pixels, 20);
    EXPECT_TRUE(game.State("done.json")["gameInfo"]["resetTutorialFinised"].get<bool>());
}

} // namespace
} // namespace tessivane::e2e
