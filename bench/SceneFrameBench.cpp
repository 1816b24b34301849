// One whole frame of the main scene: every Update that runs each frame
// (the upgrade menu's refresh, which runs the controller's full refresh
// twice, the production bar, the founding panel's checks when open, the
// text display's routines, particles and sounds), the physics steps and the
// routines. Two states: a company just founded, with production unlocked,
// and a late game (office level 150, a balance of 300 or 10,000 digits,
// every upgrade near its top) with the upgrade menu open.

#include "RunningScene.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace tessivane {
namespace {

using bench::kFrameStep;
using bench::RunningScene;

void BM_FrameFreshCompany(benchmark::State& state) {
    RunningScene running;
    running.UnlockProduction();
    running.scene.Frame(kFrameStep);
    for (auto _ : state) {
        running.scene.Frame(kFrameStep);
    }
    state.counters["cash_digits"] =
        static_cast<double>(GameData::dataInstance().gameInfo.totalCash.ToString().size());
}
BENCHMARK(BM_FrameFreshCompany)->Unit(benchmark::kMicrosecond);

void BM_FrameLateGame(benchmark::State& state) {
    RunningScene running;
    running.MakeLateGame(static_cast<std::size_t>(state.range(0)));
    running.scene.Frame(kFrameStep);
    for (auto _ : state) {
        running.scene.Frame(kFrameStep);
    }
    state.counters["cash_digits"] =
        static_cast<double>(GameData::dataInstance().gameInfo.totalCash.ToString().size());
}
BENCHMARK(BM_FrameLateGame)
    ->ArgName("cash_digits")
    ->Arg(300)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
