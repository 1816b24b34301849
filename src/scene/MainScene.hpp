#pragma once

// MainScene: the authored main scene of the game, built in code.
//
// It makes every object the game's components need on the 1080 x 1920
// canvas, adds the components, fills their scene data from the data files
// and wires their references and the controls' handlers. It runs headless
// as it is; a front end only has to draw the UI model and feed the input.
//
// Every control has a stable object name, so that a script can press it by
// name (Press, Type). The controls are listed in docs/controls.md:
//   TapArea                      the tap that sells
//   ManualBuyButton AutoBuyButton MarketingBuyButton OfflineIncomeBuyButton
//   LevelBuyButton               the money upgrades
//   ManualResetBuyButton AutoResetBuyButton DiscountResetBuyButton
//   BoxPriceResetBuyButton       the diamond upgrades
//   UpgradeTabButton OfficeTabButton DiamondTabButton   (open the bottom menu)
//   StatisticsButton SettingsButton StatisticsCloseButton SettingsCloseButton
//   MenuOverlay MenuCloseButton  UpgradePageTab OfficePageTab DiamondPageTab
//   FloorLeftButton FloorRightButton                    (the floor carousel)
//   SaveProgressButton SignInButton MusicToggleButton SoundToggleButton
//   DroneAdButton DroneRetrieveButton DroneCloseButton
//   PlayerNameInput CompanyNameInput ProductNameInput   (text inputs)
//   AvatarButton0.. ProductButton0.. ReadyButton ReadyButtonTwo

#include "scene/SceneData.hpp"
#include "scene/SceneIndex.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessivane {

class AudioManager;
class AutoProductionHandler;
class FormulaManager;
class GameManager;
class ImageHandler;
class MenuHandler;
class NewGame;
class OnClickParticles;
class PanelSlide;
class PanelSwipe;
class PlayService;
class Scene;
class TextManager;
class UpgradeScript;

class MainScene {
public:
    // Builds into `scene`, which has not run a frame yet. The scene data is
    // kept here: components refer into it, so the MainScene must outlive
    // the scene's frames.
    MainScene(Scene& scene, SceneData data);
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;
    MainScene(MainScene&&) = delete;
    MainScene& operator=(MainScene&&) = delete;
    ~MainScene();

    const SceneIndex& index() const { return m_index; }
    Scene& scene() const { return m_scene; }

    // Presses the named button as a tap would; false when it refused.
    bool Press(std::string_view control) const;
    // Types `text` into the named input field and ends the edit.
    void Type(std::string_view control, std::string_view text) const;

    // --- the components, for tests and tools ---
    GameManager* gameManager = nullptr;
    FormulaManager* formulas = nullptr;
    UpgradeScript* upgrades = nullptr;
    AutoProductionHandler* production = nullptr;
    TextManager* texts = nullptr;
    ImageHandler* images = nullptr;
    OnClickParticles* tapEffects = nullptr;
    AudioManager* audio = nullptr;
    PlayService* playService = nullptr;
    MenuHandler* menu = nullptr;
    NewGame* newGame = nullptr;
    PanelSlide* cloud = nullptr;  // the bottom menu's slide
    PanelSwipe* floors = nullptr; // the office floor carousel

private:
    void BuildTemplates();
    void BuildObjects();
    void AddSystems();
    void ApplyData();
    void WireController();
    void WireMenu();
    void WireTexts();
    void WirePictures();
    void WireFounding();
    void BindControls();
    void BindMenu();
    // Shows the bottom menu's page at `page` (0..1) and marks its tab.
    void ShowMenuPage(float page) const;
    // Draws an audio switch (slider, knob, toggle caption) on or off.
    void ShowSwitch(const std::string& key, bool on) const;
    // Marks the chosen picture of a founding grid.
    void HighlightChoice(const std::string& prefix, std::size_t chosen) const;
    // Puts the tap effect at the pointer before a tap spawns it.
    void AimTapEffects() const;
    void Bind(std::string_view control, std::function<void()> action);

    Scene& m_scene;
    SceneData m_data;
    SceneIndex m_index;
    std::unique_ptr<Scene> m_templates; // objects that are only copied, never run
    const GameObject* m_tapValueTemplate = nullptr;
};

} // namespace tessivane
