// The balance simulator.
//
// BM_SimulatedHour: one simulated hour of play by the default bot
// (greedy-income, 3 taps a second; the game stepped at 5 frames a second,
// the default, and at 10), from a first start through founding, both
// tutorials and several company resets. `sim_s_per_hour` is the wall time
// one simulated hour takes.
//
// BM_LongRunMemory: one run of 200 simulated hours with the sinks the
// command uses (the CSV written to a file, the plot series, the report);
// the resident set and the heap in use are read at 20, 100 and 200 hours.
// The rows are streamed, so both stay flat. It checks its own set-up: the
// run reaches 200 hours with company resets all along, every row reached
// the CSV file, the plot series stayed within its bound, and the process's
// figures could be read; else it fails.

#include "engine/Debug.hpp"
#include "engine/MemorySettingsStore.hpp"
#include "engine/PlayerPrefs.hpp"
#include "sim/PlotSeries.hpp"
#include "sim/RunCsv.hpp"
#include "sim/RunReport.hpp"
#include "sim/SimOptions.hpp"
#include "sim/Simulation.hpp"
#include "state/GameData.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace tessivane {
namespace {

// A fresh game and a fresh folder for one simulated run.
class SimulatedRun {
public:
    explicit SimulatedRun(const SimOptions& options)
        : m_folder(std::filesystem::temp_directory_path() / "tessivane-bench-sim") {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        GameData::ResetDataInstance();
        PlayerPrefs::Install(std::make_shared<MemorySettingsStore>());
        simulation = std::make_unique<Simulation>(options, TESSIVANE_DATA_DIR, m_folder);
    }
    SimulatedRun(const SimulatedRun&) = delete;
    SimulatedRun& operator=(const SimulatedRun&) = delete;
    SimulatedRun(SimulatedRun&&) = delete;
    SimulatedRun& operator=(SimulatedRun&&) = delete;
    ~SimulatedRun() {
        simulation.reset();
        std::filesystem::remove_all(m_folder);
        GameData::ResetDataInstance();
    }

    const std::filesystem::path& folder() const { return m_folder; }

    std::unique_ptr<Simulation> simulation;

private:
    std::filesystem::path m_folder;
};

bool StartSdl(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return false;
    }
    Debug::SetEchoToStandardError(false);
    return true;
}

void StopSdl() {
    TTF_Quit();
    SDL_Quit();
}

void BM_SimulatedHour(benchmark::State& state) {
    if (!StartSdl(state)) {
        return;
    }
    SimOptions options;
    options.hours = static_cast<double>(state.range(0)) / 60.0;
    options.fps = static_cast<int>(state.range(1));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<SimulatedRun> run(std::in_place, options);
        std::ostringstream trace;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run->simulation->Run(trace);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_hour"] =
        seconds / static_cast<double>(state.iterations()) / options.hours;
    StopSdl();
}
// Arguments: simulated minutes, frames a second.
BENCHMARK(BM_SimulatedHour)
    ->ArgNames({"minutes", "fps"})
    ->Args({60, 10})
    ->Args({60, 5})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The resident set of this process in MiB (VmRSS of /proc/self/status);
// 0 when it cannot be read.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0; // in kB
        }
    }
    return 0;
}

// The heap in use in MiB: allocated chunks and mapped blocks.
double HeapMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// The heap the allocator holds from the system in MiB, in use or free.
double HeldMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.arena + heap.hblkhd) / (1024.0 * 1024.0);
}

std::int64_t LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::int64_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

void BM_LongRunMemory(benchmark::State& state) {
    if (!StartSdl(state)) {
        return;
    }
    constexpr std::array<double, 3> kAtHours = {20, 100, 200};
    SimOptions options;
    options.hours = kAtHours.back();
    for (auto _ : state) {
        SimulatedRun run(options);
        std::ofstream rows(run.folder() / "run.csv", std::ios::binary | std::ios::trunc);
        std::ofstream trace(run.folder() / "inputs.txt", std::ios::binary | std::ios::trunc);
        RunCsv csv(rows);
        PlotSeries series;
        RunReport report;
        run.simulation->record().AddSink(csv);
        run.simulation->record().AddSink(series);
        run.simulation->record().AddSink(report);
        std::array<double, kAtHours.size()> resident{};
        std::array<double, kAtHours.size()> heap{};
        std::array<double, kAtHours.size()> held{};
        std::size_t next = 0;
        run.simulation->Run(trace, [&](double share) {
            while (next < kAtHours.size() && share * options.hours >= kAtHours[next] - 1e-9) {
                resident[next] = ResidentMiB();
                heap[next] = HeapMiB();
                held[next] = HeldMiB();
                ++next;
            }
        });
        rows.close();
        const RunRecord& record = run.simulation->record();
        if (next != kAtHours.size() || resident.front() <= 0) {
            state.SkipWithError("the resident set was not read at 20, 100 and 200 hours");
            break;
        }
        if (!record.last() || record.last()->seconds < options.hours * 3600 - 1 ||
            record.last()->resets < 100) {
            state.SkipWithError("the run did not play 200 hours with company resets");
            break;
        }
        if (LinesOf(run.folder() / "run.csv") != record.rows() + 1 || record.rows() < 10000) {
            state.SkipWithError("the rows did not all reach the CSV file");
            break;
        }
        if (series.Points().size() > PlotSeries::kMostPoints) {
            state.SkipWithError("the plot series outgrew its bound");
            break;
        }
        for (std::size_t i = 0; i < kAtHours.size(); ++i) {
            const std::string at = std::to_string(static_cast<int>(kAtHours[i])) + "h";
            state.counters["rss_mib_" + at] = resident[i];
            state.counters["heap_mib_" + at] = heap[i];
            state.counters["held_mib_" + at] = held[i];
        }
        state.counters["rows"] = static_cast<double>(record.rows());
        state.counters["resets"] = record.last()->resets;
    }
    StopSdl();
}
BENCHMARK(BM_LongRunMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
