#pragma once

// BonusTimer: the temporary bonus that doubles income for a while. Each of
// three stages is bought by a rewarded ad (30 minutes, then 90 and 120
// more, four hours at most); the component counts the time down every
// frame, shows it, and keeps the box-price multiplier of the floor state at
// 2 while the bonus runs and 1 otherwise. The stage buttons turn green as
// stages are bought; once the time is over CheckBonusColor returns the menu
// to its start.

#include "engine/Component.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class AchievementsManager;
class Button;
class GameObject;
class Image;
class NotificationHandler;
class Text;

class BonusTimer : public Component {
public:
    static constexpr double kFirstStageSeconds = 1800.0;
    static constexpr double kSecondStageSeconds = 5400.0;
    static constexpr double kThirdStageSeconds = 7200.0;

    // Seconds left. Counted in double: hours of single-precision frame steps
    // taken from a float drift by seconds, and the bonus must end on time.
    double timeRemaining = 0.0;
    bool timerIsRunning = false;

    // --- references, set by the scene builder ---
    Text* timeText = nullptr;
    // The pictures of the three stages.
    Image* bonusButton1 = nullptr;
    Image* bonusButton2 = nullptr;
    Image* bonusButton3 = nullptr;
    Button* adButton = nullptr;
    GameObject* movieIcon2 = nullptr;
    GameObject* movieIcon3 = nullptr;
    GameObject* lockIcon2 = nullptr;
    GameObject* lockIcon3 = nullptr;
    AchievementsManager* achievementsManager = nullptr;
    // The badges, bound when the scene is built. The bonus badge says the
    // bonus can be bought.
    NotificationHandler* notifications = nullptr;

    void Update() override;

    // Buys stage `index` (1 to 3); other values only colour nothing.
    void SetTimer(std::int32_t index);
    // Restarts the countdown with `seconds` left after time away.
    void SetTimerAgain(std::int32_t seconds, std::int32_t index);
    void EndTimer();
    void SetBonusUI();
    void ResetBonus();
    void SetBonusLevel(std::int32_t index);
    void ChangeIcons(std::int32_t number);

    // "HH:MM:SS" of whole seconds left (hours may have more digits).
    static std::string TimeText(double seconds);
    // The achievement step that reaching stage 3 for the `maxedTimes`-th
    // time reports (1 the first time, 2 the tenth), or 0 for none.
    static std::int32_t AchievementStep(std::int32_t maxedTimes);

private:
    void ShowBadge(bool shown) const;
};

} // namespace tessivane
