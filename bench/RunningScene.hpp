#pragma once

// RunningScene: the main scene running on its own, in one of the states
// the frame benchmarks measure: a company just founded (production
// unlocked), or the late game with the upgrade menu open.

#include "LateGameState.hpp"
#include "economy/AutoProductionHandler.hpp"
#include "economy/GameManager.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordLimits.hpp"

#include <exception>
#include <memory>
#include <string>

namespace tessivane::bench {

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
    // sets the balance's length. Returns what does not hold of that state
    // (empty when it all does): a balance no save record could hold, a
    // menu that did not open.
    std::string MakeLateGame(std::size_t cashDigits) {
        bench::MakeLateGameState(GameData::dataInstance());
        GameData::dataInstance().gameInfo.totalCash = bench::Digits(cashDigits, '7');
        try {
            SaveRecordLimits::Check(GameData::ToCloudData());
        } catch (const std::exception& error) {
            return error.what();
        }
        main->parts().gameManager->CheckSpeed();
        main->parts().production->StartRoutineAfterTutorial();
        if (!main->Press("UpgradeTabButton")) {
            return "the upgrade menu did not open";
        }
        for (int frame = 0; frame < 60; ++frame) {
            scene.Frame(kFrameStep);
        }
        return {};
    }

    ~RunningScene() {
        main.reset();
        GameData::ResetDataInstance();
    }
};

} // namespace tessivane::bench
