// Every control of the built scene can be reached from the main screen by
// pressing only what a finger can press there: a walk over the screens the
// presses lead to, each press made where the control is drawn (a control
// under a panel or off the canvas is out of reach). The controls that a
// moment of the game brings rather than a press (time away, a drone, a met
// target, an ad, founding...) are listed with that moment; the list is
// checked against the scene, so it cannot go stale. A failure names each
// control no walk reached, with the panel it lies on.

#include "client/FrontendView.hpp"
#include "engine/GameObject.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Scrollbar.hpp"
#include "frontend/SdlView.hpp"
#include "platform/TempFolder.hpp"
#include "scene/MainScene.hpp"
#include "scene/PlatformServices.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/SaveRecordText.hpp"
#include "support/SceneHarness.hpp"

#include <SDL2/SDL_ttf.h>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;
// The moves from the main screen: control names, and "NAME=VALUE" for a
// scroll bar dragged to VALUE.
using Path = std::vector<std::string>;
constexpr float kScrollStops[] = {0.0f, 0.5f, 1.0f};

// Controls that no press brings, and the moment of the game that does.
// Numbered families are listed by their first member's stem.
const std::map<std::string, const char*> kBroughtByTheGame = {
    {"PlayerNameInput", "founding, at the first start"},
    {"CompanyNameInput", "founding"},
    {"ProductNameInput", "founding"},
    {"AvatarButton", "founding"},
    {"ProductButton", "founding"},
    {"ReadyButton", "founding"},
    {"ReadyButtonTwo", "founding"},
    {"Tutorial", "the first-run tutorial"},
    {"ResetTutorial", "the reset tutorial, when a run meets its targets"},
    {"ResetProductNameInput", "the reset window, once the targets are met"},
    {"ResetConfirmButton", "the reset window, once the targets are met"},
    {"OfflineAdButton", "the welcome-back window, after time away"},
    {"OfflineCollectButton", "the welcome-back window, after time away"},
    {"Drone", "a drone's present, when a drone is caught"},
    {"FasterFloorAdButton", "a construction started in this session (a restart hides it)"},
    {"NotificationBanner", "a notification due while the game was closed"},
    {"Rate", "the rating pop-up of an office milestone"},
    {"LetterButton", "a milestone's letter"},
    {"LetterCollectButton", "a milestone's letter"},
    {"PrizeCollectButton", "the dice board, after a roll"},
    {"CollectButton", "a mission done"},
    {"SavedGameEntryButton", "a saved game in the cloud folder"},
    {"SavedGameDeleteButton", "a saved game in the cloud folder"},
    {"ConflictKeep", "a save refused by the saved-games server as older than its slot"},
    {"SavedGameConfirmation", "a saved game in the cloud folder, deleted or loaded"},
    {"SavedGameConfirmButton", "a saved game in the cloud folder, deleted or loaded"},
    {"SavedGameDeclineButton", "a saved game in the cloud folder, deleted or loaded"},
    {"ColorLocked", "a colour locked (this walk starts with every colour open)"},
    {"ManualResetLock", "a diamond row locked (this walk starts with every row open)"},
    {"AutoResetLock", "a diamond row locked"},
    {"DiscountResetLock", "a diamond row locked"},
    {"BoxPriceResetLock", "a diamond row locked"},
    {"SaveTextConfirmButton", "a readable save text pasted into the import"},
    {"SaveTextShareButton",
     "a front end with a share sheet (the web page, where the browser has one)"},
    {"SaveTextFileButton", "a front end that saves files (the web page)"},
    {"SaveTextOpenFileButton", "a front end with a file picker (the web page)"},
};

