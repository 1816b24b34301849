// Frames per second of the main scene played headless at 540 x 960, as
// `tessivane play --headless` plays it: one frame of the scene at 1/60 s
// and, with drawing on, the whole screen drawn offscreen by the software
// renderer. The company is founded through the panel; the screens timed are
// an idle one (nothing changes), production running, and a late game with
// production running. A headless tap is timed beside them.

#include "LateGameState.hpp"
#include "economy/GameManager.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "frontend/HeadlessRunner.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace tessivane {
namespace {

// What is on screen while frames are timed.
enum class Screen {
    Idle,      // founded, nothing produced or rising: the same picture each frame
    Producing, // production running
    LateGame,  // office level 150, a 300-digit balance, production running
};

class FoundedCompany {
public:
    explicit FoundedCompany(bool draw, Screen screen = Screen::Producing) {
        Debug::SetEchoToStandardError(false);
        GameData::ResetDataInstance();
        m_main = std::make_unique<MainScene>(m_scene, SceneData::Load(TESSIVANE_DATA_DIR));
        FrontendHooks hooks;
        hooks.tapAreaName = "TapArea";
        m_runner = std::make_unique<HeadlessRunner>(m_scene, hooks,
                                                    HeadlessRunner::Options{540, 960, draw, {}});
        m_runner->Frame(); // start-up: the founding panel opens
        m_main->Type("PlayerNameInput", "Ada");
        m_main->Type("CompanyNameInput", "Widget Works");
        m_main->Press("AvatarButton2");
        m_runner->Frame();
        m_main->Press("ReadyButton");
        m_main->Type("ProductNameInput", "Gizmo");
        m_main->Press("ProductButton1");
        m_runner->Frame();
        m_main->Press("ReadyButtonTwo");
        // Past the first-run tutorial, as a returning player is: it closes
        // at the next frame and the taps below reach the tap area.
        GameData::dataInstance().gameInfo.tutorialFinised = true;
        m_runner->Frame();
        if (screen == Screen::Idle) {
            m_runner->Frame();
            return;
        }
        for (int tap = 0; tap < 50; ++tap) {
            m_runner->Tap();
        }
        m_main->Press("AutoBuyButton"); // production unlocked for the 50
        if (screen == Screen::LateGame) {
            bench::MakeLateGameState(GameData::dataInstance());
            m_main->parts().gameManager->CheckSpeed();
        }
        // The taps' money texts have risen and gone.
        for (int frame = 0; frame < 180; ++frame) {
            m_runner->Frame();
        }
    }
    ~FoundedCompany() {
        m_runner.reset();
        m_main.reset();
        GameData::ResetDataInstance();
    }
    FoundedCompany(const FoundedCompany&) = delete;
    FoundedCompany& operator=(const FoundedCompany&) = delete;
    FoundedCompany(FoundedCompany&&) = delete;
    FoundedCompany& operator=(FoundedCompany&&) = delete;

    bool producing() const { return GameData::dataInstance().floorInfo.AutoProductionLevel >= 1; }
    HeadlessRunner& runner() { return *m_runner; }

private:
    Scene m_scene;
    std::unique_ptr<MainScene> m_main;
    std::unique_ptr<HeadlessRunner> m_runner;
};

void Frames(benchmark::State& state, bool draw, Screen screen = Screen::Producing) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        FoundedCompany company(draw, screen);
        if (screen != Screen::Idle && !company.producing()) {
            state.SkipWithError("production did not unlock");
            return;
        }
        for (auto _ : state) {
            company.runner().Frame();
            company.runner().Draw();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
    SDL_Quit();
}

void BM_HeadlessFrameDrawn(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_HeadlessFrameDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameDrawnIdle(benchmark::State& state) {
    Frames(state, true, Screen::Idle);
}
BENCHMARK(BM_HeadlessFrameDrawnIdle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameDrawnLateGame(benchmark::State& state) {
    Frames(state, true, Screen::LateGame);
}
BENCHMARK(BM_HeadlessFrameDrawnLateGame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A headless tap: the tap and its frame, with the picture left undrawn as
// a script leaves it. Run long enough, every tap's money text is still
// rising when later taps come, as in `tap 100000`.
void BM_HeadlessTap(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        FoundedCompany company(true);
        for (auto _ : state) {
            company.runner().Tap();
        }
        // Each tap is one frame: taps per second under the frames' name, as
        // the summary of a program's runs wants the same counters on all.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
    SDL_Quit();
}
BENCHMARK(BM_HeadlessTap)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HeadlessFrameNotDrawn(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_HeadlessFrameNotDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace tessivane

BENCHMARK_MAIN();
