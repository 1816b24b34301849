/*
 * Runs the countdown of a timed bonus and applies its effect by writing 2 or 1 to
 * TemporaryBoxPriceModifier. SetTimer starts or extends the time and hands the menu's look to
 * SetBonusLevel; Update counts down and calls EndTimer at zero. SetTimerAgain and SetBonusUI
 * restore a bonus already under way, the first its time and modifier, the second its pictures. The
 * look outlives the countdown: only ResetBonus turns the pictures white and locks the stages
 * again.
 */
#include "rewards/BonusTimer.hpp"

#include "engine/Button.hpp"
#include "engine/Color.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "engine/Wired.hpp"
#include "numbers/BigInt.hpp"
#include "services/AchievementsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"

#include <algorithm>
#include <cstdio>

namespace tessivane {

using wired::Show;

namespace {

constexpr std::int32_t kFirstAchievementTimes = 1;
constexpr std::int32_t kSecondAchievementTimes = 10;

void Paint(Image* picture, Color colour) {
    if (picture != nullptr) {
        picture->color = colour;
    }
}

void SetModifier(std::int64_t value) {
    GameData::dataInstance().floorInfo.TemporaryBoxPriceModifier = BigInt(value);
}

} // namespace

// Fractions are dropped and negative time counts as zero. 5400.9 becomes 5400 whole seconds: 5400
// / 3600 is 1, 90 % 60 is 30 and the rest is 0, giving "01:30:00".
std::string BonusTimer::TimeText(double seconds) {
    const auto whole = static_cast<long long>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

// Tests for equality, not for a minimum, so counts 2 to 9 and those above 10 give 0 and each step
// is reported at one count only.
std::int32_t BonusTimer::AchievementStep(std::int32_t maxedTimes) {
    return maxedTimes == kFirstAchievementTimes ? 1 : maxedTimes == kSecondAchievementTimes ? 2 : 0;
}

void BonusTimer::Update() {
    if (timerIsRunning) {
        if (timeRemaining > 0.0) {
            timeRemaining = std::max(0.0, timeRemaining - static_cast<double>(Time::deltaTime()));
            if (timeText != nullptr) {
                timeText->text = TimeText(timeRemaining);
            }
        }
        // Tested apart from the branch above, so the frame that uses up the last time also ends
        // the bonus.
        if (timeRemaining <= 0.0) {
            Debug::Log("Time has run out!");
            timeRemaining = 0.0;
            EndTimer();
        }
    } else if (timeRemaining > 0.0) {
        // Time that was set without starting the clock starts it here; counting begins with the
        // next Update.
        timerIsRunning = true;
    }
}

void BonusTimer::EndTimer() {
    SetModifier(1);
    ShowBadge(true);
    timerIsRunning = false;
}

void BonusTimer::SetTimer(std::int32_t index) {
    SetBonusLevel(index);
    GameInformation& info = GameData::dataInstance().gameInfo;
    switch (index) {
    case 1:
        // The first stage sets the time while the later ones add to it: 1800, then 7200, then
        // 14400 seconds if none has passed. Stages 2 and 3 rely on stage 1 having set the
        // modifier.
        timeRemaining = kFirstStageSeconds;
        timerIsRunning = true;
        SetModifier(2);
        break;
    case 2:
        timeRemaining += kSecondStageSeconds;
        break;
    case 3:
        timeRemaining += kThirdStageSeconds;
        // Counted before the step is looked up, so the very first time is seen as 1.
        info.TempBonusMaxedTimes = SaturatingAdd(info.TempBonusMaxedTimes, 1);
        if (const std::int32_t step = AchievementStep(info.TempBonusMaxedTimes);
            step != 0 && achievementsManager != nullptr) {
            achievementsManager->TempBonusAchievements(info.TempBonusMaxedTimes, step);
        }
        break;
    default:
        break;
    }
}

void BonusTimer::SetTimerAgain(std::int32_t seconds, std::int32_t /*index*/) {
    // Replaces the time left instead of adding to it, and leaves the pictures to SetBonusUI.
    timeRemaining = seconds;
    timerIsRunning = true;
    SetModifier(2);
}

// Each stage also paints the ones before it, because SetBonusUI may call this once with the stage
// reached, on a menu where nothing is painted yet.
void BonusTimer::SetBonusLevel(std::int32_t index) {
    switch (index) {
    case 1:
        Paint(bonusButton1, Color::green());
        ChangeIcons(1);
        break;
    case 2:
        ChangeIcons(2);
        Paint(bonusButton2, Color::green());
        Paint(bonusButton1, Color::green());
        break;
    case 3:
        // The same icons as stage 2: by then both later stages are unlocked, and there is no
        // fourth to open.
        ChangeIcons(2);
        Paint(bonusButton3, Color::green());
        Paint(bonusButton2, Color::green());
        Paint(bonusButton1, Color::green());
        ShowBadge(false);
        if (adButton != nullptr) {
            adButton->interactable = false;
        }
        break;
    default:
        break;
    }
}

void BonusTimer::ChangeIcons(std::int32_t number) {
    if (number == 1) {
        Show(lockIcon2, false);
        Show(movieIcon2, true);
    } else if (number == 2) {
        Show(lockIcon2, false);
        Show(lockIcon3, false);
        Show(movieIcon2, true);
        Show(movieIcon3, true);
    }
}

void BonusTimer::SetBonusUI() {
    if (timeRemaining > 0.0) {
        SetBonusLevel(GameData::dataInstance().gameInfo.bonusNumber);
    }
}

// Touches only the saved bonus fields and the menu; timeRemaining and the price modifier are left
// to Update and EndTimer.
void BonusTimer::ResetBonus() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    info.bonusNumber = 0;
    info.bonusTimeLeft = 0.0f;
    if (adButton != nullptr) {
        adButton->interactable = true;
    }
    Paint(bonusButton1, Color::white());
    Paint(bonusButton2, Color::white());
    Paint(bonusButton3, Color::white());
    Show(lockIcon2, true);
    Show(lockIcon3, true);
    Show(movieIcon2, false);
    Show(movieIcon3, false);
}

void BonusTimer::ShowBadge(bool shown) const {
    if (notifications == nullptr) {
        return;
    }
    if (shown) {
        notifications->TemporaryBonusNotification();
    } else {
        notifications->TemporaryBonusNotificationOff();
    }
}

} // namespace tessivane