bool BroughtByTheGame(const std::string& name) {
    for (const auto& [prefix, moment] : kBroughtByTheGame) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// A company in its second run with everything open that its own progress
// opens: the missions button (after the first reset), every franchise, floor,
// colour and diamond upgrade, a floor under construction with more than the
// ad's half hour left, money and diamonds.
GameData SecondRun() {
    GameData data;
    GameInformation& g = data.gameInfo;
    FloorInformation& f = data.floorInfo;
    g.hasName = true;
    g.tutorialFinised = true;
    g.resetCount = 1;
    g.resetTutorialMiddleFinished = true;
    g.resetTutorialFinised = true;
    g.PlayerName = "Ada";
    f.CompanyName = "Widget Works";
    f.ProductName = "Gears";
    g.FranchisesUnlocked = 5;
    g.whichFloorBuilding = 2;
    g.timeLeftToBuildFloor = 3000.0f;
    g.isFloorOpen = std::make_shared<std::vector<bool>>(g.isFloorOpen->size(), true);
    f.UnlockedUpgrades = 4;
    g.resetCurrency = 100;
    g.totalCash = BigInt(1000000);
    g.isColorOpen = std::make_shared<std::vector<bool>>(g.isColorOpen->size(), true);
    f.AutoProductionLevel = 1;
    return data;
}

class ControlsReachableTest : public ::testing::Test {
protected:
    ControlsReachableTest() {
        TTF_Init();
        m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
        m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
        m_fonts = std::make_unique<FontLibrary>();
    }
    ~ControlsReachableTest() override {
        Close();
        m_fonts.reset();
        m_renderer.reset();
        m_surface.reset();
    }
    ControlsReachableTest(const ControlsReachableTest&) = delete;
    ControlsReachableTest& operator=(const ControlsReachableTest&) = delete;
    ControlsReachableTest(ControlsReachableTest&&) = delete;
    ControlsReachableTest& operator=(ControlsReachableTest&&) = delete;

    // A fresh start on the stored second run, then the presses of `path`.
    void Open(const Path& path) {
        Close();
        GameData::ResetDataInstance();
        m_harness = std::make_unique<SceneHarness>(1.0f / 60.0f);
        PlayerPrefs::SetString(GameData::StorageKey, SaveRecordText::Encode(SecondRun()));
        SceneData data = SceneData::Load(TESSIVANE_DATA_DIR);
        m_temp = std::make_unique<test::TempFolder>();
        m_platform =
            std::make_shared<PlatformServices>(data.services, m_temp->path(), *m_temp / "cloud");
        m_platform->ads.SetPauseHook([this](bool paused) {
            if (paused) {
                m_harness->scene().Pause();
            } else {
                m_harness->scene().Resume();
            }
        });
        data.platform = m_platform;
        m_main = std::make_unique<MainScene>(m_harness->scene(), std::move(data));
        m_sdlView = std::make_unique<SdlView>(*m_renderer, *m_fonts);
        m_view = &m_sdlView->view();
        m_view->Resize(540, 960);
        m_harness->RunFor(m_platform->ads.config().loadDelaySeconds + 0.1);
        for (const std::string& move : path) {
            ASSERT_TRUE(Move(move)) << move << " went out of reach on the way";
        }
    }
    void Close() {
        m_view = nullptr;
        m_sdlView.reset();
        m_main.reset();
        m_platform.reset();
        m_harness.reset();
        m_temp.reset();
        GameData::ResetDataInstance();
    }
    // Presses the control, or drags the scroll bar of "NAME=VALUE"; false
    // when a finger cannot reach it.
    bool Move(const std::string& move) {
        const auto equals = move.find('=');
        if (equals == std::string::npos) {
            return PressByFinger(move);
        }
        GameObject* bar = Object(move.substr(0, equals));
        if (bar == nullptr || !TouchPoint(*bar)) {
            return false;
        }
        bar->GetComponent<Scrollbar>()->SetValue(std::stof(move.substr(equals + 1)));
        m_harness->RunFor(0.3);
        return true;
    }

    GameObject* Object(const std::string& name) const { return m_main->index().Object(name); }
    // A point of the object's rectangle (its centre first, then points
    // near its edges and corners) where a finger's press goes to the object: an overlay shows only
    // around what it lies under.
    std::optional<Vector2> TouchPoint(const GameObject& object, bool targetsCurrent = false) {
        if (!object.activeInHierarchy()) {
            return std::nullopt;
        }
        if (!targetsCurrent) {
            m_view->UpdateTargets(m_harness->scene());
        }
        const Rect rect = object.CanvasRect();
        std::vector<Vector2> points = {rect.center()};
        for (const float across : {0.1f, 0.5f, 0.9f}) {
            for (const float up : {0.1f, 0.5f, 0.9f}) {
                points.push_back({rect.x + rect.width * across, rect.y + rect.height * up});
            }
        }
        for (const Vector2& point : points) {
            if (m_view->router().PressableAt(point) == &object) {
                return point;
            }
        }
        return std::nullopt;
    }
    bool Reachable(const std::string& name, bool targetsCurrent = false) {
        const GameObject* object = Object(name);
        return object != nullptr && TouchPoint(*object, targetsCurrent).has_value();
    }
    bool PressByFinger(const std::string& name) {
        const std::optional<Vector2> point = TouchPoint(*Object(name));
        if (!point) {
            return false;
        }
        const PixelPoint pixel = m_view->view().CanvasToPixel(*point);
        m_view->PointerDown(pixel.x, pixel.y);
        m_view->PointerUp(pixel.x, pixel.y);
        m_harness->RunFor(0.5); // menus and panels slide in
        return true;
    }
    // Closes what the last move opened, when one of its close controls
    // leads back to `screen` (cheaper than starting again).
    bool BackTo(const std::set<std::string>& screen, const std::set<std::string>& now) {
        for (const std::string& control : now) {
            if (control.find("Close") != std::string::npos && screen.count(control) == 0) {
                return PressByFinger(control) && Screen() == screen;
            }
        }
        return false;
    }
    // The scroll bars a finger can drag now.
    std::vector<std::string> ScrollBars() {
        std::vector<std::string> bars;
        m_view->UpdateTargets(m_harness->scene());
        for (const Scrollbar* bar : m_harness->scene().FindObjectsOfType<Scrollbar>()) {
            if (TouchPoint(*bar->gameObject(), true)) {
                bars.push_back(bar->gameObject()->name);
            }
        }
        return bars;
    }
    // The controls a finger can press now.
    std::set<std::string> Screen() {
        std::set<std::string> pressable;
        m_view->UpdateTargets(m_harness->scene());
        for (const auto& control : m_main->controls().all()) {
            if (Reachable(control.name, true)) {
                pressable.insert(control.name);
            }
        }
        return pressable;
    }
    // The panel a control lies on: its highest ancestor below the canvas.
    std::string PanelOf(const std::string& name) const {
        const GameObject* object = Object(name);
        while (object->parent() != nullptr && object->parent()->parent() != nullptr) {
            object = object->parent();
        }
        return object->name;
    }

    std::unique_ptr<test::TempFolder> m_temp;
    std::shared_ptr<PlatformServices> m_platform;
    std::unique_ptr<SceneHarness> m_harness;
    std::unique_ptr<MainScene> m_main;
    SdlPtr<SDL_Surface> m_surface;
    SdlPtr<SDL_Renderer> m_renderer;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<SdlView> m_sdlView;
    FrontendView* m_view = nullptr;
};

TEST_F(ControlsReachableTest, EveryControlIsReachedFromTheMainScreenByFinger) {
    std::set<std::string> reached;
    std::set<std::set<std::string>> screensSeen;
    std::deque<Path> toWalk = {Path{}};
    while (!toWalk.empty()) {
        const Path path = toWalk.front();
        toWalk.pop_front();
        Open(path);
        const std::set<std::string> screen = Screen();
        if (!screensSeen.insert(screen).second && !path.empty()) {
            continue;
        }
        reached.insert(screen.begin(), screen.end());
        std::vector<std::string> moves(screen.begin(), screen.end());
        for (const std::string& bar : ScrollBars()) {
            for (const float stop : kScrollStops) {
                moves.push_back(bar + "=" + std::to_string(stop));
            }
        }
        // Each move that leads to another screen is walked from a fresh start.
        for (const std::string& move : moves) {
            if (!Move(move)) {
                Open(path); // an earlier move of this screen changed it
                if (!Move(move)) {
                    continue;
                }
            }
            const std::set<std::string> after = Screen();
            if (after != screen) {
                if (screensSeen.count(after) == 0) {
                    Path next = path;
                    next.push_back(move);
                    toWalk.push_back(next);
                }
                if (!BackTo(screen, after)) {
                    Open(path);
                }
            }
        }
    }

    Open({});
    std::map<std::string, std::vector<std::string>> unreachedByPanel;
    for (const auto& control : m_main->controls().all()) {
        if (reached.count(control.name) == 0 && !BroughtByTheGame(control.name)) {
            unreachedByPanel[PanelOf(control.name)].push_back(control.name);
        }
    }
    for (const auto& [panel, controls] : unreachedByPanel) {
        std::string names;
        for (const std::string& name : controls) {
            names += " " + name;
        }
        ADD_FAILURE() << "panel " << panel << " is out of a finger's reach:" << names;
    }
    // The listed moments name controls the scene has, and none a press reaches.
    for (const auto& [prefix, moment] : kBroughtByTheGame) {
        bool exists = false;
        for (const auto& control : m_main->controls().all()) {
            if (control.name.rfind(prefix, 0) == 0) {
                exists = true;
                EXPECT_EQ(reached.count(control.name), 0U)
                    << control.name << " is reached by pressing: take it off the list";
            }
        }
        EXPECT_TRUE(exists) << "no control of the scene starts with " << prefix << " (" << moment
                            << ")";
    }
}

} // namespace
} // namespace tessivane
