/*
 * Runs the two halves of the tutorial as coroutines that pass from bubble to bubble. Start and
 * Update choose the half from the reset count and the flags in the game data. Each half shows and
 * hides its highlights around calls to BubbleSteps, which plays a list of texts one by one through
 * BubbleStep. A bubble ends in WaitForPlayer, which holds the routine until PauseOff clears the
 * shared isPaused. LetPlayerReset and FinishTutorial close the halves and set the flags that stop
 * them from starting by themselves again.
 */
#include "ui/ResetTutorialScript.hpp"

#include "economy/GameManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "state/GameData.hpp"

#include <utility>

namespace tessivane {

using wired::Show;

// A half that is already running picks up new texts from its next list on, because each list is
// copied when its BubbleSteps call is made.
void ResetTutorialScript::SetTexts(const ResetTutorialTexts& texts) {
    timeToWait = texts.timeToWait;
    firstText = texts.firstText;
    secondText = texts.secondText;
    thirdText = texts.thirdText;
    fourthText = texts.fourthText;
    fifthText = texts.fifthText;
    seventhText = texts.seventhText;
    eighthText = texts.eighthText;
    ninethText = texts.ninethText;
    tenthText = texts.tenthText;
    eleventhText = texts.eleventhText;
}

void ResetTutorialScript::Start() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    // From the first reset on only the second half can start by itself: Update asks for a count of
    // exactly 0.
    if (info.resetCount >= 1 && !info.resetTutorialFinised) {
        ContinueTutorial();
    }
}

void ResetTutorialScript::Update() {
    // The flag in the game data changes only when the half ends, so without m_firstHalfStarted
    // each frame with the targets met would start another FirstHalf. A new component begins with
    // it false, so a half cut short by closing the app starts over from its first bubble.
    if (m_firstHalfStarted || _gManager == nullptr || !_gManager->canReset()) {
        return;
    }
    const GameInformation& info = GameData::dataInstance().gameInfo;
    if (info.resetCount == 0 && !info.resetTutorialMiddleFinished) {
        StartTutorial();
    }
}

void ResetTutorialScript::StartTutorial() {
    m_firstHalfStarted = true;
    tutorialOnline = true;
    StartCoroutine(FirstHalf());
}

void ResetTutorialScript::ContinueTutorial() {
    StartCoroutine(SecondHalf());
}

// --- the halves ----------------------------------------------------------------

Routine ResetTutorialScript::FirstHalf() {
    Show(panel, true);
    Show(tutorialObj, true);
    Show(textImageOne, true);
    ChangeProduct();
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, firstText);

    // The player goes on by using the highlighted element.
    Show(highlightOne, true);
    // The last BubbleStep left the next controls on. They stay hidden for this text, which is why
    // it does not go through BubbleStep: that would show them again and let the player pass
    // without the highlighted element.
    TurnOffNextAndTextButton(nextOne, buttonOne);
    if (textBoxOne != nullptr) {
        textBoxOne->text = secondText;
    }
    co_await WaitForSeconds{timeToWait};
    isPaused = true;
    co_await WaitForPlayer();
    Show(highlightOne, false);

    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, thirdText);
    Show(highlightTwo, true);
    // If a list is empty, its highlight is shown and hidden again without waiting for the player.
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, fourthText);
    Show(highlightTwo, false);
    Show(highlightThree, true);
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, fifthText);
    Show(highlightThree, false);
    Show(highlightFive, true);
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, seventhText);
    Show(highlightFive, false);
    Show(highlightSix, true);
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, eighthText);
    Show(highlightSix, false);
    Show(textImageOne, false);
    LetPlayerReset();
}

Routine ResetTutorialScript::SecondHalf() {
    Show(tutorialObj, true);
    Show(panel, true);
    co_await WaitForSeconds{1.0f};
    // The first half's copy of the product picture is gone when it ran in an
    // earlier session, or when this half runs again at a start; and the
    // reset has just changed the product.
    ChangeProduct();
    Show(textImageOne, true);
    Show(highlightDiamond, true);
    co_await BubbleSteps(textBoxOne, nextOne, buttonOne, ninethText);
    Show(highlightDiamond, false);
    // Copied just before the second bubble appears, so the picture shows the avatar the player has
    // at this moment.
    ChangeAvatar();
    Show(highlightProfile, true);
    Show(textImageOne, false);
    Show(textImageTwo, true);
    co_await BubbleSteps(textBoxTwo, nextTwo, buttonTwo, tenthText);
    Show(highlightProfile, false);
    co_await BubbleSteps(textBoxTwo, nextTwo, buttonTwo, eleventhText);
    FinishTutorial();
}

// --- bubbles -------------------------------------------------------------------

Routine ResetTutorialScript::BubbleSteps(Text* box, GameObject* next, GameObject* button,
                                         std::vector<std::string> texts) {
    for (std::string& text : texts) {
        // The list is a by-value parameter, kept in the coroutine's own frame, so moving texts out
        // of it leaves the member lists whole for another run.
        co_await BubbleStep(box, next, button, std::move(text));
    }
}

Routine ResetTutorialScript::BubbleStep(Text* box, GameObject* next, GameObject* button,
                                        std::string text) {
    TurnOffNextAndTextButton(next, button);
    if (box != nullptr) {
        box->text = std::move(text);
    }
    co_await WaitForSeconds{timeToWait};
    TurnOnNextAndTextButton(next, button);
    // Raised only after the display time, so a PauseOff that comes earlier does not skip the
    // bubble. Nothing suspends between showing the controls and this line.
    isPaused = true;
    co_await WaitForPlayer();
}

Routine ResetTutorialScript::WaitForPlayer() {
    while (isPaused) {
        co_await NextFrame{};
    }
}

// --- the steps -----------------------------------------------------------------

void ResetTutorialScript::LetPlayerReset() const {
    // Set only once the last bubble is passed; until then Update may start the first half again in
    // a later session. Hiding the overlay then leaves the player to make the reset.
    GameData::dataInstance().gameInfo.resetTutorialMiddleFinished = true;
    Show(tutorialObj, false);
    Show(panel, false);
}

void ResetTutorialScript::FinishTutorial() {
    Show(panel, false);
    Show(tutorialObj, false);
    GameData::dataInstance().gameInfo.resetTutorialFinised = true;
    tutorialOnline = true;
}

void ResetTutorialScript::ChangeAvatar() const {
    if (playerAvatar != nullptr && realPlayerAvatar != nullptr) {
        playerAvatar->sprite = realPlayerAvatar->sprite;
    }
}

void ResetTutorialScript::ChangeProduct() const {
    if (playerProduct != nullptr && realPlayerProduct != nullptr) {
        playerProduct->sprite = realPlayerProduct->sprite;
    }
}

void ResetTutorialScript::TurnOnNextAndTextButton(GameObject* next, GameObject* button) {
    Show(next, true);
    Show(button, true);
}

void ResetTutorialScript::TurnOffNextAndTextButton(GameObject* next, GameObject* button) {
    Show(next, false);
    Show(button, false);
}

} // namespace tessivane
