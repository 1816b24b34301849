// The balance simulator: one simulated hour of play by the default bot
// (greedy-income, 3 taps a second; the game stepped at 5 frames a second, the
// default, and at 10),
// from a first start through founding, both tutorials and several company
// resets. `sim_s_per_hour` is the wall time one simulated hour takes.

#include "engine/Debug.hpp"
#include "engine/MemorySettingsStore.hpp"
#include "engine/PlayerPrefs.hpp"
#include "sim/SimOptions.hpp"
#include "sim/Simulation.hpp"
#include "state/GameData.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

namespace tessivane {
namespace {

void BM_SimulatedHour(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Debug::SetEchoToStandardError(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tessivane-bench-sim";
    SimOptions options;
    options.hours = state.range(0) / 60.0;
    options.fps = static_cast<int>(state.range(1));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameData::ResetDataInstance();
        PlayerPrefs::Install(std::make_shared<MemorySettingsStore>());
        auto simulation = std::make_unique<Simulation>(options, TESSIVANE_DATA_DIR, folder);
        std::ostringstream trace;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        simulation->Run(trace);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        simulation.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_hour"] =
        seconds / static_cast<double>(state.iterations()) / options.hours;
    std::filesystem::remove_all(folder);
    GameData::ResetDataInstance();
    TTF_Quit();
    SDL_Quit();
}
// Arguments: simulated minutes, frames a second.
BENCHMARK(BM_SimulatedHour)
    ->ArgNames({"minutes", "fps"})
    ->Args({60, 10})
    ->Args({60, 5})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
