/*
 * Plays one or more simulated games in turn and writes the results of each into that run's output
 * folder. Run checks the arguments and the output folders before SDL starts, then takes each run
 * through ImportStart, when a starting record is given, and Simulate; Compare comes last, when
 * policies are compared. During a run one stream of rows feeds the CSV, the plot series and the
 * RunReport, and the reports outlive their runs so that Compare can set them side by side. The
 * runs share process-wide game data, so they follow one another and each starts from a reset.
 */
#include "app/SimCommand.hpp"

#include "app/AppFolder.hpp"
#include "app/PlayCommand.hpp"
#include "app/SaveTool.hpp"
#include "engine/Debug.hpp"
#include "engine/PlayerPrefs.hpp"
#include "sim/PlotSeries.hpp"
#include "sim/ProgressBar.hpp"
#include "sim/ProgressPlots.hpp"
#include "sim/RunCsv.hpp"
#include "sim/RunReport.hpp"
#include "sim/SimOptions.hpp"
#include "sim/Simulation.hpp"
#include "state/GameData.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace tessivane {

namespace {

// Three steps must agree on this path: Run refuses it when it exists, ImportStart puts the
// starting record there and Simulate opens it.
std::filesystem::path GameFolder(const SimOptions& options) {
    return options.out / "game";
}

// Stream formatting drops trailing zeros: 4.0 gives "4" and 0.25 gives "0.25", where
// std::to_string would give "4.000000".
std::string Rate(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// How the run was made, for the report's head.
std::string Setting(const SimOptions& options, bool withPolicy = true) {
    // Compare passes withPolicy = false because its columns name the policies. The row interval is
    // worked out from the time played within the simulated hours, not from the hours themselves,
    // so time away between sessions does not count.
    return (withPolicy ? "Policy " + std::string(BotPolicyName(options.policy)) + ", "
                       : std::string()) +
           Rate(options.tapRate) + " taps a second, seed " + std::to_string(options.seed) +
           ", rewarded ads " + (options.watchAds ? "watched" : "skipped") + ", " +
           (options.sessionsText.empty() ? std::string("always at the game")
                                         : "sessions \"" + options.sessionsText + "\"") +
           (options.from ? ", from " + options.from->string() : std::string()) +
           "; the game stepped at " + std::to_string(options.fps) +
           " frames a second (it runs at 60 on a phone). Rows every " +
           Rate(RunRecord::SampleEvery(options.sessions.PlayedWithin(options.hours * 3600.0))) +
           " s of play and at each moment the report names; times are since the start, time away "
           "included.";
}

std::string Title(const SimOptions& options) {
    return "Simulated run: " + std::string(BotPolicyName(options.policy)) + ", " +
           RunReport::Duration(options.hours * 3600.0);
}

} // namespace

// Returns the exit status 2 itself, so a caller can report and leave in one statement.
int SimCommand::Fail(const std::string& message) const {
    m_err << "tessivane sim: " << message << '\n';
    return 2;
}

int SimCommand::Run(const std::vector<std::string>& args) {
    // Looked for before parsing, so a request for help is answered even beside arguments that
    // Parse would refuse.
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
    // Asked up front because the plots are drawn only after a whole simulation, when a missing
    // device would cost the run.
    if (!ProgressPlots::CanDraw()) {
        return Fail("PLplot cannot write PNG here: its cairo device is missing (Debian "
                    "package plplot-driver-cairo)");
    }
    if (options.from && !std::filesystem::is_regular_file(*options.from)) {
        return Fail("--from " + options.from->string() + ": no such file");
    }
    const std::vector<SimOptions> runs = options.Runs();
    // All folders are checked before the first run starts, so a bad folder for the last policy
    // does not surface after the others have been played.
    for (const SimOptions& run : runs) {
        std::error_code failure;
        std::filesystem::create_directories(run.out, failure);
        // The error code form does not throw on a file system error. The second test also catches
        // a path that exists but is no folder.
        if (failure || !std::filesystem::is_directory(run.out)) {
            return Fail("cannot create the output folder " + run.out.string());
        }
        // An existing game folder would bring its stored state into the run, so it is refused
        // rather than reused.
        if (std::filesystem::exists(GameFolder(run))) {
            return Fail(GameFolder(run).string() +
                        " already holds a simulated game: give another --out folder or remove it");
        }
    }
    // The headless runner finds what a tap hits on an offscreen screen,
    // which needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // No subsystem is started here; the driver hint above has to be set before anything starts
    // video.
    if (SDL_Init(0) != 0) {
        return Fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    int code = 0;
    try {
        // Declared inside the try block, so the reports are gone before SDL is shut down below.
        std::vector<std::unique_ptr<RunReport>> reports;
        for (const SimOptions& run : runs) {
            // The record has to be in the store before Simulate opens the folder. ImportStart has
            // already printed the reason when it fails.
            if (run.from && !ImportStart(run)) {
                code = 2;
                break;
            }
            // Each run starts from the game state a start of the app has.
            GameData::ResetDataInstance();
            reports.push_back(std::make_unique<RunReport>());
            code = Simulate(run, *reports.back());
            if (code != 0) {
                break;
            }
        }
        if (code == 0 && !options.compare.empty()) {
            std::vector<const RunReport*> figures;
            figures.reserve(reports.size());
            for (const auto& report : reports) {
                figures.push_back(report.get());
            }
            code = Compare(options, figures);
        }
    } catch (const std::exception& problem) {
        code = Fail(problem.what());
    }
    // Reached after success, a failed run and a caught exception alike, since nothing returns
    // between SDL_Init and here.
    TTF_Quit();
    SDL_Quit();
    return code;
}

int SimCommand::Compare(const SimOptions& options, const std::vector<const RunReport*>& reports) {
    std::vector<std::pair<std::string, const RunReport*>> columns;
    const std::vector<SimOptions> runs = options.Runs();
    // Runs() is asked again and matched to the reports by index, so it must give the runs in the
    // order Run played them.
    for (std::size_t i = 0; i < runs.size() && i < reports.size(); ++i) {
        columns.emplace_back(BotPolicyName(runs[i].policy), reports[i]);
    }
    std::ostringstream text;
    text << "# Policies compared, " << RunReport::Duration(options.hours * 3600.0) << "\n\n"
         << Setting(options, false)
         << " Each column is one run; its folder holds its own report, rows and plots.\n\n";
    RunReport::WriteComparison(text, columns);
    std::ofstream file(options.out / "report.md", std::ios::binary | std::ios::trunc);
    file << text.str();
    if (!file) {
        return Fail("cannot write " + (options.out / "report.md").string());
    }
    m_out << '\n' << text.str();
    return 0;
}

bool SimCommand::ImportStart(const SimOptions& options) const {
    // The import's output is caught in memory: its normal lines are dropped, and its complaints
    // are shown only when it fails.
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

int SimCommand::Simulate(const SimOptions& options, RunReport& report) {
    const std::filesystem::path game = GameFolder(options);
    if (!AppFolder::Open(game, m_err)) {
        return 2;
    }
    // The game's own lines go to the log in the run's data folder.
    Debug::SetEchoToStandardError(false);
    std::ofstream trace(options.out / "inputs.txt", std::ios::binary | std::ios::trunc);
    std::ofstream rows(options.out / "run.csv", std::ios::binary | std::ios::trunc);
    if (!trace || !rows) {
        return Fail("cannot write the results into " + options.out.string());
    }
    Simulation simulation(options, PlayCommand::GameDataFolder(), game);
    // The rows go to the file, the plots' series and the report as they come.
    RunCsv csv(rows);
    PlotSeries series;
    // The sinks are attached before the run so that they see its rows from the first one. The CSV
    // writer works on `rows`, which therefore stays open until the run has ended.
    simulation.record().AddSink(csv);
    simulation.record().AddSink(series);
    simulation.record().AddSink(report);
    trace << simulation.TraceHeader();
    std::optional<ProgressBar> bar;
    // The bar is drawn only when standard error is a terminal, so redirected output is not filled
    // with redraws.
    if (options.progress && isatty(STDERR_FILENO) == 1) {
        bar.emplace(m_err, options.hours * 3600.0);
    }
    simulation.Run(trace, [&bar](double share) {
        if (bar) {
            bar->Show(share);
        }
    });
    if (bar) {
        bar->Finish();
    }
    // Closing flushes what is still buffered. A failed write leaves the stream in a failed state,
    // which the check after the report picks up.
    trace.close();
    rows.close();
    // A failure here is reported but does not change the exit status, and the remaining results
    // are still written.
    if (!PlayerPrefs::Save()) {
        m_err << "tessivane sim: the game's settings store in " << game.string()
              << " could not be written\n";
    }
    std::ofstream state(options.out / "state.json", std::ios::binary | std::ios::trunc);
    state << simulation.StateJson() << '\n';
    std::ofstream markdown(options.out / "report.md", std::ios::binary | std::ios::trunc);
    report.Write(markdown, Title(options), Setting(options));
    RunReport::WriteCollected(markdown, simulation.collectedBy());
    markdown.close();
    if (!rows || !state || !trace || !markdown) {
        return Fail("cannot write the results into " + options.out.string());
    }
    // The plots are drawn from the series gathered during the run; the CSV file is not read back.
    const ProgressPlots plots(series);
    plots.DrawIncome(options.out / "income.png");
    plots.DrawEarnings(options.out / "earnings.png");
    plots.DrawBalance(options.out / "balance.png");
    plots.DrawLevel(options.out / "level.png");

    // The printed report is a variant of the file's, chosen by the last argument; the closing line
    // tells the reader that report.md has each company reset.
    report.Write(m_out, Title(options), Setting(options), false);
    m_out << "\nwritten to " << options.out.string()
          << ": report.md (with each company reset), run.csv, income.png, earnings.png, "
             "balance.png, level.png, inputs.txt, state.json, game/\n";
    return 0;
}

} // namespace tessivane
