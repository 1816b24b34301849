#pragma once

// ResetTutorialScript: the guided explanation of the first company reset,
// in two halves of text bubbles. The first half leads through the reset
// window up to the reset itself; the second half runs after the first reset
// and shows the diamonds and the profile. Each bubble is shown for
// `timeToWait` seconds before its "next" control appears; the player goes on
// with that control (PauseOff), or, at one step, by using the highlighted
// element. The game state keeps whether each half is done.
//
// The first half starts by itself the first time, before any reset, that
// the controller finds the run's targets met. A second half that was left
// unfinished (the app closed while it ran) runs again at the next start, so
// that it always ends and the missions that the first reset brought in stay
// reachable.
//
// The component lives on an object that stays active: its routines end when
// their object is deactivated, and the tutorial's own objects are hidden
// and shown as it goes.

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "ui/ResetTutorialTexts.hpp"

#include <string>
#include <vector>

namespace tessivane {

class GameManager;
class GameObject;
class Image;
class Text;

class ResetTutorialScript : public Component {
public:
    // --- scene data ---
    float timeToWait = 1.5f;
    std::vector<std::string> firstText, thirdText, fourthText, fifthText, seventhText, eighthText;
    std::string secondText;
    std::vector<std::string> ninethText, tenthText, eleventhText;
    // Takes every text and the display time from the data file's table.
    void SetTexts(const ResetTutorialTexts& texts);

    // --- references, set by the scene builder ---
    GameManager* _gManager = nullptr; // whether the targets are met
    Text* textBoxOne = nullptr;
    GameObject* textImageOne = nullptr;
    GameObject* nextOne = nullptr;
    GameObject* buttonOne = nullptr;
    Text* textBoxTwo = nullptr;
    GameObject* textImageTwo = nullptr;
    GameObject* nextTwo = nullptr;
    GameObject* buttonTwo = nullptr;
    GameObject* highlightOne = nullptr;
    GameObject* highlightTwo = nullptr;
    GameObject* highlightThree = nullptr;
    GameObject* highlightFive = nullptr;
    GameObject* highlightSix = nullptr;
    GameObject* highlightDiamond = nullptr;
    GameObject* highlightProfile = nullptr;
    Image* playerAvatar = nullptr;
    Image* realPlayerAvatar = nullptr;
    Image* playerProduct = nullptr;
    Image* realPlayerProduct = nullptr;
    GameObject* panel = nullptr;
    GameObject* tutorialObj = nullptr;

    // --- state ---
    bool isPaused = false;       // waiting for the player
    bool tutorialOnline = false; // set at the start and at the end

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- bound to controls, and called by the controller ---
    void StartTutorial();
    void ContinueTutorial();
    void PauseOff() { isPaused = false; }

    // --- the steps ---
    void LetPlayerReset() const;
    void FinishTutorial();
    void ChangeAvatar() const;
    void ChangeProduct() const;
    static void TurnOnNextAndTextButton(GameObject* next, GameObject* button);
    static void TurnOffNextAndTextButton(GameObject* next, GameObject* button);

private:
    Routine FirstHalf();
    Routine SecondHalf();
    // One bubble: its text, the display time, its next controls, the wait for the player.
    Routine BubbleStep(Text* box, GameObject* next, GameObject* button, std::string text);
    Routine BubbleSteps(Text* box, GameObject* next, GameObject* button,
                        std::vector<std::string> texts);
    Routine WaitForPlayer();

    bool m_firstHalfStarted = false;
};

} // namespace tessivane
