/*
 * One coroutine, Run, drives the tutorial: it awaits the current screen's routine, which names its
 * successor in m_next before returning. In between, the routines poll shared state once a frame,
 * isPaused for presses and m_foundingSteps for founding, and the button-bound methods change that
 * state. Jumps to another screen go through StartScreen, which stops the running routines before
 * launching a new Run. Start has to record the panel's opacity before any routine changes it.
 * Update follows the live game: it gives way to open panels, leaves the welcome once a name
 * exists, and refreshes the purchase button and cash text.
 */
#include "ui/TutorialScript.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "goals/MissionHandler.hpp"
#include "state/GameData.hpp"
#include "ui/AudioManager.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>

namespace tessivane {

using wired::Show;
using wired::Write;

namespace {

constexpr std::int32_t kWelcome = 0;
constexpr std::int32_t kNone = -1;
// Screens 3 and 6 both hand on to this one, so the short path and the upgrades tour meet here.
constexpr std::int32_t kSeventh = 7;

} // namespace

// --- engine moments ----------------------------------------------------------

void TutorialScript::Start() {
    if (tutorialPanel != nullptr) {
        // Read before Begin can start a routine, because ShowPanel and LetTapsThrough overwrite
        // alpha; a later read could take 0.25 or 0 for the scene's own opacity.
        m_shownOpacity = tutorialPanel->alpha;
    }
    HideNext(Screen(1));
    Write(welcome.textBox, texts.welcomeText.front());
    // Screen numbers count from 1 and the text arrays from 0, so screen 2 takes
    // texts.screens.at(1). Calling front() requires every array to hold a line.
    for (std::int32_t number = 2; number <= static_cast<std::int32_t>(screens.size()); ++number) {
        Write(Screen(number).textBox, texts.screens.at(number - 1).front());
    }
    if (!GameData::dataInstance().gameInfo.tutorialFinised) {
        Begin();
    }
}

void TutorialScript::Update() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    GiveWay(std::any_of(panelsBelow.begin(), panelsBelow.end(), [](const GameObject* panel) {
        return panel != nullptr && panel->activeInHierarchy();
    }));
    // StartScreen stops Welcome at whatever wait it is in, so its own closing lines never run and
    // the card has to be hidden here.
    if (m_current == kWelcome && info.hasName) {
        // Founded without the welcome's help: the welcome has nothing left to say.
        Show(welcome.screen, false);
        StartScreen(1);
    }
    if (productionPurchase != nullptr) {
        productionPurchase->interactable =
            info.totalCash >= BigInt(FormulaManager::LockedProductionPrice);
    }
    if (secondTutorialCashText != nullptr && _textManager != nullptr) {
        secondTutorialCashText->text =
            _textManager->CashFormatting(GameData::dataInstance().gameInfo.totalCash);
    }
}

// --- bound to scene buttons ----------------------------------------------------

void TutorialScript::AddClickTutorial() {
    if (_particles != nullptr) {
        _particles->CallParticle();
    }
    ++clickCounter;
    GameData::dataInstance().AddClick();
    if (!started && clickCounter >= texts.clickToStart) {
        started = true;
        isPaused = false;
    }
    if (!done && clickCounter >= texts.howManyClicksToManual) {
        done = true;
        StartScreen(3);
    }
}

// The balance is not tested here; Update enables productionPurchase only while totalCash covers
// the same price. isPaused is left alone too, so a highlight wait goes on until something else,
// such as PauseOff, clears it.
void TutorialScript::AddAutoLevelTutorial() {
    GameData& data = GameData::dataInstance();
    data.gameInfo.totalCash -= BigInt(FormulaManager::LockedProductionPrice);
    data.floorInfo.AutoProductionLevel += 1;
    if (AudioManager::audioInstance != nullptr) {
        AudioManager::audioInstance->PlayPurchaseRandom();
    }
    // The prices and texts follow the new level, as after any purchase.
    if (_gManager != nullptr) {
        _gManager->CheckEverything();
    }
}

void TutorialScript::FoundingStepDone(std::int32_t step) {
    // Taking the maximum means a repeated or late confirmation cannot lower the count. A step
    // confirmed before its wait begins still counts, and step 2 alone satisfies both waits.
    m_foundingSteps = std::max(m_foundingSteps, step);
}

