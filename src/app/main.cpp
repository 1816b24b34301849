// tessivane: the game's one executable. Parses the command line and hands
// over to the command it names.

#include "app/CommandLine.hpp"
#include "app/NotificationsCommand.hpp"
#include "app/SaveTool.hpp"
#ifdef TESSIVANE_HAS_CLOUD_CLIENT
#include "app/CloudCommand.hpp"
#include "platform/HttpCloudTransport.hpp"
#endif
#ifdef TESSIVANE_HAS_FRONTEND
#include "app/PlayCommand.hpp"
#include "app/SimCommand.hpp"
#endif

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The commands named here are matched one by one in main, so a new command needs both a line here
// and a branch there. The view spans a whole string literal, so its data() ends in a null and can
// go to fputs.
constexpr std::string_view kUsage =
    R"(usage: tessivane [--data-dir DIR] [--cloud-dir DIR | --cloud-url URL] [COMMAND ...] (options before or after the command)

commands:
  play                 open the game in a window (the default)
      [--window WxH] [--no-sound] [--seed N]
      --headless --script FILE [--screenshot PNG] [--window WxH] [--seed N]
                       play the same scene with no window, from a script
  save ...             show, decode, encode, check, export and import the stored record
  notifications        list the notifications scheduled on this machine
  cloud ...            sign this device in to a saved-games server (--cloud-url):
                       sign-up NAME, sign-in NAME, link-code, link CODE, status,
                       sign-out (tessivane cloud --help)
  sim [--hours H] [--policy P] [--out DIR] ...
                       play the game headless with a bot and plot the run
                       (tessivane sim --help)

options:
  --data-dir DIR       keep settings, saves and logs in DIR
  --cloud-dir DIR      keep the cloud save slots in DIR, an existing folder
                       (default DATA/cloud, made at the first cloud save)
  --cloud-url URL      keep them on a saved-games server instead (http://HOST:PORT,
                       https:// behind a proxy); sign in with `tessivane cloud`
  --help               show this text
  --version            show the version
)";

// Looks only at the arguments left for the command; a --help that CommandLine took for itself
// arrives as line.help and is answered in main.
bool AsksForHelp(const tessivane::CommandLine& line) {
    return std::find(line.args.begin(), line.args.end(), "--help") != line.args.end() ||
           std::find(line.args.begin(), line.args.end(), "-h") != line.args.end();
}

// Returns 2 for anything that stops the game from being opened: no data folder, bad options or a
// bad server address. A build without the front end keeps this function, so `play` is still a
// known command there and gets a message of its own.
int Play(const tessivane::CommandLine& line) {
#ifdef TESSIVANE_HAS_FRONTEND
    // Help comes before the folder lookup, so it works on a machine where no data folder can be
    // found.
    if (AsksForHelp(line)) {
        std::fputs(tessivane::PlayCommand::Usage(), stdout);
        return 0;
    }
    const auto folder = line.DataFolderPath();
    if (folder.empty()) {
        std::fputs("tessivane: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n", stderr);
        return 2;
    }
    std::string error;
    tessivane::PlayCommand::Options options = tessivane::PlayCommand::Parse(line.args, error);
    if (!error.empty()) {
        std::cerr << "tessivane: " << error << '\n';
        return 2;
    }
    // The path alone cannot tell a folder named with --cloud-dir from the default one, so a flag
    // goes along with it.
    options.cloudFolder = line.CloudFolderPath();
    options.cloudFolderGiven = line.cloudDir.has_value();
#ifdef TESSIVANE_HAS_CLOUD_CLIENT
    if (line.cloudUrl) {
        // The address is checked before any window opens, so a mistyped one ends as a usage error
        // and not as a failed connection during play.
        if (!tessivane::HttpCloudTransport::IsUsableUrl(*line.cloudUrl)) {
            std::cerr << "tessivane: --cloud-url needs http://HOST[:PORT] or https://HOST[:PORT]\n";
            return 2;
        }
        options.cloudUrl = *line.cloudUrl;
    }
#endif
    return tessivane::PlayCommand(folder, std::move(options), std::cerr).Run();
#else
    (void)line;
    std::fputs("tessivane: this build has no game window\n", stderr);
    return 2;
#endif
}

// No data folder is looked up: a simulated game lives under the simulator's own output folder.
int Sim(const tessivane::CommandLine& line) {
#ifdef TESSIVANE_HAS_FRONTEND
    return tessivane::SimCommand(std::cout, std::cerr).Run(line.args);
#else
    (void)line;
    std::fputs("tessivane: this build has no simulator\n", stderr);
    return 2;
#endif
}

// Hands the arguments on unread; SaveTool picks the subcommand, and its status becomes the exit
// status of the program.
int Save(const tessivane::CommandLine& line) {
    const auto folder = line.DataFolderPath();
    if (folder.empty()) {
        std::fputs("tessivane: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n", stderr);
        return 2;
    }
    return tessivane::SaveTool(folder, std::cout, std::cerr).Run(line.args);
}

int Notifications(const tessivane::CommandLine& line) {
    if (AsksForHelp(line)) {
        std::fputs(tessivane::NotificationsCommand::Usage(), stdout);
        return 0;
    }
    const auto folder = line.DataFolderPath();
    if (folder.empty()) {
        std::fputs("tessivane: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n", stderr);
        return 2;
    }
    // Leftover words are an error instead of being ignored. A missing data folder is reported
    // first, as that check stands above.
    if (!line.args.empty()) {
        std::cerr << "tessivane: notifications takes no arguments\n\n"
                  << tessivane::NotificationsCommand::Usage();
        return 2;
    }
    return tessivane::NotificationsCommand(folder, std::cout).Run();
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char*> raw(argv, static_cast<std::size_t>(argc));
    // The program name is skipped. With argc 0 the span is empty and stepping past its start would
    // be out of bounds, hence the test.
    const std::vector<std::string> args(raw.begin() + (raw.empty() ? 0 : 1), raw.end());
    const auto line = tessivane::CommandLine::Parse(args);
    // Help and version are answered before the parse error is looked at, so either one wins over a
    // bad option on the same line.
    if (line.help) {
        std::fputs(kUsage.data(), stdout);
        return 0;
    }
    if (line.version) {
        std::fputs("tessivane " TESSIVANE_VERSION "\n", stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "tessivane: " << line.error << "\n\n" << kUsage;
        return 2;
    }
    if (line.command == "save") {
        return Save(line);
    }
    if (line.command == "notifications") {
        return Notifications(line);
    }
#ifdef TESSIVANE_HAS_CLOUD_CLIENT
    // Compiled only with the cloud client; in a build without it the word falls through to the
    // unknown command message and status 2.
    if (line.command == "cloud") {
        const auto folder = line.DataFolderPath();
        if (folder.empty()) {
            std::fputs("tessivane: no data folder: set --data-dir, XDG_DATA_HOME or HOME\n",
                       stderr);
            return 2;
        }
        return tessivane::CloudCommand(folder, line.cloudUrl.value_or(""), std::cout, std::cerr)
            .Run(line.args);
    }
#endif
    // Compared in every build, since Sim and Play themselves answer when the front end is absent.
    if (line.command == "sim") {
        return Sim(line);
    }
    if (line.command == "play") {
        return Play(line);
    }
    // An empty command would end here too. The default, play, must therefore already be filled in
    // by CommandLine::Parse.
    std::cerr << "tessivane: unknown command '" << line.command << "'\n\n" << kUsage;
    return 2;
}
