#pragma once

// TutorialScript: the guided first run. Screens show their lines one at a
// time, each followed by a next button; some point at a main-screen element
// with a highlight and an arrow and wait until the player uses it. It opens
// with the welcome around founding (no company yet) or with screen 1 (a
// company founded but the tutorial not finished: nothing of the progress
// inside the tutorial is stored). At its end production starts, the first
// three missions are drawn, tutorialFinised is set and the game is saved.
// While a panel drawn under it is open (the settings, the statistics, ...)
// the tutorial gives way: it is not drawn and takes no presses, and it
// shows again as it was once the panel closes.

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "ui/TutorialScreen.hpp"
#include "ui/TutorialTexts.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessivane {

class AutoProductionHandler;
class Button;
class CanvasGroup;
class GameManager;
class GameObject;
class MissionHandler;
class OnClickParticles;
class Text;
class TextManager;

class TutorialScript : public Component {
public:
    // Opacity of the dimming panel while a screen points at the main screen.
    static constexpr float kDimmed = 0.25f;

    // --- the scene's one of each type, bound when the scene is built ---
    MissionHandler* _missionHandler = nullptr;
    TextManager* _textManager = nullptr;
    AutoProductionHandler* _autoProduction = nullptr;
    OnClickParticles* _particles = nullptr;
    GameManager* _gManager = nullptr; // refreshed and saved through

    // --- set by the scene builder ---
    TutorialTexts texts;
    // The ways into the upgrades tour (screens 4-6), on screens' cards.
    GameObject* buttonOne = nullptr;
    GameObject* buttonTwo = nullptr;
    GameObject* buttonThree = nullptr;
    TutorialScreen welcome;               // the welcome screen
    GameObject* welcomeShade = nullptr;   // hides the founding panel while the welcome talks
    Button* productionPurchase = nullptr; // the highlighted first production level
    std::array<TutorialScreen, TutorialTexts::ScreenCount> screens; // screens 1-8
    GameObject* firstTutorialClickSpace = nullptr;
    GameObject* secondClickingSpace = nullptr;
    Text* secondTutorialCashText = nullptr;
    CanvasGroup* tutorialPanel = nullptr;
    GameObject* newGamePanel = nullptr;
    GameObject* newProductPanel = nullptr;
    CanvasGroup* layer = nullptr; // everything of the tutorial
    // The panels the player may open that are drawn under the tutorial.
    std::vector<const GameObject*> panelsBelow;

    // --- progress ---
    std::int32_t clickCounter = 0;
    bool isPaused = false;
    bool started = false;
    bool done = false;

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- bound to scene buttons ---
    void PauseOff() { isPaused = false; }
    void AddClickTutorial();
    void AddAutoLevelTutorial();
    void StartThirdTutorialAgain() { StartScreen(3); }
    void CloseThirdTutorialAgain();
    void CloseAll();
    // A founding step's confirmation (1: the profile, 2: the product)
    // releases the welcome's wait for that step.
    void FoundingStepDone(std::int32_t step);
    // Another game replaced the one being played (a save text imported, a
    // saved game loaded): the tutorial goes as that game's start would have
    // it, closed for a finished one, else from its beginning.
    void GameReplaced();

    // The screen running now (1-8), 0 in the welcome, -1 when none runs.
    std::int32_t currentScreen() const { return m_current; }
    bool running() const { return m_routine.running(); }
    // Whether an open panel has the tutorial out of the way.
    bool givingWay() const { return m_givingWay; }

private:
    // Starts the tutorial from its beginning for the game in play.
    void Begin();
    // Hides the tutorial while one of panelsBelow is open.
    void GiveWay(bool giveWay);
    TutorialScreen& Screen(std::int32_t number) {
        return screens.at(static_cast<std::size_t>(number - 1));
    }
    // Runs the sequence from `first` (0: the welcome), screen after screen.
    void StartScreen(std::int32_t first);
    // Whether presses pass the dimming panel to what lies below it (which
    // then shows lightly dimmed).
    void LetTapsThrough(bool through);
    void ShowPanel(float opacity);
    static void HideNext(const TutorialScreen& screen);
    // Puts screen `number` back to its first look: its first line, and its
    // next controls, picture, highlights and arrows hidden.
    void Clear(std::int32_t number);

    Routine LineLoop(TutorialScreen& screen, const TutorialTexts::Lines& lines);
    Routine HighlightWait(GameObject* highlight, GameObject* arrow);
    Routine WaitForPlayer();
    Routine WaitForFounding(std::int32_t step);
    Routine Run(std::int32_t first);
    Routine Welcome();
    Routine ScreenOne();
    Routine ScreenTwo();
    Routine PointingScreen(std::int32_t number, float beforeHighlight, std::int32_t then);
    Routine ScreenFive();
    Routine ScreenEight();
    void CloseEighthTutorial();
    // Hides everything of the tutorial at once.
    void Dismiss();

    float m_shownOpacity = 1.0f; // the dimming panel's opacity as the scene sets it
    std::int32_t m_current = -1;
    std::int32_t m_next = -1;         // the screen a closing screen hands on to
    std::int32_t m_foundingSteps = 0; // founding steps confirmed
    bool m_givingWay = false;
    Coroutine m_routine;
};

} // namespace tessivane
