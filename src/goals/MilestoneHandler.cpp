/*
 * Pays the steps of the tap and office ladders and runs the letters and the rating pop-up that
 * some steps bring. Start restores the menu marks and any waiting letter from the game state;
 * Update then checks both ladders through TakeStep, which pays a due step with PayBonus and
 * launches the airplane. Delivered letters are counted in LetterMilestone and collected ones in
 * whichLetterReward, and the gap between the two decides whether a letter is waiting. Progress is
 * kept in GameData, while this component holds scene references and the airplane reading of the
 * current frame.
 */
#include "goals/MilestoneHandler.hpp"

#include "economy/UpgradeScript.hpp"
#include "engine/Animator.hpp"
#include "engine/Application.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "goals/AirplaneBool.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/AudioManager.hpp"

#include <algorithm>

namespace tessivane {

using wired::Show;
using wired::Write;

namespace {

GameData& State() {
    return GameData::dataInstance();
}

// The element `index` of a list indexed by number, or nullptr.
GameObject* Element(const std::vector<GameObject*>& objects, std::int32_t index) {
    // The negative check must come before the cast, since -1 as a size_t would be a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) {
        return nullptr;
    }
    return objects[static_cast<std::size_t>(index)];
}

} // namespace

// --- engine moments ----------------------------------------------------------

void MilestoneHandler::Start() {
    SetClickDone(State().gameInfo.ClickMilestone);
    SetOfficeDone(State().gameInfo.FloorMilestone);
    LetterOnMilestones();
    IsThereNextLetter();
}

void MilestoneHandler::Update() {
    // Both ladders read the airplane as the frame found it: a step of each
    // due in the same frame is paid in that frame, though the first step
    // sends the airplane off.
    m_airplaneAtFrameStart = airplaneCheck != nullptr && airplaneCheck->airplaneMoving;
    ClickerMilestoneObserver();
    FloorLevelObserver();
    // Cleared so that an observer called outside Update reads the airplane live and not from an
    // old frame.
    m_airplaneAtFrameStart.reset();
    Write(clickCounter, std::to_string(State().gameInfo.ClickCounter));
}

// --- the ladders -------------------------------------------------------------

void MilestoneHandler::ClickerMilestoneObserver() {
    GameInformation& info = State().gameInfo;
    TakeStep(Ladder::Tap, info.ClickMilestone, info.ClickCounter);
}

void MilestoneHandler::FloorLevelObserver() {
    GameData& state = State();
    TakeStep(Ladder::Office, state.gameInfo.FloorMilestone, state.floorInfo.FloorLevel);
}

bool MilestoneHandler::TakeStep(Ladder ladder, std::int32_t& reached, std::int32_t count) {
    const std::vector<MilestoneStep>& steps =
        ladder == Ladder::Tap ? tables.tapLadder : tables.officeLadder;
    // `reached` counts the steps taken and is also the index of the next one: at 2, steps 0 and 1
    // are paid and steps[2] is due. When it equals the list's size the ladder is finished.
    if (reached < 0 || static_cast<std::size_t>(reached) >= steps.size()) {
        return false;
    }
    const MilestoneStep& step = steps[static_cast<std::size_t>(reached)];
    const bool flying =
        m_airplaneAtFrameStart.value_or(airplaneCheck != nullptr && airplaneCheck->airplaneMoving);
    if (count < step.threshold || flying) {
        return false;
    }
    // The mark uses the old value of `reached`, which is this step's index, so it has to be shown
    // before the count goes up.
    Show(Element(ladder == Ladder::Tap ? clickDone : officeDone, reached), true);
    // `reached` refers to the counter in the game state, so this records the step. It is raised
    // before the bonuses run, so whatever they call already sees the step as taken.
    reached += 1;
    for (const MilestoneBonus& bonus : step.bonuses) {
        PayBonus(ladder, bonus);
    }
    CallPaperAirplane(step.title, step.bonusText);
    return true;
}

