// Frames per second of the main scene played headless at 540 x 960, as
// `tessivane play --headless` plays it: one frame of the scene at 1/60 s
// and, with drawing on, the picture brought up to date offscreen by the
// software renderer. The company is a returning player's, started from its
// stored record; the screens timed are an idle one (founded, nothing
// changes), production running, and a late game with production running.
// A headless tap is timed beside its frame. Each benchmark checks that its
// state holds and fails when it does not.

#include "StoredGame.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Scene.hpp"
#include "frontend/HeadlessRunner.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace tessivane {
namespace {

using bench::Stage;

// A returning player's game, started from its stored record (StoredGame)
// and played headless. Drones are kept away (their wait made longer than
// any run), so that nothing flies over the tap area or opens a panel on it.
class FoundedCompany {
public:
    FoundedCompany(bool draw, Stage stage) {
        Debug::SetEchoToStandardError(false);
        PlayerPrefs::Reset();
        bench::StoreGame(stage);
        SceneData data = SceneData::Load(TESSIVANE_DATA_DIR);
        data.drones.drone = {kNoDroneSeconds, kNoDroneSeconds + 1, data.drones.drone.reward};
        data.drones.goldenDrone = {kNoDroneSeconds, kNoDroneSeconds + 1,
                                   data.drones.goldenDrone.reward};
        m_main = std::make_unique<MainScene>(m_scene, std::move(data));
        FrontendHooks hooks;
        hooks.tapAreaName = "TapArea";
        m_runner = std::make_unique<HeadlessRunner>(m_scene, hooks,
                                                    HeadlessRunner::Options{540, 960, draw, {}});
        // Start-up, and what opens in the first seconds has opened.
        for (int frame = 0; frame < 180; ++frame) {
            m_runner->Frame();
        }
    }
    ~FoundedCompany() {
        m_runner.reset();
        m_main.reset();
        GameData::ResetDataInstance();
        PlayerPrefs::Reset();
    }
    FoundedCompany(const FoundedCompany&) = delete;
    FoundedCompany& operator=(const FoundedCompany&) = delete;
    FoundedCompany(FoundedCompany&&) = delete;
    FoundedCompany& operator=(FoundedCompany&&) = delete;

    // What is wrong with the state for `stage`; empty when it holds.
    std::string SetUpFault(Stage stage, bool draw) {
        const GameData& data = GameData::dataInstance();
        if (!data.gameInfo.hasName || !data.gameInfo.tutorialFinised) {
            return "the stored company did not load";
        }
        if (stage != Stage::Founded && data.floorInfo.AutoProductionLevel < 1) {
            return "production did not unlock";
        }
        if (stage == Stage::LateGame && data.floorInfo.FloorLevel < 150) {
            return "the late game did not load";
        }
        const GameObject* area = m_scene.Find("TapArea");
        if (area == nullptr) {
            return "the tap area is not on screen";
        }
        if (draw && !m_runner->Reaches(*area)) {
            return "something covers the tap area";
        }
        return {};
    }
    // Taps that reached the tap area so far.
    static std::int64_t TapsCounted() { return GameData::dataInstance().gameInfo.ClickCounter; }

    HeadlessRunner& runner() { return *m_runner; }

private:
    static constexpr std::int32_t kNoDroneSeconds = 1'000'000'000;

    Scene m_scene;
    std::unique_ptr<MainScene> m_main;
    std::unique_ptr<HeadlessRunner> m_runner;
};

// SDL with no display, for the offscreen renderer; fails the benchmark
// when it cannot start.
class Sdl {
public:
    explicit Sdl(benchmark::State& state) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        m_ok = SDL_Init(0) == 0;
        if (!m_ok) {
            state.SkipWithError(SDL_GetError());
        }
    }
    ~Sdl() {
        if (m_ok) {
            SDL_Quit();
        }
    }
    Sdl(const Sdl&) = delete;
    Sdl& operator=(const Sdl&) = delete;
    Sdl(Sdl&&) = delete;
    Sdl& operator=(Sdl&&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

bool SetUpHolds(benchmark::State& state, FoundedCompany& company, Stage stage, bool draw) {
    const std::string fault = company.SetUpFault(stage, draw);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return false;
    }
    return true;
}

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
    const std::string writeOption = "--write-stored=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(writeOption, 0) == 0) {
            return tessivane::WriteStoredLateGame(argument.substr(writeOption.size()));
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
