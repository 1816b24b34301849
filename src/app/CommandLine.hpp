#pragma once

// CommandLine: the global options (--data-dir, --cloud-dir and --cloud-url, before or
// after the command; --help and --version before it), the command's name
// and its own arguments. Play options given before any command (`tessivane --no-sound`)
// go to play, the default command.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
    std::optional<std::filesystem::path> cloudDir; // --cloud-dir DIR
    std::optional<std::string> cloudUrl;           // --cloud-url URL: a saved-games server
    bool help = false;
    bool version = false;
    std::string command;           // "play" when none is given
    std::vector<std::string> args; // the command's own arguments
    std::string error;             // a usage error; empty when the line is good

    [[nodiscard]] static CommandLine Parse(const std::vector<std::string>& argv);

    // --data-dir, else $XDG_DATA_HOME/tessivane, else ~/.local/share/tessivane;
    // empty when none of them is known.
    std::filesystem::path DataFolderPath() const;
    // --cloud-dir, else the folder "cloud" in the data folder.
    std::filesystem::path CloudFolderPath() const;
};

} // namespace tessivane