void MilestoneHandler::PayBonus(Ladder ladder, const MilestoneBonus& bonus) {
    GameData& state = State();
    switch (bonus.kind) {
    case MilestoneBonus::Kind::Multiply:
        if (ladder == Ladder::Tap) {
            state.gameInfo.ClickMilestoneMultiplier =
                state.gameInfo.ClickMilestoneMultiplier * BigInt(bonus.amount);
        } else {
            // The product is formed in 64 bits before it is narrowed: 2,000,000,000 times 2 is
            // 4,000,000,000, which a 32-bit multiplication could not hold. The tap multiplier
            // above is a BigInt and needs no such limit.
            state.gameInfo.FloorMilestoneMultiplier = SaturateToInt32(
                static_cast<std::int64_t>(state.gameInfo.FloorMilestoneMultiplier) * bonus.amount);
        }
        break;
    case MilestoneBonus::Kind::Coins:
        state.AddCash(BigInt(bonus.amount));
        break;
    case MilestoneBonus::Kind::Letter:
        UnlockLetter();
        break;
    case MilestoneBonus::Kind::Achievement:
        if (clickAchievement) {
            clickAchievement();
        }
        break;
    case MilestoneBonus::Kind::Rows:
        state.floorInfo.UnlockedUpgrades = SaturatingAdd(state.floorInfo.UnlockedUpgrades, 1);
        if (_upScript != nullptr) {
            // Receives the new total of unlocked rows, not the number just added.
            _upScript->VisualUnlock(state.floorInfo.UnlockedUpgrades);
        }
        break;
    case MilestoneBonus::Kind::Rate:
        RateMyApp();
        break;
    case MilestoneBonus::Kind::Franchise: {
        const auto index = static_cast<std::int32_t>(bonus.amount);
        if (unlockFranchise) {
            unlockFranchise(index);
        } else {
            // The number is assigned, not added, so `amount` has to be the franchise's own number.
            state.gameInfo.FranchisesUnlocked = index;
        }
        break;
    }
    }
}

void MilestoneHandler::CallPaperAirplane(const std::string& title, const std::string& bonus) {
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayIndex(AudioManager::MilestoneMessage);
    }
    if (cloudAnim != nullptr) {
        // The animation started here sets airplaneMoving, and that is what holds back both ladders
        // in the frames that follow.
        cloudAnim->SetTrigger(kAirplaneTrigger);
    }
    Write(cloudTitle, title);
    Write(cloudBonus, bonus);
}

void MilestoneHandler::SetClickDone(std::int32_t clickMilestone) {
    ShowMarks(clickDone, clickMilestone);
}

void MilestoneHandler::SetOfficeDone(std::int32_t officeMilestone) {
    ShowMarks(officeDone, officeMilestone);
}

void MilestoneHandler::ShowMarks(const std::vector<GameObject*>& marks, std::int32_t count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number and show every mark. Marks past the count are left as they are, not hidden.
    const auto shown = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t i = 0; i < marks.size() && i < shown; ++i) {
        Show(marks[i], true);
    }
}

void MilestoneHandler::HideAll(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        Show(object, false);
    }
}

// --- letters -----------------------------------------------------------------

void MilestoneHandler::UnlockLetter() {
    GameInformation& info = State().gameInfo;
    info.LetterMilestone = SaturatingAdd(info.LetterMilestone, 1);
    Show(letterButton, true);
    // Arms the payment: LetterReward pays nothing while this flag is false.
    info.LetterReward = true;
    LetterOnMilestones();
}

void MilestoneHandler::LetterOnMilestones() {
    const std::int32_t delivered = State().gameInfo.LetterMilestone;
    if (delivered <= 0) {
        return;
    }
    Show(questionMarkLetter, false);
    Show(letterSprite, true);
    // Letter numbers start at 1. With 3 delivered, elements 1 to 3 are shown; a shorter list ends
    // the loop early.
    for (std::int32_t i = 1;
         i <= delivered && static_cast<std::size_t>(i) < letterOnMilestones.size(); ++i) {
        Show(Element(letterOnMilestones, i), true);
    }
}

void MilestoneHandler::IsThereNextLetter() {
    const GameInformation& info = State().gameInfo;
    // With 3 letters delivered and 1 collected, two are still waiting, so the button returns for
    // the next one.
    if (info.whichLetterReward < info.LetterMilestone) {
        UnlockLetterAgain();
    }
}

void MilestoneHandler::UnlockLetterAgain() {
    // Unlike UnlockLetter this leaves LetterMilestone alone, since the letter was already counted
    // when it was delivered.
    Show(letterButton, true);
    State().gameInfo.LetterReward = true;
}

