// The scene frame benchmark for the web build, run under node: Google
// Benchmark has no WebAssembly build here, so the same frames of the same
// states (RunningScene) are timed with the steady clock. Prints the median
// time of a frame over batches, in microseconds, as SceneFrameBench's
// BM_FrameFreshCompany and BM_FrameLateGame/cash_digits:300 do natively.

#include "RunningScene.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double MedianFrameMicroseconds(tessivane::bench::RunningScene& running) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatches = 15;
    constexpr int kFramesPerBatch = 200;
    std::vector<double> batches;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto start = Clock::now();
        for (int frame = 0; frame < kFramesPerBatch; ++frame) {
            running.scene.Frame(tessivane::bench::kFrameStep);
        }
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        batches.push_back(spent.count() / kFramesPerBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

} // namespace

int main() {
    {
        tessivane::bench::RunningScene running;
        running.UnlockProduction();
        running.scene.Frame(tessivane::bench::kFrameStep);
        std::printf("BM_FrameFreshCompany %.1f us\n", MedianFrameMicroseconds(running));
    }
    {
        tessivane::bench::RunningScene running;
        running.MakeLateGame(300);
        running.scene.Frame(tessivane::bench::kFrameStep);
        std::printf("BM_FrameLateGame/cash_digits:300 %.1f us\n", MedianFrameMicroseconds(running));
    }
    return 0;
}
