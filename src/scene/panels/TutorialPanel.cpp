#include "scene/panels/TutorialPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/ResetManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/MainLayout.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/MenuRows.hpp"
#include "services/NotificationHandler.hpp"
#include "state/NewGame.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/SaveTextMenu.hpp"
#include "ui/TutorialScript.hpp"

#include <functional>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr Color kGlow{1.0f, 0.84f, 0.25f, 0.35f};
// The dimming panel is opaque: its group opacity alone sets how dark the
// main screen behind the tutorial looks.
constexpr Color kDimming{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kShownOpacity = 0.6f; // while a screen covers the main screen

// The ways into the upgrades tour (screens 4-6), each on a screen's card;
// the tutorial shows them while it runs and hides them when it ends.
struct TourButton {
    std::size_t screen; // 0-based
    const char* name;
    const char* caption;
    GameObject* TutorialScript::*slot;
    bool replaysThird; // else it opens the tour
};

const std::array<TourButton, 3> kTourButtons = {{
    {2, "TutorialAgainButton", "Say that again", &TutorialScript::buttonOne, true},
    {6, "TutorialTourButton", "Show me the upgrades", &TutorialScript::buttonTwo, false},
    {5, "TutorialTourAgainButton", "See the tour again", &TutorialScript::buttonThree, false},
}};

// What pressing a highlight does. A pressable highlight stands on the
// control it points at and does what that control does, then goes on.
enum class Press {
    None,              // it only points
    GoOn,              // it goes on
    FirstProduction,   // buys the first production level
    OpenUpgrades,      // opens the bottom menu at its upgrades page
    UpgradeProduction, // buys the next production level, as its row's price does
    CloseMenu,         // closes the bottom menu
};

// What a screen points at: a rectangle of the main screen (or of the open
// bottom menu) and the arrow above or below it.
struct Pointer {
    const char* name = nullptr; // none: the screen points at nothing
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float arrowY = 0.0f;
    const char* arrow = "👇";
    const char* caption = "";
    Press press = Press::None;
    float arrowSize = 110.0f;
};

// Where a screen's card sits: over the office, or low over the bottom menu
// while the upgrades tour has it open (clear of the rows and the close
// button it points at).
constexpr float kCardOverOffice = 330.0f;
constexpr float kCardOverMenu = -800.0f;

struct ScreenLayout {
    const char* picture; // the screen's picture, empty for none
    float cardY;
    // Fills the screen's highlight and arrow, while second fills highlightTwo and arrowTwo. Either
    // may be blank without the other, as on screen 5, which uses only the second.
    Pointer first;
    Pointer second;
};

// Screens 1-8. The rectangles are those of the main screen's cash pill,
// production card, upgrades tab button and menu buttons row, and of the
// open menu's production price and close button.
const std::array<ScreenLayout, TutorialTexts::ScreenCount> kScreens = {{
    {"", kCardOverOffice, {}, {}},
    {"💰",
     kCardOverOffice,
     {"TutorialCashHighlight", -95.0f, 908.0f, 580.0f, 108.0f, 790.0f, "👆"},
     {}},
    {"🏭",
     kCardOverOffice,
     {"TutorialProductionBuy", 0.0f, -640.0f, 1040.0f, 170.0f, -490.0f, "👇",
      "Start production for 50", Press::FirstProduction},
     {}},
    {"🛠️",
     kCardOverOffice,
     {"TutorialUpgradesHighlight", -432.0f, -865.0f, 216.0f, 190.0f, -720.0f, "👇", "",
      Press::OpenUpgrades},
     {"TutorialUpgradesHighlightTwo", 0.0f, -640.0f, 1040.0f, 170.0f, -490.0f, "👇"}},
    {"🛒",
     kCardOverMenu,
     {},
     {"TutorialUpgradeRowHighlight", 380.0f, 12.0f, 280.0f, 146.0f, 140.0f, "👇", "",
      Press::UpgradeProduction}},
    {"📈",
     kCardOverMenu,
     // Under the warning line's place and over the first row: a small arrow
     // in the gap between the close button and the row's price.
     {"TutorialMenuCloseHighlight", 440.0f, 450.0f, 150.0f, 130.0f, 360.0f, "👆", "",
      Press::CloseMenu, 64.0f},
     {}},
    {"🧭",
     kCardOverOffice,
     {"TutorialMenusHighlight", 0.0f, -865.0f, 1080.0f, 190.0f, -720.0f, "👇", "", Press::GoOn},
     {}},
    {"🎯",
     kCardOverOffice,
     {"TutorialCashGlow", -95.0f, 908.0f, 580.0f, 108.0f, 790.0f, "👆"},
     {"TutorialProductionRunning", 0.0f, -640.0f, 1040.0f, 170.0f, -490.0f, "👇", "Watch it sell",
      Press::GoOn}},
}};

// Makes `highlight` do what pressing it does (`script` is read at the press,
// the scene being bound by then).
void WirePress(SceneNode& highlight, Press press, TutorialScript* const* script,
               const PanelContext& context) {
    if (press == Press::None) {
        highlight.Configure<Image>([](Image& image) { image.raycastTarget = false; });
        return;
    }
    highlight.With<Button>();
    const SceneParts& parts = context.parts;
    std::function<void()> action = [] {};
    switch (press) {
    case Press::FirstProduction:
        highlight.Bind<Button>(Into(&TutorialScript::productionPurchase));
        action = [script] { (*script)->AddAutoLevelTutorial(); };
        break;
    case Press::OpenUpgrades:
        action = [&parts] {
            parts.menu->OpenUpgradeMenu(layout::kUpgradePage);
            parts.notifications->MenuNotificationOff();
        };
        break;
    case Press::UpgradeProduction:
        action = pages::rows::BuyAction(parts, &UpgradeScript::AutoProductionUpgrade,
                                        context.data.texts.warnings.notEnoughCoins);
        break;
    case Press::CloseMenu:
        action = [&parts] { parts.menu->CloseByOverlay(); };
        break;
    default:
        break;
    }
    highlight.OnClick([script, action = std::move(action)] {
        action();
        (*script)->PauseOff();
    });
}

} // namespace

