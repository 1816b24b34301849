// Frames per second of the main scene played headless at 540 x 960, as
// `tessivane play --headless` plays it: one frame of the scene at 1/60 s
// and, with drawing on, the picture brought up to date offscreen by the
// software renderer. The company is a returning player's, started from its
// stored record; the screens timed are an idle one (founded, nothing
// changes), production running, and a late game with production running
// (FoundedCompany). Each benchmark checks that its state holds and fails
// when it does not. The tap is timed in HeadlessTapBench.

#include "FoundedCompany.hpp"
#include "MainWithWriter.hpp"
#include "state/save/SaveRecordText.hpp"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace tessivane {
namespace {

using bench::FoundedCompany;
using bench::Sdl;
using bench::Stage;

// The timed loop on its own, so that an instruction count can be limited
// to it (valgrind --tool=callgrind --toggle-collect='*TimedFrames*').
[[gnu::noinline]] void TimedFrames(benchmark::State& state, HeadlessRunner& runner) {
    for (auto _ : state) {
        runner.Frame();
        runner.Draw();
    }
}

void Frames(benchmark::State& state, bool draw, Stage stage) {
    const Sdl sdl(state);
    if (!sdl.ok()) {
        return;
    }
    FoundedCompany company(draw, stage);
    if (!SetUpHolds(state, company, stage, draw)) {
        return;
    }
    // Warm-up: the first drawing makes every texture.
    for (int frame = 0; frame < 60; ++frame) {
        company.runner().Frame();
        company.runner().Draw();
    }
    TimedFrames(state, company.runner());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HeadlessFrameDrawn(benchmark::State& state) {
    Frames(state, true, Stage::Producing);
}
BENCHMARK(BM_HeadlessFrameDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameDrawnIdle(benchmark::State& state) {
    Frames(state, true, Stage::Founded);
}
BENCHMARK(BM_HeadlessFrameDrawnIdle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameDrawnLateGame(benchmark::State& state) {
    Frames(state, true, Stage::LateGame);
}
BENCHMARK(BM_HeadlessFrameDrawnLateGame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameNotDrawn(benchmark::State& state) {
    Frames(state, false, Stage::Producing);
}
BENCHMARK(BM_HeadlessFrameNotDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Writes the stored record of the late game that these benchmarks start
// from (a Base64 text, as `tessivane save import` takes it).
int WriteStoredLateGame(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SaveRecordText::Encode(bench::StoredState(Stage::LateGame)) << '\n';
    return out ? 0 : 1;
}

} // namespace
} // namespace tessivane

// `--write-stored=PATH` writes the late game's record and stops, so that
// tools/bench-idle.sh plays the very same state in a window.
int main(int argc, char** argv) {
    return tessivane::bench::MainWithWriter(argc, argv,
                                            "--write-stored=", tessivane::WriteStoredLateGame);
}
