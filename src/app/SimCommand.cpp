#include "app/SimCommand.hpp"

#include "app/AppFolder.hpp"
#include "app/PlayCommand.hpp"
#include "app/SaveTool.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "sim/ProgressBar.hpp"
#include "sim/ProgressPlots.hpp"
#include "sim/SimOptions.hpp"
#include "sim/Simulation.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace tessivane {

namespace {

std::filesystem::path GameFolder(const SimOptions& options) {
    return options.out / "game";
}

std::string Rate(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

int SimCommand::Fail(const std::string& message) const {
    m_err << "tessivane sim: " << message << '\n';
    return 2;
}

int SimCommand::Run(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        m_out << SimOptions::Usage();
        return 0;
    }
    std::string error;
    const SimOptions options = SimOptions::Parse(args, error);
    if (!error.empty()) {
        return Fail(error + " (see tessivane sim --help)");
    }
    if (!ProgressPlots::CanDraw()) {
        return Fail("PLplot cannot write PNG here: its cairo device is missing (Debian "
                    "package plplot-driver-cairo)");
    }
    if (options.from && !std::filesystem::is_regular_file(*options.from)) {
        return Fail("--from " + options.from->string() + ": no such file");
    }
    std::error_code failure;
    std::filesystem::create_directories(options.out, failure);
    if (failure || !std::filesystem::is_directory(options.out)) {
        return Fail("cannot create the output folder " + options.out.string());
    }
    if (std::filesystem::exists(GameFolder(options))) {
        return Fail(GameFolder(options).string() +
                    " already holds a simulated game: give another --out folder or remove it");
    }
    if (options.from && !ImportStart(options)) {
        return 2;
    }
    // The headless runner finds what a tap hits on an offscreen screen,
    // which needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        return Fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    int code = 2;
    try {
        code = Simulate(options);
    } catch (const std::exception& problem) {
        code = Fail(problem.what());
    }
    TTF_Quit();
    SDL_Quit();
    return code;
}

bool SimCommand::ImportStart(const SimOptions& options) const {
    std::ostringstream said;
    std::ostringstream complaint;
    if (SaveTool(GameFolder(options), said, complaint).Run({"import", options.from->string()}) !=
        0) {
        m_err << "tessivane sim: cannot start from " << options.from->string() << ":\n"
              << complaint.str();
        return false;
    }
    return true;
}

int SimCommand::Simulate(const SimOptions& options) {
    const std::filesystem::path game = GameFolder(options);
    if (!AppFolder::Open(game, m_err)) {
        return 2;
    }
    // The game's own lines go to the log in the run's data folder.
    Debug::SetEchoToStandardError(false);
    std::ofstream trace(options.out / "inputs.txt", std::ios::binary | std::ios::trunc);
    if (!trace) {
        return Fail("cannot write " + (options.out / "inputs.txt").string());
    }
    Simulation simulation(options, PlayCommand::GameDataFolder(), game);
    trace << simulation.TraceHeader();
    const double total = options.hours * 3600.0;
    std::optional<ProgressBar> bar;
    if (options.progress && isatty(STDERR_FILENO) == 1) {
        bar.emplace(m_err, total);
    }
    simulation.Run(trace, [&bar](double share) {
        if (bar) {
            bar->Show(share);
        }
    });
    if (bar) {
        bar->Finish();
    }
    trace.close();
    if (!PlayerPrefs::Save()) {
        m_err << "tessivane sim: the game's settings store in " << game.string()
              << " could not be written\n";
    }
    std::ofstream csv(options.out / "run.csv", std::ios::binary | std::ios::trunc);
    simulation.record().WriteCsv(csv);
    std::ofstream state(options.out / "state.json", std::ios::binary | std::ios::trunc);
    state << simulation.StateJson() << '\n';
    if (!csv || !state || !trace) {
        return Fail("cannot write the results into " + options.out.string());
    }
    const ProgressPlots plots(simulation.record());
    plots.DrawMoney(options.out / "money.png");
    plots.DrawLevel(options.out / "level.png");

    m_out << "simulated " << RunRecord::Duration(total) << ": policy "
          << BotPolicyName(options.policy) << ", " << Rate(options.tapRate)
          << " taps a second, seed " << options.seed << ", rewarded ads "
          << (options.watchAds ? "watched" : "skipped") << ", the game stepped at " << options.fps
          << " frames a second (it runs at 60 on a phone)\n";
    simulation.record().WriteSummary(
        m_out, [&simulation](const BigInt& amount) { return simulation.ShortForm(amount); });
    m_out << "written to " << options.out.string()
          << ": run.csv, money.png, level.png, inputs.txt, state.json, game/\n";
    return 0;
}

} // namespace tessivane
