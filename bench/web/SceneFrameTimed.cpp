// The scene frame timed the same way in WebAssembly (under node) and
// natively, so that the two figures are comparable: Google Benchmark has
// no WebAssembly build here, so both sides use this one harness. The same
// states as SceneFrameBench (RunningScene): a company just founded with
// production unlocked, and the late game at a 300-digit balance. Each state
// runs a warm-up of frames first, then batches of frames timed with the
// steady clock; it prints the median and the minimum time of a frame over
// the batches, in microseconds. A state that does not hold fails the run.

#include "RunningScene.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct FrameTimes {
    double minimum = 0.0;
    double median = 0.0;
};

FrameTimes TimeFrames(tessivane::bench::RunningScene& running) {
    using Clock = std::chrono::steady_clock;
    constexpr int kWarmUpFrames = 1200;
    constexpr int kBatches = 15;
    constexpr int kFramesPerBatch = 400;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        running.scene.Frame(tessivane::bench::kFrameStep);
    }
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
    return {batches.front(), batches[batches.size() / 2]};
}

void Print(const char* name, const FrameTimes& times) {
    std::printf("%-36s median %6.2f us  min %6.2f us\n", name, times.median, times.minimum);
}

} // namespace

int main() {
    {
        tessivane::bench::RunningScene running;
        running.UnlockProduction();
        if (tessivane::GameData::dataInstance().floorInfo.AutoProductionLevel < 1) {
            std::fprintf(stderr, "BM_FrameFreshCompany: production did not unlock\n");
            return 1;
        }
        Print("BM_FrameFreshCompany", TimeFrames(running));
    }
    {
        tessivane::bench::RunningScene running;
        const std::string fault = running.MakeLateGame(300);
        if (!fault.empty()) {
            std::fprintf(stderr, "BM_FrameLateGame/cash_digits:300: %s\n", fault.c_str());
            return 1;
        }
        Print("BM_FrameLateGame/cash_digits:300", TimeFrames(running));
    }
    return 0;
}
