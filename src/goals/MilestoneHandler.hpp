#pragma once

// MilestoneHandler: the two milestone ladders (taps made and office level).
//
// Every frame it takes at most one step of each ladder whose count has been
// reached, pays the step's bonus (an income multiplier, coins, a franchise,
// another upgrade row, a letter, an achievement, the rating pop-up), marks
// it in the milestones menu and sends the paper airplane across the screen
// with the step's two texts. No step is taken while the airplane flies, so
// thresholds passed during a flight are paid one flight at a time. The steps
// reached live in the game state, which a company reset carries, so every
// step pays once. It also hands out the letters some steps deliver and
// keeps the rating pop-up's choice.

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "goals/MilestoneTables.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class AirplaneBool;
class Animator;
class GameObject;
class Scrollbar;
class Text;
class UpgradeScript;

class MilestoneHandler : public Component {
public:
    static constexpr const char* kAirplaneTrigger = "GoLeft";

    // --- scene data ---
    MilestoneTables tables;

    // --- references, set by the scene builder ---
    AirplaneBool* airplaneCheck = nullptr;
    Animator* cloudAnim = nullptr;
    Text* cloudTitle = nullptr;
    Text* cloudBonus = nullptr;
    std::vector<GameObject*> clickDone;  // marks of the tap steps, by step
    std::vector<GameObject*> officeDone; // marks of the office steps, by step
    Text* clickCounter = nullptr;
    Scrollbar* clickScroll = nullptr;
    Scrollbar* officeScroll = nullptr;
    GameObject* questionMarkLetter = nullptr;
    GameObject* letterSprite = nullptr;
    std::vector<GameObject*> letterOnMilestones; // by letter number; element 0 unused
    GameObject* letterButton = nullptr;
    GameObject* letterPanel = nullptr;
    std::vector<GameObject*> letterObject; // by letter number; element 0 unused
    std::vector<GameObject*> rewardObject; // by letter number; element 0 unused
    GameObject* ratePopUp = nullptr;
    GameObject* panel = nullptr;
    GameObject* franchiseTutorial = nullptr;
    GameObject* tutorialPanel = nullptr;
    UpgradeScript* _upScript = nullptr;
    // The franchise component's UnlockFranchise; while unwired the number of
    // unlocked franchises is set in the state directly.
    std::function<void(std::int32_t)> unlockFranchise;
    // The achievements component's tap achievement; skipped while unwired.
    std::function<void()> clickAchievement;

    std::array<bool, 50> _milestoneReady{}; // kept for the scene; nothing reads it

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- the ladders ---
    void ClickerMilestoneObserver();
    void FloorLevelObserver();
    void CallPaperAirplane(const std::string& title, const std::string& bonus);
    void SetClickDone(std::int32_t clickMilestone);
    void SetOfficeDone(std::int32_t officeMilestone);

    // --- letters ---
    void UnlockLetter();
    void LetterOnMilestones();
    void IsThereNextLetter();
    void UnlockLetterAgain();
    void CallLetter();
    void OpenLetter(std::int32_t which);
    void LetterReward(std::int32_t which);

    // --- the rating pop-up ---
    void RateMyApp();
    void YesSure();
    void NoThanks();
    void ReminMeLater();
    std::string RatingLink() const;

    // --- the milestones menu's scroll bars ---
    void SetFloatOnGUI();
    void SetFloat(std::int32_t click, std::int32_t office);

private:
    enum class Ladder { Tap, Office };

    // Takes step `reached` of `ladder` if `count` has reached it and no
    // airplane flies; returns whether it did.
    bool TakeStep(Ladder ladder, std::int32_t& reached, std::int32_t count);
    // Whether the airplane flew when this frame's Update began (set during Update only).
    std::optional<bool> m_airplaneAtFrameStart;
    void PayBonus(Ladder ladder, const MilestoneBonus& bonus);
    void PayLetter(const LetterPrize& prize);
    Routine FranchiseShow();
    static void ShowMarks(const std::vector<GameObject*>& marks, std::int32_t count);
    static void HideAll(const std::vector<GameObject*>& objects);
};

} // namespace tessivane
