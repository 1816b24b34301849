/*
 * Builds the game's main scene from checked scene data and offers a few ways to drive and inspect
 * the result by control name. Construction makes the templates in a scene of their own, then the
 * canvas with its panels, then the systems that are handed those templates. Nodes only record
 * their references while they are built; Resolve writes them at the end, so the build order need
 * not follow who refers to whom. Press, Type, CloseOpenMenu and the dump work on that finished
 * scene.
 */
#include "scene/MainScene.hpp"

#include "engine/Button.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "scene/SceneDump.hpp"
#include "scene/SceneSystems.hpp"
#include "scene/panels/AirplanePanel.hpp"
#include "scene/panels/BackgroundPanel.hpp"
#include "scene/panels/BonusPanel.hpp"
#include "scene/panels/BottomMenuPanel.hpp"
#include "scene/panels/ConstructionPanel.hpp"
#include "scene/panels/DiamondShopPanel.hpp"
#include "scene/panels/DronePanel.hpp"
#include "scene/panels/DroneTemplates.hpp"
#include "scene/panels/FoundingPanel.hpp"
#include "scene/panels/FranchisePanel.hpp"
#include "scene/panels/GoalButtonsPanel.hpp"
#include "scene/panels/MainScreenPanel.hpp"
#include "scene/panels/MenuButtonsPanel.hpp"
#include "scene/panels/MilestonesPanel.hpp"
#include "scene/panels/MissionsPanel.hpp"
#include "scene/panels/NoticePanel.hpp"
#include "scene/panels/OfficeShortcutsPanel.hpp"
#include "scene/panels/OfflineWindowPanel.hpp"
#include "scene/panels/ResetButtonPanel.hpp"
#include "scene/panels/ResetTutorialPanel.hpp"
#include "scene/panels/ResetWindowPanel.hpp"
#include "scene/panels/SaveTextPanel.hpp"
#include "scene/panels/ServicesPanel.hpp"
#include "scene/panels/SettingsPanel.hpp"
#include "scene/panels/StatisticsPanel.hpp"
#include "scene/panels/TapValueTemplate.hpp"
#include "scene/panels/TutorialPanel.hpp"
#include "state/GameData.hpp"
#include "state/save/GameDataJson.hpp"
#include "ui/MenuHandler.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace tessivane {

namespace {

template <typename... Panels>
std::vector<std::unique_ptr<ScenePanel>> MakePanels() {
    // The fold over the comma operator runs left to right, so the vector keeps the order of the
    // type list. An initializer list would not do, as it copies its elements and unique_ptr cannot
    // be copied.
    std::vector<std::unique_ptr<ScenePanel>> panels;
    (panels.push_back(std::make_unique<Panels>()), ...);
    return panels;
}

// The areas of the canvas in drawing order, bottom first.
std::vector<std::unique_ptr<ScenePanel>> CanvasPanels() {
    // Moving a name here changes which area covers which: NoticePanel, being last, lies over all
    // the others.
    return MakePanels<BackgroundPanel, MainScreenPanel, OfficeShortcutsPanel, GoalButtonsPanel,
                      ResetButtonPanel, MenuButtonsPanel, BottomMenuPanel, StatisticsPanel,
                      SettingsPanel, SaveTextPanel, MilestonesPanel, DiamondShopPanel,
                      MissionsPanel, FranchisePanel, BonusPanel, DronePanel, ConstructionPanel,
                      OfflineWindowPanel, ResetWindowPanel, ResetTutorialPanel, FoundingPanel,
                      TutorialPanel, AirplanePanel, ServicesPanel, NoticePanel>();
}

} // namespace

MainScene::MainScene(Scene& scene, SceneData data)
    : m_scene(scene), m_data(std::move(data)), m_panels(CanvasPanels()) {
    // Checked before any node is built, so a refused scene gains no objects.
    if (!scene.loading()) {
        throw std::logic_error("the main scene is built into a scene that has not run yet");
    }
    BuildTemplates();
    BuildScene();
}

MainScene::~MainScene() = default;

// The template objects belong to m_templates, so that scene must outlive every use of the pointers
// kept in m_templateObjects. The separate build record keeps template components out of the main
// scene's lookup by type, which fails on a second component of the same type.
void MainScene::BuildTemplates() {
    m_templates = std::make_unique<Scene>();
    SceneBuild& templates = m_templateBuild;
    m_templateObjects.tapValue = TapValueTemplate().Build(*m_templates, nullptr, templates);
    m_templateObjects.drone =
        DroneTemplate(m_data.drones.drone).Build(*m_templates, nullptr, templates);
    m_templateObjects.goldenDrone =
        GoldenDroneTemplate(m_data.drones.goldenDrone).Build(*m_templates, nullptr, templates);
    templates.Resolve();
}

void MainScene::BuildScene() {
    const PanelContext context{m_data, m_parts};
    SceneNode canvas = SceneNode("Canvas").Size(1080.0f, 1920.0f);
    for (const auto& panel : m_panels) {
        canvas.Children(panel->Nodes(context));
    }
    canvas.Build(m_scene, nullptr, m_build);
    SceneSystems(context, m_templateObjects).Build(m_scene, nullptr, m_build);
    // One Resolve covers canvas and systems together; run before the systems are built, it could
    // not find fields that live in their components.
    m_build.Resolve();
    // A second pass, so that each panel's OnBuilt finds the references of all panels already
    // bound.
    for (const auto& panel : m_panels) {
        panel->OnBuilt(context);
    }
}

// --- driving it ----------------------------------------------------------------

bool MainScene::Press(std::string_view control) const {
    // A wrong name or kind throws, which keeps it distinct from a false returned by Click.
    if (!controls().Has(control, SceneControls::Kind::Button)) {
        throw std::logic_error("the scene has no button named '" + std::string(control) + "'");
    }
    return index().Get<Button>(control)->Click();
}

void MainScene::Type(std::string_view control, std::string_view text) const {
    if (!controls().Has(control, SceneControls::Kind::Input)) {
        throw std::logic_error("the scene has no input field named '" + std::string(control) + "'");
    }
    auto* field = index().Get<InputField>(control);
    field->SetText(text);
    // Ends the edit only once the new text is in place.
    field->EndEdit();
}

void MainScene::CloseOpenMenu() const {
    MenuHandler* menu = m_parts.menu;
    if (menu != nullptr && menu->isOpen) {
        menu->CloseByOverlay();
    }
}

std::string MainScene::Dump() const {
    return "templates\n" + SceneDump(*m_templates, m_templateBuild) + "scene\n" +
           SceneDump(m_scene, m_build);
}

std::string MainScene::StateJson() {
    return GameDataJson::ToText(GameData::dataInstance());
}

} // namespace tessivane
