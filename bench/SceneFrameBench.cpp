// One whole frame of the main scene: every Update that runs each frame
// (the upgrade menu's refresh, which runs the controller's full refresh
// twice, the production bar, the founding panel's checks when open, the
// text display's routines, particles and sounds), the physics steps and the
// routines. Two states: a company just founded, with production unlocked,
// and a late game (office level 150, a balance of 300 digits, every
// upgrade near its top).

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

BigInt Digits(std::size_t count, char digit) {
    return BigInt(std::string(count, digit));
}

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

    void MakeLateGame() {
        GameData& data = GameData::dataInstance();
        FloorInformation& floor = data.floorInfo;
        GameInformation& info = data.gameInfo;
        info.resetCount = 12;
        info.totalCash = Digits(300, '7');
        info.thisResetCash = Digits(301, '3');
        info.allTimeCash = Digits(305, '9');
        info.resetCurrency = 4000;
        info.ClickMilestoneMultiplier = BigInt(1) << 200;
        floor.FloorLevel = 150;
        floor.LevelFormulaAssist = Digits(240, '4');
        floor.ManualProductionLevel = 6;
        floor.ManualProductionCounter = 5;
        floor.ManualProduction = BigInt(1) << 60;
        floor.ManualProductionFormulaAssist = Digits(120, '2');
        floor.AutoProductionLevel = 6;
        floor.AutoProductionCounter = 4;
        floor.AutoProduction = Digits(40, '5');
        floor.AutoProductionFormulaAssist = Digits(90, '6');
        floor.MarketingLevel = 6;
        floor.MarketingCounter = 4;
        floor.Marketing = 30;
        floor.MarketingFormulaAssist = Digits(80, '1');
        floor.OfflineIncomeLevel = 6;
        floor.OfflineIncomeCounter = 3;
        floor.OfflineIncomeMultiplier = 59;
        floor.OfflineIncomeFormulaAssist = Digits(70, '8');
        floor.DiscountResetLevel = 6;
        floor.MarketResearchBonus = 40;
        floor.AutoProductionInstanceLevel = 35;
        floor.BoxPrice = 20;
        floor.BoxPriceLevel = 21;
        floor.ProfitToReset = Digits(60, '1');
        floor.ProfitCounter = Digits(60, '1');
        floor.SalesToReset = 2700;
        floor.SalesCounter = 2700;
        floor.LevelToReset = 67;
        main->parts().gameManager->CheckSpeed();
        main->parts().production->StartRoutineAfterTutorial();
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
    running.MakeLateGame();
    running.scene.Frame(kFrameStep);
    for (auto _ : state) {
        running.scene.Frame(kFrameStep);
    }
    state.counters["cash_digits"] =
        static_cast<double>(GameData::dataInstance().gameInfo.totalCash.ToString().size());
}
BENCHMARK(BM_FrameLateGame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
