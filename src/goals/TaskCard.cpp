/*
 * Copies a mission record into the card's texts and pictures, looking the record up by slot number
 * each time so that a replaced mission shows without any notice. Update refreshes everything each
 * frame, and MissionHandler also calls SetText right after drawing a mission. Unwired references
 * and a missing record are tolerated.
 */
#include "goals/TaskCard.hpp"

#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "engine/Wired.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "ui/TextManager.hpp"

#include <string>

namespace tessivane {

using wired::Write;

namespace {

std::string Fraction(std::int32_t has, std::int32_t toComplete) {
    return TextManager::CashFormatting(has) + "/" + TextManager::CashFormatting(toComplete);
}

} // namespace

MissionInfo* TaskCard::Mission() const {
    const MissionArray& missions = GameData::dataInstance().gameInfo.missionList;
    // m_slot is unsigned, so the upper bound is the only one to test.
    if (!missions || m_slot >= missions->size()) {
        return nullptr;
    }
    return &(*missions)[m_slot];
}

void TaskCard::Update() {
    if (const MissionInfo* mission = Mission()) {
        SetBarText(mission->missionType);
    }
    SetText();
}

void TaskCard::SetText() {
    const MissionInfo* mission = Mission();
    if (mission == nullptr) {
        return;
    }
    // A text that was never set shows as blank.
    Write(missionTitle, mission->missionTitle.value_or(""));
    Write(missionReward, mission->missionReward.value_or(""));
    SetImage(mission->rewardIndex);
    Write(pointsReward, TextManager::CashFormatting(mission->taskPointsReward));
}

void TaskCard::SetBarText(std::int32_t missionType) {
    const MissionInfo* mission = Mission();
    if (mission == nullptr) {
        return;
    }
    const MissionInfo& m = *mission;
    // The numbers are the mission kinds, 1 taps to 6 free, and must stay in step with MissionKind.
    // Other kinds keep the last text.
    switch (missionType) {
    case 1:
        Write(barText, Fraction(m.clickThatPlayerHas, m.clickToComplete));
        break;
    case 2:
        // Big amounts need the text manager instance, unlike the counts, which use the static
        // formatter.
        if (textManager != nullptr && !m.cashThatPlayerHas.IsNull() && !m.cashToComplete.IsNull()) {
            Write(barText, textManager->CashFormatting(m.cashThatPlayerHas) + "/" +
                               textManager->CashFormatting(m.cashToComplete));
        }
        break;
    case 3:
        Write(barText, Fraction(m.upgradeThatPlayerHas, m.upgradeToComplete));
        break;
    case 4:
        Write(barText, Fraction(m.spinThatPlayerHas, m.spinToComplete));
        break;
    case 5:
        Write(barText, Fraction(m.levelThatPlayerHas, m.levelToComplete));
        break;
    case 6:
        Write(barText, Fraction(m.freeThatPlayerHas, m.freeToComplete));
        break;
    default:
        break;
    }
}

void TaskCard::SetImage(std::int32_t rewardIndex) {
    // 0 means no reward has been set; the current picture stays.
    if (rewardIndex == 0) {
        return;
    }
    for (GameObject* picture : missionRewardImage) {
        if (picture != nullptr) {
            picture->SetActive(false);
        }
    }
    const auto shown = static_cast<std::size_t>(rewardIndex - 1);
    // Kind 1 shows picture 0. The sign test is needed because a negative kind wraps to a huge
    // index in the cast; a kind beyond the list leaves every picture hidden.
    if (rewardIndex > 0 && shown < missionRewardImage.size() &&
        missionRewardImage[shown] != nullptr) {
        missionRewardImage[shown]->SetActive(true);
    }
}

void TaskCard::ResetImage() {
    if (bg != nullptr) {
        bg->SetActive(true);
    }
    if (taskCard != nullptr) {
        // Switched off first so that a card already active is restarted too.
        taskCard->SetActive(false);
        taskCard->SetActive(true);
    }
}

} // namespace tessivane
