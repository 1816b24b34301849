// One whole frame of the main scene: every Update that runs each frame
// (the upgrade menu's refresh, which runs the controller's full refresh
// twice, the production bar, the founding panel's checks when open, the
// text display's routines, particles and sounds), the physics steps and the
// routines. Two states: a company just founded, with production unlocked,
// and a late game (office level 150, a balance of 300 or 2,400 digits, the
// longest a save record holds, every upgrade near its top) with the upgrade
// menu open.

#include "RunningScene.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace tessivane {
namespace {

using bench::kFrameStep;
using bench::RunningScene;

// Times the frames; counts how often a frame changed the balance (a
// production cycle, a franchise's pay): only then may a frame cost more
// with a longer balance.
void TimeFrames(benchmark::State& state, RunningScene& running) {
    std::int64_t balanceChanges = 0;
    for (auto _ : state) {
        const void* before = GameData::dataInstance().gameInfo.totalCash.Identity();
        running.scene.Frame(kFrameStep);
        balanceChanges += GameData::dataInstance().gameInfo.totalCash.Identity() != before ? 1 : 0;
    }
    state.counters["cash_digits"] =
        static_cast<double>(GameData::dataInstance().gameInfo.totalCash.ToString().size());
    state.counters["balance_changes"] =
        static_cast<double>(balanceChanges) / static_cast<double>(state.iterations());
}

void BM_FrameFreshCompany(benchmark::State& state) {
    RunningScene running;
    running.UnlockProduction();
    running.scene.Frame(kFrameStep);
    TimeFrames(state, running);
}
BENCHMARK(BM_FrameFreshCompany)->Unit(benchmark::kMicrosecond);

void BM_FrameLateGame(benchmark::State& state) {
    RunningScene running;
    const std::string fault = running.MakeLateGame(static_cast<std::size_t>(state.range(0)));
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    running.scene.Frame(kFrameStep);
    TimeFrames(state, running);
}
BENCHMARK(BM_FrameLateGame)
    ->ArgName("cash_digits")
    ->Arg(300)
    ->Arg(2400)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
