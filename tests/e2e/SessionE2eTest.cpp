// A session of the real executable around the play itself: a menu panel
// opened and closed, time away from the app, a restart on the same data
// folder, a save the disk refuses, a settings store that is a folder, and
// scripts that fail.

#include "e2e/E2eTest.hpp"

#include <ctime>
#include <optional>

namespace tessivane::e2e {
namespace {

class SessionE2eTest : public E2eTest {
protected:
    // A stored time stamp ("12/22/2026 10:28:30 PM", the default culture) as
    // seconds of the local clock.
    static std::optional<std::time_t> Stamp(const nlohmann::json& text) {
        std::tm parts{};
        const std::string value = text.get<std::string>();
        const char* end = strptime(value.c_str(), "%m/%d/%Y %I:%M:%S %p", &parts);
        if (end == nullptr || *end != '\0') {
            return std::nullopt;
        }
        parts.tm_isdst = -1;
        return std::mktime(&parts);
    }
    // The state to compare, without the time the app was left.
    static nlohmann::json WithoutStamp(nlohmann::json state) {
        state.erase("lastLogin");
        return Comparable(std::move(state));
    }
};

TEST_F(SessionE2eTest, TheBottomMenuOpensAndCloses) {
    FoundPastTutorial();
    ExpectRan(game.Play({"menu"}));
    const Screenshot closed = Shot("menu-closed.png");
    const Screenshot open = Shot("menu-open.png");
    const Screenshot closedAgain = Shot("menu-closed-again.png");
    layout().OpenMenu("UpgradePageTab");
    const SDL_Rect menu = layout().PixelRect("CloudPanel");
    EXPECT_GT(open.ChangedShare(closed, menu), 0.5) << "the menu did not slide in";
    EXPECT_GT(open.InkIn(layout().PixelRect("ManualLevel", 1)).pixels, 20)
        << "the money upgrades are not on the open menu";
    EXPECT_LT(closedAgain.ChangedShare(closed, menu), 0.05) << "the menu did not go away";
}

TEST_F(SessionE2eTest, TheMenuButtonsAreHiddenWhileTheMenuIsOpen) {
    FoundPastTutorial();
    const GameWorkspace::Result run = game.Play({"menu-open-hides-buttons"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("script line 4: no active object named 'StatisticsButton'"),
              std::string::npos)
        << run.err;
}

TEST_F(SessionE2eTest, TheCloseButtonExistsOnlyWhileThePanelIsOpen) {
    FoundPastTutorial();
    const GameWorkspace::Result run = game.Play({"menu-close-twice"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("script line 4: no active object named 'StatisticsCloseButton'"),
              std::string::npos)
        << run.err;
}

// Leaving the app stamps the time, saves, and coming back resumes the run.
TEST_F(SessionE2eTest, AwayPausesSavesAndResumes) {
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["tutorialFinised"] = true; });
    const std::time_t started = std::time(nullptr);
    ExpectRan(game.Play({"away"}));
    const std::time_t ended = std::time(nullptr);

    const nlohmann::json beforeAway = game.State("before-away.json");
    const nlohmann::json afterAway = game.State("after-away.json");
    EXPECT_EQ(StateRules::Balance(beforeAway), 10);
    EXPECT_GE(StateRules::Balance(afterAway), 10) << "the run resumed with its money";

    const nlohmann::json stored = game.StoredState();
    EXPECT_GE(StateRules::Balance(stored), 10) << "the taps were saved";
    const std::optional<std::time_t> last = Stamp(stored["lastLogin"]);
    ASSERT_TRUE(last.has_value()) << stored["lastLogin"];
    // The run's clock moved by an hour while away.
    EXPECT_GE(*last, started + 3600 - 2);
    EXPECT_LE(*last, ended + 3600 + 2);
}

// Leaving the app pauses the run and coming back resumes it where it was:
// the taps before and after both count, with the welcome-back money between
// (production is locked: the least offer, 138), and the run goes on to its end.
TEST_F(SessionE2eTest, AwayPausesAndResumesTheRun) {
    FoundAndStore([](nlohmann::json& s) { s["gameInfo"]["tutorialFinised"] = true; });
    ExpectRan(game.Play({"away-and-back"}));
    EXPECT_EQ(StateRules::Balance(game.State("before-away.json")), 10);
    EXPECT_EQ(StateRules::Balance(game.State("after-away.json")), 10 + 138 + 10);
}

TEST_F(SessionE2eTest, ARestartFindsTheSavedState) {
    FoundPastTutorial();
    ExpectRan(game.Play({"save-progress"}));
    const nlohmann::json saved = game.State("saved.json");
    EXPECT_EQ(StateRules::Balance(saved), 20);
    // The end of the run is leaving the app: it saves again, with the time it left.
    nlohmann::json stored = game.StoredState();
    EXPECT_GE(Stamp(stored["lastLogin"]), Stamp(saved["lastLogin"]));
    EXPECT_EQ(WithoutStamp(stored), WithoutStamp(saved));

    ExpectRan(game.Play({"restart"}));
    EXPECT_EQ(WithoutStamp(game.State("restarted.json")), WithoutStamp(stored));
}

TEST_F(SessionE2eTest, SavingByTheButtonShowsANoticeForAFewSeconds) {
    FoundPastTutorial();
    ExpectRan(game.Play({"save-notice"}));
    const Screenshot shown = Shot("notice-shown.png");
    const Screenshot gone = Shot("notice-gone.png");
    const SDL_Rect banner = layout().PixelRect("NoticeBanner", 8);
    const Screenshot::Colour navy{31, 41, 82, 255};
    EXPECT_GT(shown.ShareOf(banner, navy), 0.5) << "no notice after saving";
    EXPECT_GT(shown.InkIn(layout().PixelRect("NoticeText")).pixels, 200)
        << "the notice has no text";
    EXPECT_LT(gone.ShareOf(banner, navy), 0.2) << "the notice stays";
}

TEST_F(SessionE2eTest, ASaveThatCannotBeWrittenEndsTheRunWithAnErrorAndLosesNothing) {
    FoundPastTutorial();
    const std::string record = game.StoredRecord();
    ASSERT_FALSE(record.empty());
    // The settings file with its record is larger than the disk now takes.
    game.LimitFileSize(4096);
    const GameWorkspace::Result run =
        game.PlayText("tap 20\nclick SettingsButton\nclick SaveProgressButton\nframes 2\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the last save failed"), std::string::npos) << run.err;

