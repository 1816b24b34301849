#pragma once

// PlayCommand: `tessivane play`: sets up the app around the main scene (data
// folder, settings store, log, version, the scene's data files) and plays
// it in a window, or headless from a script:
//
//   play [--window WxH] [--no-sound] [--seed N]
//   play --headless --script FILE [--screenshot PNG] [--window WxH] [--seed N]
//
// --seed N makes every random draw of the run repeatable (demos, tests).
//
// One game at a time on a data folder: a second start says the game is
// already running, brings the running one's window to the front where it
// has one, and exits with kAlreadyRunning.
//
// Ending a run is leaving the app: the scene is paused (the game saves, as
// a phone app does when it goes away) and the settings store is written.

#include "engine/DataFolderLock.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class MainScene;

class PlayCommand {
public:
    struct Options {
        bool headless = false;
        std::filesystem::path script;
        std::optional<std::filesystem::path> screenshot;
        int width = 540;
        int height = 960;
        bool sound = true;
        std::optional<std::uint32_t> seed;
        std::filesystem::path cloudFolder; // the saved games (--cloud-dir, else DATA/cloud)
        bool cloudFolderGiven = false;     // by --cloud-dir: used only when it exists
        std::string cloudUrl;              // --cloud-url: the saved games on that server
    };

    // Parses the command's own arguments; an empty error when they are good.
    [[nodiscard]] static Options Parse(const std::vector<std::string>& args, std::string& error);

    PlayCommand(std::filesystem::path dataFolder, Options options, std::ostream& err)
        : m_dataFolder(std::move(dataFolder)), m_options(std::move(options)), m_err(err) {}

    // The exit status: 0, 1 a save failed, 2 a usage or start-up fault,
    // kAlreadyRunning, or 128 + the signal that ended the run.
    int Run();
    // Another game (or a save tool command) holds the data folder.
    static constexpr int kAlreadyRunning = 3;

    static const char* Usage();

    // Where the scene's data files are: $TESSIVANE_DATA_DIR, else the
    // source tree's data folder.
    static std::filesystem::path GameDataFolder();

private:
    // Makes the data folder this run's alone (DataFolderLock): 0, or the
    // exit status with a message on the error stream.
    int TakeDataFolder();
    // Asks the game that holds the folder to show itself; what came of it.
    std::string ShowTheRunningGame(const std::string& holder) const;
    // Where to read about a failure: the log, when it is being written.
    static std::string WhereTheLogIs();
    int RunScene();
    // 1 with a message when the game's last save failed, else 0.
    int LastSaveStatus(const MainScene& main) const;
    // A window can be opened: a display is named (or a video driver chosen).
    static bool HasDisplay();

    std::filesystem::path m_dataFolder;
    Options m_options;
    std::optional<DataFolderLock> m_lock; // held for the whole run
    std::ostream& m_err;
};

} // namespace tessivane