// Leaves screen 3 for the upgrades tour instead of its usual successor, 7. The card is hidden here
// because the stopped PointingScreen never reaches its own hiding lines.
void TutorialScript::CloseThirdTutorialAgain() {
    Show(Screen(3).screen, false);
    StartScreen(4);
}

void TutorialScript::CloseAll() {
    // The bound stops before the last screen, so this closes 1 to 7; Dismiss hides screen 8
    // itself.
    for (std::int32_t number = 1; number < static_cast<std::int32_t>(screens.size()); ++number) {
        Show(Screen(number).screen, false);
    }
}

void TutorialScript::GameReplaced() {
    if (m_current == kNone && GameData::dataInstance().gameInfo.tutorialFinised) {
        return;
    }
    // The routines stop before Dismiss hides things; one left running could show an object again
    // afterwards.
    StopAllCoroutines();
    Dismiss();
    if (!GameData::dataInstance().gameInfo.tutorialFinised) {
        Begin();
    }
}

// --- the sequence ----------------------------------------------------------------

void TutorialScript::Begin() {
    clickCounter = 0;
    started = false;
    done = false;
    // Without this reset, steps confirmed for an earlier game would release the new welcome's
    // waits at once.
    m_foundingSteps = 0;
    Show(buttonOne, true);
    Show(buttonTwo, true);
    Show(buttonThree, true);
    StartScreen(GameData::dataInstance().gameInfo.hasName ? 1 : kWelcome);
}

// Acts only when the state changes, so Update can call it every frame. The routines are not
// stopped, and screen state stays as it is behind the hidden layer.
void TutorialScript::GiveWay(bool giveWay) {
    if (layer == nullptr || giveWay == m_givingWay) {
        return;
    }
    m_givingWay = giveWay;
    layer->alpha = giveWay ? 0.0f : 1.0f;
    layer->interactable = !giveWay;
    layer->blocksRaycasts = !giveWay;
}

void TutorialScript::StartScreen(std::int32_t first) {
    // Every routine of the sequence goes, the lines and waits it was in too.
    StopAllCoroutines();
    // Only the welcome's founding waits let taps through the dimming panel;
    // a welcome stopped in one (founded or another game loaded over it)
    // must not leave the main screen open to them.
    if (tutorialPanel != nullptr) {
        tutorialPanel->blocksRaycasts = true;
    }
    m_routine = StartCoroutine(Run(first));
}

// Follows the chain the screens set up: from 4 it goes 5, 6, 7, 8, while from 3 it goes straight
// to 7 and 8. m_next is emptied before each screen runs, so a routine that sets no successor ends
// the loop, as ScreenTwo and ScreenEight do.
Routine TutorialScript::Run(std::int32_t first) {
    m_next = first;
    while (m_next != kNone) {
        m_current = m_next;
        m_next = kNone;
        isPaused = false;
        // The welcome is left out because Clear indexes by number minus one, and screen 0 would
        // make at() throw.
        if (m_current != kWelcome) {
            // A screen started again (from its own card) begins as it first showed.
            Clear(m_current);
        }
        switch (m_current) {
        case kWelcome:
            co_await Welcome();
            break;
        case 1:
            co_await ScreenOne();
            break;
        case 2:
            co_await ScreenTwo();
            break;
        case 3:
            co_await PointingScreen(3, 0.4f, kSeventh);
            break;
        case 4:
            co_await PointingScreen(4, 0.4f, 5);
            break;
        case 5:
            co_await ScreenFive();
            break;
        case 6:
            co_await PointingScreen(6, 0.4f, kSeventh);
            break;
        case kSeventh:
            co_await PointingScreen(kSeventh, 1.0f, 8);
            break;
        default:
            co_await ScreenEight();
            break;
        }
    }
    // Keeping 2 here also matters to GameReplaced: its early return needs kNone, so loading a
    // finished game at this point still hides what screen 2 left showing.
    if (m_current != 2) { // screen 2 hands on through the taps, not by closing
        m_current = kNone;
    }
}

Routine TutorialScript::WaitForPlayer() {
    // Set on entry, so a press made before the wait began does not count towards it.
    isPaused = true;
    while (isPaused) {
        co_await NextFrame{};
    }
}

Routine TutorialScript::WaitForFounding(std::int32_t step) {
    while (m_foundingSteps < step) {
        co_await NextFrame{};
    }
}