void MilestoneHandler::CallLetter() {
    // Letters are collected in order, so the one to open follows the last collected: after 1 comes
    // letter 2.
    const std::int32_t which = SaturatingAdd(State().gameInfo.whichLetterReward, 1);
    OpenLetter(which);
    HideAll(rewardObject);
    Show(Element(rewardObject, which), true);
}

void MilestoneHandler::OpenLetter(std::int32_t which) {
    Show(letterPanel, true);
    HideAll(letterObject);
    Show(Element(letterObject, which), true);
}

void MilestoneHandler::LetterReward(std::int32_t which) {
    GameInformation& info = State().gameInfo;
    // The flag is cleared further down, so a second call for the same letter pays nothing unless
    // another letter has armed it again.
    if (!info.LetterReward) {
        return;
    }
    // Letter 1 is tables.letters[0]. An unknown number pays nothing and is not counted as
    // collected, but the panel still closes.
    const bool known = which >= 1 && static_cast<std::size_t>(which) <= tables.letters.size();
    if (known) {
        PayLetter(tables.letters[static_cast<std::size_t>(which - 1)]);
        info.whichLetterReward = SaturatingAdd(info.whichLetterReward, 1);
    }
    info.LetterReward = false;
    // The letter is collected: its panel and control go until the next one.
    Show(letterPanel, false);
    // The button must be hidden before IsThereNextLetter runs, because that call may show it again
    // and set the flag for another waiting letter.
    Show(letterButton, false);
    IsThereNextLetter();
}

void MilestoneHandler::PayLetter(const LetterPrize& prize) {
    GameData& state = State();
    GameInformation& info = state.gameInfo;
    switch (prize.kind) {
    case LetterPrize::Kind::Diamonds:
        info.resetCurrency = SaturatingAdd(info.resetCurrency, prize.amount);
        info.allTimeResetCurrency = info.allTimeResetCurrency + BigInt(prize.amount);
        break;
    case LetterPrize::Kind::Tickets:
        info.playerTickets = SaturatingAdd(info.playerTickets, prize.amount);
        break;
    case LetterPrize::Kind::Coins:
        state.AddCash(BigInt(prize.amount));
        break;
    }
    if (prize.franchiseHint) {
        StartCoroutine(FranchiseShow());
    }
}

Routine MilestoneHandler::FranchiseShow() {
    Show(tutorialPanel, true);
    Show(franchiseTutorial, true);
    // The wait suspends only this routine, so the game goes on while the hint is visible.
    co_await WaitForSeconds{tables.franchiseHintSeconds};
    Show(tutorialPanel, false);
    Show(franchiseTutorial, false);
}

// --- the rating pop-up -------------------------------------------------------

void MilestoneHandler::RateMyApp() {
    // RemindLater true means the player may still be asked. YesSure and NoThanks clear it, so
    // later Rate bonuses show nothing; ReminMeLater keeps it set, so the next Rate bonus asks
    // again.
    if (State().gameInfo.RemindLater) {
        Show(ratePopUp, true);
        Show(panel, true);
    }
}

void MilestoneHandler::YesSure() {
    State().gameInfo.RemindLater = false;
    Application::OpenURL(RatingLink());
    Show(ratePopUp, false);
    Show(panel, false);
}

void MilestoneHandler::NoThanks() {
    Show(ratePopUp, false);
    State().gameInfo.RemindLater = false;
    Show(panel, false);
}

void MilestoneHandler::ReminMeLater() {
    State().gameInfo.RemindLater = true;
    Show(ratePopUp, false);
    Show(panel, false);
}

std::string MilestoneHandler::RatingLink() const {
    // The market scheme opens the store page of the app named by packageId on Android.
    return "market://details?id=" + tables.packageId;
}

// --- scroll bars -------------------------------------------------------------

void MilestoneHandler::SetFloatOnGUI() {
    for (Scrollbar* scroll : {clickScroll, officeScroll}) {
        if (scroll != nullptr) {
            scroll->SetValue(0.0f);
        }
    }
}

void MilestoneHandler::SetFloat(std::int32_t /*click*/, std::int32_t /*office*/) {
    // Both numbers are ignored: whatever is passed, the two bars go back to 0.
    SetFloatOnGUI();
}

} // namespace tessivane