// The picture flag only makes room; Screen adds the picture itself. With it the text narrows from
// 940 to 820 and moves 60 to the right, so it starts at -350, clear of the picture's right edge at
// -365.
SceneNode TutorialPanel::TextCard(const std::string& suffix, TutorialScreen& screen, bool picture) {
    SceneNode card = Card("TutorialCard" + suffix, 0.0f, 330.0f, 1000.0f, 300.0f, colour::kCream);
    const float textX = picture ? 60.0f : 0.0f;
    const float textWidth = picture ? 820.0f : 940.0f;
    card.Child(Label("TutorialText" + suffix, textX, 30.0f, textWidth, 220.0f, {}, Bold(40))
                   .Bind<Text>(Into(screen.textBox)));
    card.Child(Icon("TutorialNextArrow" + suffix, 250.0f, -100.0f, 60.0f, "▶️")
                   .Inactive()
                   .BindObject(Into(screen.next)));
    // Starts hidden like the arrow beside it, and both are bound so that the script can reveal
    // them.
    card.Child(CaptionButton("TutorialNext" + suffix, 390.0f, -100.0f, 180.0f, 80.0f, "Next",
                             colour::kGreen, 36)
                   .Inactive()
                   .BindObject(Into(screen.button))
                   .OnClick([this] { m_script->PauseOff(); }));
    return card;
}

SceneNode TutorialPanel::Screen(std::size_t index, TutorialScreen& screen,
                                const PanelContext& context) {
    const ScreenLayout& layout = kScreens.at(index);
    const std::string number = std::to_string(index + 1);
    SceneNode root =
        SceneNode("TutorialScreen" + number).Stretch().Inactive().BindObject(Into(screen.screen));
    const bool picture = layout.picture[0] != '\0';
    SceneNode card = TextCard(number, screen, picture);
    card.At(0.0f, layout.cardY);
    if (picture) {
        card.Child(Icon("TutorialPicture" + number, -420.0f, 30.0f, 110.0f, layout.picture)
                       .Inactive()
                       .BindObject(Into(screen.imageBox)));
    }
    for (const TourButton& tour : kTourButtons) {
        if (tour.screen != index) {
            continue;
        }
        const bool replaysThird = tour.replaysThird;
        card.Child(CaptionButton(tour.name, -170.0f, -100.0f, 480.0f, 80.0f, tour.caption,
                                 colour::kPurple, 34)
                       .Inactive()
                       .BindObject(Into(tour.slot))
                       .OnClick([this, replaysThird, &parts = context.parts] {
                           if (parts.menu->isOpen) { // the tour starts on the main screen
                               parts.menu->CloseByOverlay();
                           }
                           if (replaysThird) {
                               m_script->StartThirdTutorialAgain();
                           } else {
                               // From a later screen: what shows now goes, and
                               // the tour starts where screen 3 hands on.
                               m_script->CloseAll();
                               m_script->CloseThirdTutorialAgain();
                           }
                       }));
    }
    root.Child(std::move(card));
    const auto point = [&](const Pointer& pointer, bool second) {
        if (pointer.name == nullptr) {
            return;
        }
        GameObject*& highlightSlot = second ? screen.highlightTwo : screen.highlight;
        GameObject*& arrowSlot = second ? screen.arrowTwo : screen.arrow;
        SceneNode highlight =
            Card(pointer.name, pointer.x, pointer.y, pointer.width, pointer.height, kGlow)
                .Inactive()
                .BindObject(Into(highlightSlot));
        if (pointer.caption[0] != '\0') {
            highlight.Child(Label(std::string(pointer.name) + "Caption", 0.0f, 0.0f,
                                  pointer.width - 40.0f, pointer.height - 20.0f, pointer.caption,
                                  Bold(48, colour::kNavyDeep)));
        }
        WirePress(highlight, pointer.press, &m_script, context);
        root.Child(std::move(highlight));
        root.Child(Icon(std::string(pointer.name) + "Arrow", pointer.x, pointer.arrowY,
                        pointer.arrowSize, pointer.arrow)
                       .Inactive()
                       .BindObject(Into(arrowSlot)));
    };
    point(layout.first, false);
    point(layout.second, true);
    return root;
}