// Hiding the next controls for timeToNext keeps a line up for at least that long before it can be
// passed. After the last line they stay visible, so callers hide them or close the screen. Both
// parameters are references held across suspensions and must outlive the routine; callers pass
// members.
Routine TutorialScript::LineLoop(TutorialScreen& screen, const TutorialTexts::Lines& lines) {
    for (const std::string& line : lines) {
        HideNext(screen);
        Write(screen.textBox, line);
        co_await WaitForSeconds{texts.timeToNext};
        Show(screen.next, true);
        Show(screen.button, true);
        co_await WaitForPlayer();
    }
}

Routine TutorialScript::HighlightWait(GameObject* highlight, GameObject* arrow) {
    Show(highlight, true);
    Show(arrow, true);
    co_await WaitForPlayer();
}

Routine TutorialScript::Welcome() {
    Show(welcome.screen, true);
    ShowPanel(m_shownOpacity);
    co_await LineLoop(welcome, texts.welcomeText);
    Show(newGamePanel, true);
    HideNext(welcome);
    Write(welcome.textBox, texts.nameMessage);
    Show(welcomeShade, false);
    // The founding form lies under the dimming panel: taps must reach it,
    // and it shows lightly dimmed.
    LetTapsThrough(true);
    co_await WaitForFounding(1);
    // Restores the full dimming and the blocking before the welcome talks again, so presses cannot
    // reach the founding form during those lines.
    LetTapsThrough(false);
    Show(welcomeShade, true);
    co_await LineLoop(welcome, texts.midWelcomeText);
    Show(newProductPanel, true);
    HideNext(welcome);
    Write(welcome.textBox, texts.productMessage);
    Show(welcomeShade, false);
    LetTapsThrough(true);
    co_await WaitForFounding(2);
    LetTapsThrough(false);
    HideNext(welcome);
    Show(welcome.screen, false);
    m_next = 1;
}

Routine TutorialScript::ScreenOne() {
    TutorialScreen& screen = Screen(1);
    Show(screen.screen, true);
    ShowPanel(m_shownOpacity);
    // Runs on every entry to screen 1, including when Begin starts here for a game that already
    // has a name, so the cash it held is dropped.
    GameData::dataInstance().gameInfo.totalCash = BigInt(0);
    Show(firstTutorialClickSpace, false);
    co_await LineLoop(screen, texts.screens[0]);
    Show(firstTutorialClickSpace, true);
    // Ends when AddClickTutorial reaches clickToStart, or through PauseOff.
    co_await WaitForPlayer();
    Show(screen.screen, false);
    m_next = 2;
}

// Reveals itself in steps: the highlight after 0.8 s, the picture at 1.3 s and the first timed
// line at 2.1 s. It sets no m_next, because the tap count in AddClickTutorial starts screen 3.
Routine TutorialScript::ScreenTwo() {
    TutorialScreen& screen = Screen(2);
    Show(screen.screen, true);
    co_await WaitForSeconds{0.8f};
    Show(screen.highlight, true);
    Show(screen.arrow, true);
    co_await WaitForSeconds{0.5f};
    Show(screen.imageBox, true);
    co_await WaitForSeconds{0.8f};
    co_await LineLoop(screen, texts.screens[1]);
    Show(screen.screen, false);
    Show(firstTutorialClickSpace, false);
    Show(secondClickingSpace, true);
    ShowPanel(0.0f);
}

Routine TutorialScript::PointingScreen(std::int32_t number, float beforeHighlight,
                                       std::int32_t then) {
    TutorialScreen& screen = Screen(number);
    // Screens 2 and 5 end by setting the panel's opacity to 0, so the screens that follow them
    // bring the dimming back.
    if (number == 3 || number == 6) {
        Show(secondClickingSpace, false);
        ShowPanel(kDimmed);
    }
    Show(screen.screen, true);
    co_await WaitForSeconds{0.5f};
    Show(screen.imageBox, true);
    co_await WaitForSeconds{0.8f};
    co_await LineLoop(screen, texts.screens.at(static_cast<std::size_t>(number - 1)));
    co_await WaitForSeconds{beforeHighlight};
    // With the next button gone, the highlight wait cannot be ended by pressing it.
    HideNext(screen);
    co_await HighlightWait(screen.highlight, screen.arrow);
    Show(screen.highlight, false);
    Show(screen.arrow, false);
    Show(screen.screen, false);
    if (number == 6) {
        ShowPanel(kDimmed);
    }
    m_next = then;
}

