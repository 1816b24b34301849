/*
 * Gives economy tests a connected set of components and short ways to change and read them.
 * Construction resets the shared game state and then calls `Build`, which creates the objects,
 * links their pointers and runs a frame; destruction resets the state again so nothing leaks into
 * the next test. A test usually edits `floor()` or `info()`, calls `Refresh` or runs time on `h`,
 * and then checks the state, the kept component pointers or the sounds.
 */
#pragma once

// EconomyRig: the economy's components on their own objects in a test
// scene, wired as the main scene wires them: price rules, upgrade menu,
// controller, production cycle, the local save and a sound list whose
// entries can be asked whether they are playing. The live state starts
// fresh; one frame has run, so start-up is over and prices are stored.

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/AudioSource.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RawImage.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/AudioManager.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane::test {

class EconomyRig : public ::testing::Test {
protected:
    EconomyRig() {
        // Comes before `Build`, whose frame starts the components on whatever state is live.
        GameData::ResetDataInstance();
        Build();
    }
    ~EconomyRig() override { GameData::ResetDataInstance(); }

    // Appends to `groups`, `bars` and `covers`, so the fixed indices used here and in the tests
    // hold for a single call.
    void Build() {
        Scene& scene = h.scene();
        audio = h.Create("AudioManager")->AddComponent<AudioManager>();
        // Gives indices 0 to 22, enough for the sound helpers below, which ask for entries up to
        // 17.
        for (int i = 0; i < 23; ++i) {
            Sound sound;
            sound.name = "sound" + std::to_string(i);
            sound.clip = AudioClip{sound.name, 0.5f};
            audio->sounds.push_back(sound);
        }
        save = h.Create("PlayService")->AddComponent<PlayService>();
        formulas = h.Create("FormulaManager")->AddComponent<FormulaManager>();
        GameObject* bar = h.Create("ProductionBar");
        barFill = bar->AddComponent<Image>();
        GameObject* stripes = h.Create("ProductionBarStripes", bar);
        barStripes = stripes->AddComponent<RawImage>();
        menu = h.Create("Upgrades")->AddComponent<UpgradeScript>();
        controller = h.Create("GameManager")->AddComponent<GameManager>();
        production = h.Create("AutoProduction")->AddComponent<AutoProductionHandler>();
        // The order is the index order of `groups`: tests reach the tap button as 0, marketing as
        // 2, box price as 3 and office level as 5. The controller's links below depend on it too.
        for (const char* name :
             {"Manual", "Auto", "Marketing", "BoxPrice", "OfflineIncome", "Level"}) {
            groups.push_back(
                h.Create(std::string(name) + "BuyButton")->AddComponent<CanvasGroup>());
        }
        for (const char* name : {"AutoBar", "MarketingBar", "OfflineIncomeBar"}) {
            bars.push_back(h.Create(name)->AddComponent<Image>());
        }
        for (int i = 0; i < 4; ++i) {
            covers.push_back(h.Create("Cover" + std::to_string(i)));
        }

        // The links are set before the first frame, so start-up code already finds its partners.
        menu->_gManager = controller;
        menu->_fManager = formulas;
        menu->_autoProduction = production;
        menu->_unlockImage = covers;
        controller->_upgradeScript = menu;
        controller->_fManager = formulas;
        controller->_playService = save;
        controller->_autoProduction = production;
        controller->barStripes = stripes;
        controller->manualBuyBt = groups[0];
        controller->autoBuyBt = groups[1];
        controller->marketingBuyBt = groups[2];
        controller->boxPriceBuyBt = groups[3];
        controller->offlineIncomeBuyBt = groups[4];
        controller->levelBuyBt = groups[5];
        controller->autoBar = bars[0];
        controller->marketingBar = bars[1];
        controller->offlineIncomeBar = bars[2];
        production->_gameData = controller;
        production->fillingInfo.barImage = barFill;
        production->fillingInfo.barStripes = barStripes;
        (void)scene;
        // Ends start-up. Settings that matter at start-up have to be made before this, so tests
        // that need them build their own scene.
        h.RunFrame();
    }

    // Looked up on each call, so these accessors still reach the live state after a test resets or
    // reloads it.
    GameData& data() const { return GameData::dataInstance(); }
    FloorInformation& floor() const { return data().floorInfo; }
    GameInformation& info() const { return data().gameInfo; }

    // Lets the controller store the prices of the state as it is now.
    void Refresh() const { controller->CheckEverything(); }

    // Needs the sound's `source`, which `Build` does not set itself; the index must be below 23.
    bool Playing(int index) const {
        return audio->sounds[static_cast<std::size_t>(index)].source->isPlaying();
    }
    bool DenialPlayed() const { return Playing(AudioManager::Refused); }
    // One of three sounds is enough, so a test does not depend on which of them was chosen.
    bool MoneyPurchasePlayed() const { return Playing(11) || Playing(12) || Playing(13); }
    bool DiamondPurchasePlayed() const { return Playing(15) || Playing(16) || Playing(17); }
    // Lets a test drop sounds from earlier steps before it asks what the next step plays.
    void SilenceAll() const {
        for (const Sound& sound : audio->sounds) {
            sound.source->Stop();
        }
    }

    // The raw pointers below refer to objects made through this harness; the rig does not delete
    // them.
    SceneHarness h;
    AudioManager* audio = nullptr;
    PlayService* save = nullptr;
    FormulaManager* formulas = nullptr;
    UpgradeScript* menu = nullptr;
    GameManager* controller = nullptr;
    AutoProductionHandler* production = nullptr;
    Image* barFill = nullptr;
    RawImage* barStripes = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Image*> bars;
    std::vector<GameObject*> covers;
};

} // namespace tessivane::test
