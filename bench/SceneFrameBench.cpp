// One whole frame of the main scene: every Update that runs each frame
// (the upgrade menu's refresh, which runs the controller's full refresh
// twice, the production bar, the founding panel's checks when open, the
// text display's routines, particles and sounds), the physics steps and the
// routines. Two states: a company just founded, with production unlocked,
// and a late game (office level 150, a balance of 300 or 10,000 digits,
// every upgrade near its top) with the upgrade menu open.

#include "LateGameState.hpp"
#include "economy/AutoProductionHandler.hpp"
#include "economy/GameManager.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace tessivane {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

struct RunningScene {
    Scene scene;
    std::unique_ptr<MainScene> main;

    RunningScene() {
        Debug::SetEchoToStandardError(false);
        GameData::ResetDataInstance();
        main = std::make_unique<MainScene>(scene, SceneData::Load(TESSIVANE_DATA_DIR));
        scene.Frame(kFrameStep); // start-up: load, first refresh, the panel opens
        GameData::SetProfileAndCheckValues(GameData::dataInstance(), 1, "Ada", "Loom", "Socks");
        main->index().Object("NewGamePanel")->SetActive(false);
    }

    void UnlockProduction() {
        GameData::dataInstance().floorInfo.AutoProductionLevel = 1;
        main->parts().production->StartRoutineAfterTutorial();
    }

    // The late game with the upgrade menu open (and slid in); `cashDigits`
    // sets the balance's length.
    void MakeLateGame(std::size_t cashDigits) {
        bench::MakeLateGameState(GameData::dataInstance());
        GameData::dataInstance().gameInfo.totalCash = bench::Digits(cashDigits, '7');
        main->parts().gameManager->CheckSpeed();
        main->parts().production->StartRoutineAfterTutorial();
        main->Press("UpgradeTabButton");
        for (int frame = 0; frame < 60; ++frame) {
            scene.Frame(kFrameStep);
        }
    }

    ~RunningScene() {
        main.reset();
        GameData::ResetDataInstance();
    }
};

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