Routine TutorialScript::ScreenFive() {
    TutorialScreen& screen = Screen(5);
    Show(screen.screen, true);
    co_await WaitForSeconds{0.5f};
    Show(screen.imageBox, true);
    co_await WaitForSeconds{0.8f};
    co_await LineLoop(screen, texts.screens[4]);
    co_await WaitForSeconds{0.4f};
    HideNext(screen); // the highlight alone goes on
    co_await HighlightWait(screen.highlightTwo, screen.arrowTwo);
    Show(screen.highlightTwo, false);
    Show(screen.arrowTwo, false);
    // Screen 5 talks again after its highlight was used; LineLoop reuses the same text box and
    // brings the next controls back.
    co_await LineLoop(screen, texts.fifthTutorialMiddleText);
    Show(screen.screen, false);
    ShowPanel(0.0f);
    m_next = 6;
}

// Works in the opposite order to the other pointing screens: the highlight wait comes first and
// the lines last. During that wait the text box holds the first line that Clear wrote.
Routine TutorialScript::ScreenEight() {
    TutorialScreen& screen = Screen(8);
    Show(screen.screen, true);
    co_await WaitForSeconds{0.5f};
    HideNext(screen);
    co_await WaitForSeconds{0.4f};
    co_await HighlightWait(screen.highlightTwo, screen.arrowTwo);
    Show(screen.imageBox, true);
    Show(screen.highlightTwo, false);
    Show(screen.arrowTwo, false);
    co_await WaitForSeconds{1.0f};
    Show(screen.highlight, true);
    Show(screen.arrow, true);
    co_await LineLoop(screen, texts.screens[7]);
    CloseEighthTutorial();
}

void TutorialScript::CloseEighthTutorial() {
    Show(Screen(8).screen, false);
    if (tutorialPanel != nullptr) {
        tutorialPanel->gameObject()->SetActive(false);
    }
    if (_autoProduction != nullptr) {
        _autoProduction->StartRoutineAfterTutorial();
    }
    // The flag and the first missions are set before OnDiskSave below, so that the save is made
    // from the finished state.
    GameData::dataInstance().gameInfo.tutorialFinised = true;
    if (_missionHandler != nullptr) {
        _missionHandler->DrawFirstMissions();
    }
    Show(buttonOne, false);
    Show(buttonTwo, false);
    Show(buttonThree, false);
    if (_gManager != nullptr) {
        _gManager->OnDiskSave();
    }
}

// Stops no routine, so the caller must do that first. The panel is switched off as an object, and
// ShowPanel switches it on again if the tutorial restarts.
void TutorialScript::Dismiss() {
    m_current = kNone;
    Show(welcome.screen, false);
    CloseAll();
    Show(Screen(static_cast<std::int32_t>(screens.size())).screen, false);
    Show(firstTutorialClickSpace, false);
    Show(secondClickingSpace, false);
    if (tutorialPanel != nullptr) {
        tutorialPanel->gameObject()->SetActive(false);
    }
    Show(buttonOne, false);
    Show(buttonTwo, false);
    Show(buttonThree, false);
}

// --- pieces ------------------------------------------------------------------------

void TutorialScript::ShowPanel(float opacity) {
    if (tutorialPanel != nullptr) {
        tutorialPanel->gameObject()->SetActive(true);
        tutorialPanel->alpha = opacity;
    }
}

void TutorialScript::LetTapsThrough(bool through) {
    if (tutorialPanel != nullptr) {
        // Passing false returns the panel to the scene's own opacity, not to whatever it had
        // before the call.
        tutorialPanel->blocksRaycasts = !through;
        // What the taps reach shows only lightly dimmed, so it looks as
        // usable as it is while the card above it still stands out.
        tutorialPanel->alpha = through ? kDimmed : m_shownOpacity;
    }
}

// Needed because a screen stopped midway keeps its last line, picture and highlights. The card
// itself is neither shown nor hidden here; the screen's routine does that.
void TutorialScript::Clear(std::int32_t number) {
    const TutorialScreen& screen = Screen(number);
    Write(screen.textBox, texts.screens.at(static_cast<std::size_t>(number - 1)).front());
    HideNext(screen);
    for (GameObject* object :
         {screen.imageBox, screen.highlight, screen.arrow, screen.highlightTwo, screen.arrowTwo}) {
        Show(object, false);
    }
}

void TutorialScript::HideNext(const TutorialScreen& screen) {
    Show(screen.next, false);
    Show(screen.button, false);
}

} // namespace tessivane
