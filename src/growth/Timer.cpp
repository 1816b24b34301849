/*
 * Runs the countdown of a floor under construction and hands the finished floor to FloorManager.
 * NeedTimer starts it when an office level calls for a floor, Update drains the time and the bar,
 * and Finish stops it while whichFloorBuilding stays set. That leftover number is what marks a
 * floor as waiting: InspectorCheckFloor unlocks it and then clears the number. SetTimerAgain puts
 * a partly elapsed construction back on the clock.
 */
#include "growth/Timer.hpp"

#include "base/TimeSpan.hpp"
#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "growth/FloorConstruction.hpp"
#include "growth/FloorManager.hpp"
#include "growth/UnlockFlags.hpp"
#include "state/GameData.hpp"
#include "ui/ImageHandler.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace tessivane {

namespace {

GameInformation& Game() {
    return GameData::dataInstance().gameInfo;
}

// Pads to two digits but does not cut longer numbers: 7 gives 07 and 125 stays 125.
std::string TwoDigits(int value) {
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%02d", value);
    return digits.data();
}

} // namespace

// --- starting and moving the countdown -------------------------------------------

void Timer::NeedTimer(std::int32_t playerLevel) {
    // The level must match a table entry exactly: 15 starts floor 2, 16 starts nothing. A floor
    // that is already open is not built again.
    const auto step = FloorConstruction::ForOfficeLevel(playerLevel);
    if (!step || UnlockFlags::IsOpen(Game().isFloorOpen, step->floor)) {
        return;
    }
    // A construction still under way is replaced by the new floor's.
    SetTimer(step->seconds);
    Game().whichFloorBuilding = step->floor;
    if (_imgHandler != nullptr) {
        _imgHandler->UnlockFloorPopUpSetUp(step->floor);
    }
}

void Timer::SetTimer(std::int32_t seconds) {
    Raise();
    timeRemaining = seconds;
    maxTime = static_cast<float>(seconds);
    barFilling = 0.0f; // the bar starts full
    fillPercentageOffline = 0.0f;
    CheckFillValue(); // drains at this construction's rate from the first frame
    ShowAdButton(true);
    timerIsRunning = true;
}

// Resumes with part of the time gone, so maxTime comes from the floor's full length and not from
// the seconds left. For an unknown floor the previous maxTime stays.
void Timer::SetTimerAgain(std::int32_t seconds, std::int32_t floor) {
    timeRemaining = seconds;
    timerIsRunning = true;
    barFilling = 0.0f;
    if (const auto step = FloorConstruction::ForFloor(floor)) {
        maxTime = static_cast<float>(step->seconds);
    }
    // The share already elapsed, which CheckBarFilling takes off the bar. Floor 2 with 900 seconds
    // left gives (3600 - 900) / 3600 = 0.75. The test avoids dividing by zero.
    fillPercentageOffline =
        maxTime > 0.0f ? (maxTime - static_cast<float>(seconds)) * (1.0f / maxTime) : 0.0f;
    CheckFillValue();
}

void Timer::UnlockFaster() {
    const std::int32_t floor = Game().whichFloorBuilding;
    // Exactly kFasterSeconds left takes the other branch, since subtracting would leave nothing.
    // The cast drops any fraction of a second.
    if (timeRemaining > static_cast<double>(kFasterSeconds)) {
        SetTimerAgain(
            static_cast<std::int32_t>(timeRemaining - static_cast<double>(kFasterSeconds)), floor);
    } else {
        SetTimerAgain(1, floor); // finishes one second later
    }
}

// --- every frame -----------------------------------------------------------------

void Timer::Update() {
    if (timerIsRunning) {
        if (timeRemaining > 0.0) {
            // Held at 0 so that a long frame cannot make the time negative.
            timeRemaining = std::max(0.0, timeRemaining - static_cast<double>(Time::deltaTime()));
            if (timeText != nullptr) {
                timeText->text = CountdownText(timeRemaining);
            }
            const float toGo = CheckBarFilling();
            if (barImage != nullptr) {
                barImage->SetFillAmount(toGo);
            }
        } else {
            // One frame after the text reached 00:00:00.
            Finish();
        }
    }
    if (maxTime > 0.0f) {
        barFillTime = 1.0f / maxTime;
    }
}

// Leaves whichFloorBuilding set; together with the stopped timer that is what lets CanClaim
// succeed.
void Timer::Finish() {
    Debug::Log("Time has run out!");
    timeRemaining = 0.0;
    maxTime = 0.0f;
    ShowAdButton(false);
    if (_imgHandler != nullptr) {
        _imgHandler->UnlockFloorVisual();
    }
    Game().timeLeftToBuildFloor = 0.0f;
    Raise();
    timerIsRunning = false;
}

// Advances the bar as well as reading it, so it must run once per frame. Each call adds the
// frame's share of the construction: 36 seconds of 3600 add 0.01.
float Timer::CheckBarFilling() {
    barFilling = std::min(maxValue, barFilling + Time::deltaTime() * barFillTime);
    actualBarFill = std::clamp(barFilling, minValue, maxValue);
    fillPercentage = actualBarFill / maxValue;
    return maxValue - (fillPercentage + fillPercentageOffline);
}

// Hours come from the total, so they do not wrap at a day. 28799.5 is floored to 28799 and reads
// 07:59:59.
std::string Timer::CountdownText(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(std::floor(seconds));
    const auto hours = static_cast<int>(span.TotalHours());
    return TwoDigits(hours) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

// --- controls --------------------------------------------------------------------

bool Timer::CanClaim() const {
    return !timerIsRunning && FloorConstruction::ForFloor(Game().whichFloorBuilding).has_value();
}

void Timer::InspectorCheckFloor() {
    if (!CanClaim()) {
        Debug::LogWarning("Timer: no finished floor to claim");
        return;
    }
    const std::int32_t floor = Game().whichFloorBuilding;
    if (_floorManager != nullptr) {
        _floorManager->UnlockFloor(floor);
    }
    if (hooks.newOfficeAchievement) {
        // Floors 2 to 4 report no achievement.
        if (floor == 1) {
            hooks.newOfficeAchievement(1);
        } else if (floor == 5) {
            hooks.newOfficeAchievement(2);
        }
    }
    // Cleared last, after the unlock has used it; a second claim then fails in CanClaim.
    Game().whichFloorBuilding = 0;
}

// Raises the badge again for a floor that is finished but not yet claimed.
void Timer::CheckNotificationFloor() const {
    if (!timerIsRunning && Game().whichFloorBuilding != 0) {
        Raise();
    }
}

// Unlocks directly, without the claim check and without changing whichFloorBuilding.
void Timer::CheckNewFloor(std::int32_t index) const {
    if (_floorManager != nullptr) {
        _floorManager->UnlockFloor(index);
    }
}

void Timer::CheckFillValue() {
    if (maxTime > 0.0f) {
        barFillTime = 1.0f / maxTime;
    }
}

void Timer::Raise() const {
    if (hooks.newFloorNotification) {
        hooks.newFloorNotification();
    }
}

void Timer::ShowAdButton(bool shown) const {
    if (adButton != nullptr) {
        adButton->gameObject()->SetActive(shown);
    }
}

} // namespace tessivane