    game.LimitFileSize(0);
    EXPECT_EQ(game.StoredRecord(), record) << "the stored record was damaged";
    ExpectRan(game.Play({"save-progress"}));
    EXPECT_NE(game.StoredRecord(), record) << "a save that can be written again is not made";
}

TEST_F(SessionE2eTest, AStoreThatIsAFolderIsSetAsideAndTheGameStartsFresh) {
    std::filesystem::create_directories(game.dataFolder() / "settings.json" / "inside");
    ExpectRan(game.Play({"found"}));
    EXPECT_EQ(game.StoredState()["floorInfo"]["CompanyName"], "Widget Works");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder())) {
        const std::string name = entry.path().filename().string();
        setAside = setAside || (name.starts_with("settings.json.unreadable-") &&
                                std::filesystem::exists(entry.path() / "inside"));
    }
    EXPECT_TRUE(setAside) << "the folder was not kept aside";
}

TEST_F(SessionE2eTest, AnUnknownCommandFailsBeforeAnythingRuns) {
    FoundPastTutorial();
    const std::string record = game.StoredRecord();
    ASSERT_FALSE(record.empty());
    const GameWorkspace::Result run = game.Play({"bad-command"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("script line 4: unknown command 'jump'"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("never.json")));
    EXPECT_EQ(game.StoredRecord(), record);
}

TEST_F(SessionE2eTest, AMissingControlStopsTheRunAndKeepsTheSave) {
    FoundPastTutorial();
    const std::string record = game.StoredRecord();
    ASSERT_FALSE(record.empty());
    const GameWorkspace::Result run = game.Play({"bad-control"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("script line 3: no active object named 'NoSuchButton'"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("never.json"))) << "the run went on";
    EXPECT_EQ(game.StoredRecord(), record);
}

// `press` taps where a control is drawn: a control under an open panel's
// shade is active but out of a finger's reach, and is refused untouched.
TEST_F(SessionE2eTest, PressReachesOnlyWhatAFingerCanTouch) {
    FoundPastTutorial();
    ExpectRan(game.PlayText("press SettingsButton\nstate open.json\nscreenshot open.png\n"
                            "press SettingsCloseButton\nscreenshot closed.png\n"));
    const SDL_Rect panel = layout().PixelRect("SettingsPanel", 4);
    EXPECT_GT(Shot("closed.png").ChangedShare(Shot("open.png"), panel), 0.3) << "it closed";
    const GameWorkspace::Result covered =
        game.PlayText("press SettingsButton\npress UpgradeTabButton\nstate never.json\n");
    EXPECT_NE(covered.exitCode, 0);
    EXPECT_NE(covered.err.find("script line 2: 'UpgradeTabButton' cannot be pressed where it is "
                               "drawn: '"),
              std::string::npos)
        << covered.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("never.json")));
}

TEST_F(SessionE2eTest, AMissingScriptIsAnError) {
    const GameWorkspace::Result run =
        game.Tessivane({"play", "--headless", "--script", "no-such-script.txt"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("cannot read script"), std::string::npos) << run.err;
    EXPECT_EQ(game.StoredRecord(), "");
}

} // namespace
} // namespace tessivane::e2e