std::vector<SceneNode> TutorialPanel::Nodes(const PanelContext& context) {
    const TutorialTexts& texts = context.data.tutorial;
    std::vector<SceneNode> screens;
    for (std::size_t i = 0; i < m_screens.size(); ++i) {
        screens.push_back(Screen(i, m_screens[i], context));
    }
    const auto tapSpace = [this](const std::string& name, GameObject* TutorialScript::*slot) {
        return Card(name, 0.0f, -190.0f, 1040.0f, 700.0f, kGlow)
            .Inactive()
            .With<Button>()
            .BindObject(Into(slot))
            .OnClick([this] { m_script->AddClickTutorial(); });
    };
    std::vector<SceneNode> nodes;
    nodes.push_back(
        SceneNode("Tutorial")
            .Stretch()
            .With<TutorialScript>([&texts](TutorialScript& script) { script.texts = texts; })
            .Bind<TutorialScript>(Into(m_script), Into(context.parts.tutorial))
            .With<CanvasGroup>(Into(&TutorialScript::layer))
            .Children({
                Panel("TutorialShade", 0.0f, 0.0f, 1080.0f, 1920.0f, kDimming)
                    .Inactive()
                    .With<CanvasGroup>([](CanvasGroup& group) { group.alpha = kShownOpacity; })
                    .Bind<CanvasGroup>(Into(&TutorialScript::tutorialPanel)),
                SceneNode("TutorialWelcome")
                    .Stretch()
                    .Inactive()
                    .BindObject(Into(m_welcome.screen))
                    .Children({
                        Panel("TutorialWelcomeShade", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
                            .BindObject(Into(&TutorialScript::welcomeShade)),
                        TextCard("Welcome", m_welcome, false).At(0.0f, -620.0f),
                    }),
                tapSpace("TutorialClickSpace", &TutorialScript::firstTutorialClickSpace)
                    .Child(Label("TutorialClickHint", 0.0f, 0.0f, 900.0f, 100.0f,
                                 "Tap here to sell!", Bold(56, colour::kNavyDeep))),
                tapSpace("TutorialTapSpace", &TutorialScript::secondClickingSpace)
                    .Children({
                        Label("TutorialTapHint", 0.0f, 80.0f, 900.0f, 100.0f, "Keep tapping!",
                              Bold(56, colour::kNavyDeep)),
                        Label("TutorialCashText", 0.0f, -60.0f, 900.0f, 120.0f, "0",
                              Bold(80, colour::kDeepGreen))
                            .Bind<Text>(Into(&TutorialScript::secondTutorialCashText)),
                    }),
            })
            .Children(std::move(screens)));
    return nodes;
}

void TutorialPanel::OnBuilt(const PanelContext& context) {
    m_script->welcome = m_welcome;
    m_script->screens = m_screens;
    m_script->newGamePanel = context.parts.gameManager->newGamePanel;
    // The panels a player opens over the main screen, all drawn under the
    // tutorial: while one is open the tutorial gives way to it.
    const SceneParts& parts = context.parts;
    m_script->panelsBelow = {
        parts.statisticsPanel,   parts.trackerPanel,      parts.settingsPanel,
        parts.saveText->panel,   parts.milestonesPanel,   parts.diamondShopPanel,
        parts.missionsPanel,     parts.franchisePanel,    parts.bonusPanel,
        parts.constructionPopUp, parts.reset->normalReset};
    NewGame* founding = context.parts.newGame;
    TutorialScript* script = m_script;
    founding->readyButton->onClick.AddListener([script] { script->FoundingStepDone(1); });
    founding->readyButtonTwo->onClick.AddListener([script] { script->FoundingStepDone(2); });
}

} // namespace tessivane
