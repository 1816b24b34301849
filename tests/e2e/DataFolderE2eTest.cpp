// The data folder on the real executable: one game at a time writes it (a
// second start says so, shows the running window where there is one, and
// changes nothing; the save tool's import and restore refuse while a game
// runs), a lock a killed game left blocks nothing, a folder the game cannot
// write is refused at start, and what crashes and long use leave behind
// (temporary files, a growing log) is cleared or capped.

#include "e2e/E2eTest.hpp"
#include "engine/LogFile.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace tessivane::e2e {
namespace {

using std::chrono::milliseconds;

class DataFolderE2eTest : public E2eTest {
protected:
    std::filesystem::path Log() const { return game.dataFolder() / "tessivane.log"; }
    std::string LogText() const { return GameWorkspace::ReadFile(Log()); }

    // Waits until `ready` holds, for at most 30 s.
    static bool WaitUntil(const std::function<bool()>& ready) {
        for (int i = 0; i < 600; ++i) {
            if (ready()) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }
    bool WaitForFile(const std::string& file) const {
        return WaitUntil([&] { return std::filesystem::exists(game.File(file)); });
    }
    // A headless game that taps `taps` times, writes `file` and plays on.
    pid_t StartTapping(int taps, const std::string& file) const {
        return game.StartText("tap " + std::to_string(taps) + "\nstate " + file +
                              "\nwait 100000\n");
    }
    // Ends a running game from the terminal; it saves on the way out.
    GameWorkspace::Result End(pid_t running) const {
        EXPECT_EQ(kill(running, SIGTERM), 0);
        GameWorkspace::Result run = game.Finish(running);
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
        return run;
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

// --- one writer ----------------------------------------------------------------------

TEST_F(DataFolderE2eTest, ASecondHeadlessGameSaysTheGameRunsAndChangesNothing) {
    FoundPastTutorial();
    const pid_t first = StartTapping(30, "first.json");
    ASSERT_TRUE(WaitForFile("first.json"));
    // Every start of a game says where its saved games are, first thing.
    const auto starts = [this] {
        const std::string log = LogText();
        std::size_t count = 0;
        for (auto at = log.find("Game services: local profile"); at != std::string::npos;
             at = log.find("Game services: local profile", at + 1)) {
            ++count;
        }
        return count;
    };
    const std::size_t startsBefore = starts();

    const GameWorkspace::Result second = game.PlayText("tap 5\nstate second.json\n");
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("the game is already running on the data folder"), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("(headless)"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("without a window, so there is none to show"), std::string::npos)
        << second.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("second.json"))) << "the second game played";
    EXPECT_EQ(starts(), startsBefore) << "the second game started on the running one's folder";

    End(first);
    EXPECT_EQ(StateRules::Balance(game.StoredState()), 30) << "the running game's taps were lost";
}

// The windowed game (SDL's dummy video driver stands in for a display) is
// brought to the front by a second start, which then ends.
TEST_F(DataFolderE2eTest, ASecondStartBringsTheRunningWindowToTheFront) {
    FoundPastTutorial();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const pid_t first = game.Start({"play", "--no-sound"});
    const bool shown = WaitUntil(
        [&] { return LogText().find("Window: first frame shown.") != std::string::npos; });
    const GameWorkspace::Result second = game.Tessivane({"play", "--no-sound"});
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(shown) << "the first game never showed its window";
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("(window)"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("its window was brought to the front"), std::string::npos)
        << second.err;
    EXPECT_NE(LogText().find("Window: brought to the front for a second start"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(game.dataFolder() / "tessivane.show"));
    End(first);
}

// An import or a restore while the game runs would be saved over by the
// game: both refuse, and after the game ends the import goes through.
TEST_F(DataFolderE2eTest, ImportAndRestoreRefuseWhileTheGameRuns) {
    const nlohmann::json founded = FoundPastTutorial();
    nlohmann::json other = founded;
    other["floorInfo"]["CompanyName"] = "Other Works";
    Write(game.File("other.json"), other.dump());
    const GameWorkspace::Result encoded = game.Tessivane({"save", "encode", "other.json"});
    ExpectRan(encoded);
    Write(game.File("other.txt"), encoded.out);
    // Backup 1 is the other company's record: an import keeps the one it replaces.
    game.Store(other);
    game.Store(founded);
    const std::string storedBefore = game.StoredRecord();

    const pid_t running = StartTapping(25, "tapped.json");
    ASSERT_TRUE(WaitForFile("tapped.json"));
    struct Refused {
        std::vector<std::string> command;
        const char* again;
    };
    for (const Refused& c : {Refused{{"save", "import", "other.txt"}, "import again"},
                             Refused{{"save", "restore", "1"}, "restore again"}}) {
        const GameWorkspace::Result refused = game.Tessivane(c.command);
        EXPECT_EQ(refused.exitCode, 1) << c.command[1];
        EXPECT_NE(refused.err.find("the game is running on"), std::string::npos) << refused.err;
        EXPECT_NE(
            refused.err.find("nothing was changed: end the game, then " + std::string(c.again)),
            std::string::npos)
            << refused.err;
        EXPECT_EQ(game.StoredRecord(), storedBefore) << c.command[1] << " changed the store";
    }
    End(running);
    const nlohmann::json played = game.StoredState();
    EXPECT_EQ(StateRules::Balance(played), 25) << "the game's taps were lost";
    EXPECT_EQ(played["floorInfo"]["CompanyName"], founded["floorInfo"]["CompanyName"]);

    ExpectRan(game.Tessivane({"save", "import", "other.txt"}));
    EXPECT_EQ(game.StoredState()["floorInfo"]["CompanyName"], "Other Works");
}

// The lock is the kernel's: a game killed outright leaves its lock file, which
// blocks no later start.
TEST_F(DataFolderE2eTest, ALockAKilledGameLeftBlocksNothing) {
    FoundPastTutorial();
    const pid_t killed = StartTapping(3, "killed.json");
    ASSERT_TRUE(WaitForFile("killed.json"));
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    static_cast<void>(game.Finish(killed));
    ASSERT_TRUE(std::filesystem::exists(game.dataFolder() / "tessivane.lock"));

    ExpectRan(game.PlayText("tap 4\n"));
    ExpectRan(game.Tessivane({"save", "export", "saved.txt"}));
    ExpectRan(game.Tessivane({"save", "import", "saved.txt"}));
}

// A data folder the game cannot write would lose every save: the game says so
// and does not start, pointing at no log it could not write either.
TEST_F(DataFolderE2eTest, AnUnwritableDataFolderIsRefusedAtStart) {
    FoundPastTutorial();
    const std::string stored = game.StoredRecord();
    game.MakeReadOnly(game.dataFolder());
    const GameWorkspace::Result run = game.PlayText("tap 3\nstate tapped.json\n");
    if (run.exitCode == GameWorkspace::kNoReadOnlyMount) {
        GTEST_SKIP() << "no mount namespace here to make a folder read-only for root";
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot write in the data folder"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("log"), std::string::npos) << "it points at a log: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(game.File("tapped.json")));
    EXPECT_EQ(game.StoredRecord(), stored);
}

// --- what is left behind -----------------------------------------------------------------

TEST_F(DataFolderE2eTest, TemporaryFilesOfInterruptedWritesAreRemovedAtStart) {
    FoundPastTutorial();
    const std::filesystem::path data = game.dataFolder();
    const std::vector<std::filesystem::path> leftovers = {
        data / "saves" / "backup-1.txt.tmp.4242.1",
        data / "saves" / "unreadable-3.txt.tmp.17.9",
        data / "cloud" / "save-638000000000000000.tsave.tmp.4242.2",
    };
    const std::vector<std::filesystem::path> kept = {
        data / "saves" / "notes.tmp.txt",
        data / "cloud" / "readme.tmp",
    };
    for (const auto& file : leftovers) {
        Write(file, std::string(4096, 'x'));
    }
    for (const auto& file : kept) {
        Write(file, "mine");
    }
    ExpectRan(game.PlayText("frames 2\n"));
    for (const auto& file : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    for (const auto& file : kept) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file << " is not a leftover of ours";
    }
    EXPECT_NE(LogText().find("Removed 2 temporary file(s) of interrupted writes"),
              std::string::npos);
}

// A cloud folder the player named may be shared through a sync tool with
// another machine, whose write may be in progress: only leftovers an hour
// old go there.
TEST_F(DataFolderE2eTest, InANamedCloudFolderOnlyOldLeftoversAreRemoved) {
    FoundPastTutorial();
    const std::filesystem::path shared = game.folder() / "shared";
    const std::filesystem::path old = shared / "save-1.tsave.tmp.4242.1";
    const std::filesystem::path fresh = shared / "save-2.tsave.tmp.4343.1";
    Write(old, "cut short");
    Write(fresh, "being written elsewhere");
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() -
                                              std::chrono::hours(2));
    game.UseCloudFolder(shared);
    ExpectRan(game.PlayText("frames 2\n"));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "another machine's write was cut";
}

// A full log moves down to tessivane.log.1 (and so on) at start; the oldest
// of the kept files goes, so the log stays within a few capped files.
TEST_F(DataFolderE2eTest, AFullLogIsRotatedIntoAFewCappedFiles) {
    FoundPastTutorial();
    const std::filesystem::path log = Log();
    Write(log, "oldest-current\n" + std::string(LogFile::MaxBytes, '.') + "\n");
    for (int number = 1; number <= LogFile::KeptFiles; ++number) {
        Write(LogFile::Kept(log, number),
              "kept-" + std::to_string(number) + "\n" + std::string(LogFile::MaxBytes / 2, '.'));
    }
    ExpectRan(game.PlayText("tap 2\n"));
    const auto firstLine = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    };
    EXPECT_EQ(firstLine(LogFile::Kept(log, 1)), "oldest-current");
    EXPECT_EQ(firstLine(LogFile::Kept(log, 2)), "kept-1");
    EXPECT_EQ(firstLine(LogFile::Kept(log, 3)), "kept-2");
    EXPECT_FALSE(std::filesystem::exists(LogFile::Kept(log, LogFile::KeptFiles + 1)));
    EXPECT_LT(std::filesystem::file_size(log), LogFile::MaxBytes / 4) << "the new log is not new";
    EXPECT_NE(LogText().find("Game services:"), std::string::npos) << "the run did not log";
}

} // namespace
} // namespace tessivane::e2e
