#pragma once

// FoundedCompany: the main scene of a returning player's game, started from
// its stored record (StoredGame) and played headless at 540 x 960, for the
// headless benchmarks; Sdl: SDL started without a display for them. Each
// can say what of the state a benchmark needs does not hold.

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
#include <cstdint>
#include <memory>
#include <string>

namespace tessivane::bench {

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

// Fails the benchmark, saying why, when the state it needs does not hold.
inline bool SetUpHolds(benchmark::State& state, FoundedCompany& company, Stage stage, bool draw) {
    const std::string fault = company.SetUpFault(stage, draw);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return false;
    }
    return true;
}

} // namespace tessivane::bench
