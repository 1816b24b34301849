// A headless tap on the tap area, as `tessivane play --headless` taps it
// (the `tap` command), timed beside the frame it comes with. The company is
// a returning player's with production running (FoundedCompany).

#include "FoundedCompany.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <string>

namespace tessivane {
namespace {

using bench::FoundedCompany;
using bench::Sdl;
using bench::Stage;

// A headless tap on the tap area with its frame, the picture left undrawn
// as a script leaves it, beside the same frame without a tap: batches of
// each alternate, and `tap_over_frame_us` is what the tap adds. Run long
// enough, every tap's money text is still rising when later taps come, as
// in `tap 100000`. Every tap must reach the tap area (`taps_reached`, the
// game's own tap count, per tap); one that does not fails the benchmark.
void BM_HeadlessTap(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 16;
    const Sdl sdl(state);
    if (!sdl.ok()) {
        return;
    }
    FoundedCompany company(true, Stage::Producing);
    if (!SetUpHolds(state, company, Stage::Producing, true)) {
        return;
    }
    const std::int64_t countedBefore = FoundedCompany::TapsCounted();
    Clock::duration tapping{};
    Clock::duration framing{};
    std::int64_t taps = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            company.runner().Tap();
        }
        const auto tapped = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            company.runner().Frame();
        }
        framing += Clock::now() - tapped;
        tapping += tapped - start;
        taps += kBatch;
    }
    const std::int64_t reached = FoundedCompany::TapsCounted() - countedBefore;
    if (reached != taps) {
        const std::string fault = std::to_string(taps - reached) + " of " + std::to_string(taps) +
                                  " taps did not reach the tap area";
        state.SkipWithError(fault.c_str());
        return;
    }
    const auto perTap = [taps](Clock::duration spent) {
        return std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(taps);
    };
    state.counters["taps_reached"] = static_cast<double>(reached) / static_cast<double>(taps);
    state.counters["tap_frame_us"] = perTap(tapping);
    state.counters["frame_us"] = perTap(framing);
    state.counters["tap_over_frame_us"] = perTap(tapping) - perTap(framing);
}
BENCHMARK(BM_HeadlessTap)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
