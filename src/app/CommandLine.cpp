/*
 * Sorts the arguments in one pass from left to right into global options, the command and the
 * command's own arguments. Global options are tested first at each position, so they are taken out
 * wherever they stand and the command does not see them. The first usage error ends the pass with
 * its text in error, leaving the rest unread; callers must look at error before using the other
 * fields. The folder paths are worked out later, on request, from what was parsed.
 */
#include "app/CommandLine.hpp"

#include "engine/DataFolder.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tessivane {

namespace {

constexpr std::string_view kDataDirEquals = "--data-dir=";
constexpr std::string_view kCloudDirEquals = "--cloud-dir=";

// The play options that take a value, so that one given before the command
// carries its value with it.
constexpr std::array<std::string_view, 4> kPlayOptionsWithValue = {"--window", "--script",
                                                                   "--screenshot", "--seed"};

// Without this list, the 7 in "--seed 7" before a command would be taken for a command and
// refused. A new play option with a value has to be added to it.
bool TakesValue(std::string_view option) {
    return std::find(kPlayOptionsWithValue.begin(), kPlayOptionsWithValue.end(), option) !=
           kPlayOptionsWithValue.end();
}

bool IsCommand(std::string_view word) {
    return word == "play" || word == "save" || word == "notifications" || word == "sim" ||
           word == "cloud";
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& argv) {
    CommandLine line;
    std::vector<std::string> beforeCommand; // play options given before any command
    bool seenCommand = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        // --data-dir is global: before or after the command.
        if (arg == "--data-dir") {
            // An empty value, as from an unset shell variable in quotes, is refused like a missing
            // one.
            if (i + 1 >= argv.size() || argv[i + 1].empty()) {
                line.error = "--data-dir needs a folder";
                return line;
            }
            line.dataDir = std::filesystem::path(argv[++i]);
            continue;
        }
        // rfind with position 0 looks only at the start of the argument, so this is a prefix test.
        if (arg.rfind(kDataDirEquals, 0) == 0) {
            if (arg.size() == kDataDirEquals.size()) {
                line.error = "--data-dir needs a folder";
                return line;
            }
            line.dataDir = std::filesystem::path(arg.substr(kDataDirEquals.size()));
            continue;
        }
        // --cloud-url is global too.
        if (arg == "--cloud-url") {
            if (i + 1 >= argv.size() || argv[i + 1].empty()) {
                line.error = "--cloud-url needs the address of a saved-games server";
                return line;
            }
            line.cloudUrl = argv[++i];
            continue;
        }
        // --cloud-dir is global too.
        if (arg == "--cloud-dir") {
            if (i + 1 >= argv.size() || argv[i + 1].empty()) {
                line.error = "--cloud-dir needs a folder";
                return line;
            }
            line.cloudDir = std::filesystem::path(argv[++i]);
            continue;
        }
        if (arg.rfind(kCloudDirEquals, 0) == 0) {
            if (arg.size() == kCloudDirEquals.size()) {
                line.error = "--cloud-dir needs a folder";
                return line;
            }
            line.cloudDir = std::filesystem::path(arg.substr(kCloudDirEquals.size()));
            continue;
        }
        // After the command everything but the global options passes through untouched, --help
        // included: "cloud --help" reaches the cloud command as its own argument.
        if (seenCommand) {
            line.args.push_back(arg);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A play option before the command: the command is play.
            beforeCommand.push_back(arg);
            if (TakesValue(arg) && i + 1 < argv.size()) {
                beforeCommand.push_back(argv[++i]);
            }
        } else if (IsCommand(arg)) {
            // Options held back so far can only belong to play. "--seed 7 save" ends here, naming
            // --seed as unknown for save.
            if (arg != "play" && !beforeCommand.empty()) {
                line.error = "unknown option '" + beforeCommand.front() + "' for " + arg;
                return line;
            }
            line.command = arg;
            seenCommand = true;
        } else {
            line.error = "unknown command '" + arg + "'";
            return line;
        }
    }
    if (line.command.empty()) {
        line.command = "play";
    }
    // Keeps the order typed: "--seed 7 play --no-sound" gives --seed, 7, --no-sound. For other
    // commands the held list is empty here, by the check above.
    line.args.insert(line.args.begin(), beforeCommand.begin(), beforeCommand.end());
    return line;
}

std::filesystem::path CommandLine::DataFolderPath() const {
    return dataDir ? *dataDir : DataFolder::Default();
}

std::filesystem::path CommandLine::CloudFolderPath() const {
    if (cloudDir) {
        return *cloudDir;
    }
    const std::filesystem::path data = DataFolderPath();
    // An unknown data folder stays empty; joining it with "cloud" would give a folder relative to
    // the working directory.
    return data.empty() ? data : data / "cloud";
}

} // namespace tessivane
