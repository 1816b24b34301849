#pragma once

// ScenePanel: one area of the main scene (a screen region, a panel, a
// pop-up), written in one file under scene/panels/. A panel
//   - makes its nodes (Nodes), binding each object and component into the
//     fields that refer to it (Into) and saying what each control does
//     (OnClick), and
//   - once the whole scene is built and bound, gives its objects their
//     first look (OnBuilt).
// A panel builds and wires only: what a control does to the game is a call
// into the game's classes (state/, economy/, ui/ ...), never a rule here.

#include "scene/SceneData.hpp"
#include "scene/SceneNode.hpp"

#include <vector>

namespace tessivane {

class AudioManager;
class AutoProductionHandler;
class BonusTimer;
class FloorManager;
class BuyTicketScript;
class DiamondShopMenu;
class FormulaManager;
class FranchiseManager;
class GameManager;
class ImageHandler;
class MenuHandler;
class MilestoneHandler;
class MissionHandler;
class NewGame;
class Notice;
class NotificationHandler;
class OfflineHandler;
class OnClickParticles;
class PanelSlide;
class PanelSwipe;
class PlayService;
class ResetManager;
class ResetTutorialScript;
class SaveTextMenu;
class Scrollbar;
class TextManager;
class Timer;
class TutorialScript;
class UpgradeScript;

// The scene's one-of-a-kind components and the objects areas open in each
// other, bound while building. Handlers read them when they run, so a
// handler may use any of them whatever the building order.
struct SceneParts {
    // --- the game's behaviours ---
    GameManager* gameManager = nullptr;
    FormulaManager* formulas = nullptr;
    UpgradeScript* upgrades = nullptr;
    AutoProductionHandler* production = nullptr;
    TextManager* texts = nullptr;
    ImageHandler* images = nullptr;
    OnClickParticles* tapEffects = nullptr;
    AudioManager* audio = nullptr;
    PlayService* playService = nullptr;
    Notice* notice = nullptr; // the banner of short notices
    MenuHandler* menu = nullptr;
    NewGame* newGame = nullptr;
    PanelSlide* cloud = nullptr;  // the bottom menu's slide
    PanelSwipe* floors = nullptr; // the office floor carousel
    FloorManager* floorManager = nullptr;
    Timer* floorTimer = nullptr; // the floor construction's countdown
    MilestoneHandler* milestones = nullptr;
    DiamondShopMenu* diamondShop = nullptr;
    BuyTicketScript* tickets = nullptr; // the diamond shop's ticket widget
    MissionHandler* missions = nullptr;
    FranchiseManager* franchises = nullptr;
    NotificationHandler* notifications = nullptr; // the badges
    BonusTimer* bonus = nullptr;                  // the temporary bonus
    OfflineHandler* offline = nullptr;
    ResetManager* reset = nullptr;
    ResetTutorialScript* resetTutorial = nullptr;
    SaveTextMenu* saveText = nullptr;   // the save as text, opened from the settings
    TutorialScript* tutorial = nullptr; // the first-run tutorial

    // --- panels opened from elsewhere ---
    GameObject* statisticsPanel = nullptr;
    GameObject* trackerPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* constructionPopUp = nullptr;
    GameObject* milestonesPanel = nullptr;
    GameObject* diamondShopPanel = nullptr;
    Scrollbar* diamondShopScroll = nullptr;
    GameObject* diamondShopBadge = nullptr; // the dice board's badge on the shop's opener
    GameObject* missionsPanel = nullptr;
    GameObject* franchisePanel = nullptr;
    GameObject* bonusPanel = nullptr;
};

// What every panel builds from.
struct PanelContext {
    const SceneData& data;
    SceneParts& parts;
};

class ScenePanel {
public:
    ScenePanel() = default;
    ScenePanel(const ScenePanel&) = delete;
    ScenePanel& operator=(const ScenePanel&) = delete;
    ScenePanel(ScenePanel&&) = delete;
    ScenePanel& operator=(ScenePanel&&) = delete;
    virtual ~ScenePanel() = default;

    // The panel's top-level nodes, in drawing order.
    virtual std::vector<SceneNode> Nodes(const PanelContext& context) = 0;
    // Runs once every binding of the scene is written.
    virtual void OnBuilt(const PanelContext& /*context*/) {}
};

} // namespace tessivane
