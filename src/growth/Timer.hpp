#pragma once

// Timer: the real-time countdown of an office floor's construction.
//
// Reaching office level 5, 15, 30, 50 or 80 while that floor is still
// closed starts its construction (NeedTimer). The construction pop-up shows
// the time left as hours:minutes:seconds and a bar that drains from full to
// empty. When the time is up the claim control becomes usable; claiming
// (InspectorCheckFloor) opens the floor through the floor component. A
// rewarded ad takes 30 minutes off (UnlockFaster). The countdown goes on
// while the app is away: the offline handler stores timeRemaining at pause
// and restarts it with SetTimerAgain at the return.
//
// State: idle (whichFloorBuilding 0) -> counting -> finished (not running,
// whichFloorBuilding still set, claim usable) -> idle after the claim.

#include "engine/Component.hpp"

#include <cstdint>
#include <functional>

namespace tessivane {

class Button;
class FloorManager;
class GameManager;
class GameObject;
class Image;
class ImageHandler;
class Text;

class Timer : public Component {
public:
    static constexpr std::int32_t kFasterSeconds = 1800; // what one speed-up ad takes off

    // Calls into other parts; an empty entry is skipped.
    struct Hooks {
        std::function<void()> newFloorNotification;             // the new-floor badge
        std::function<void(std::int32_t)> newOfficeAchievement; // 1 first floor, 2 last floor
    };

    // --- countdown ---
    // Counted in double: a float loses most of a frame's 1/60 s at hours left
    // and would run the clock fast. Stored (at pause) as the state's float.
    double timeRemaining = 0.0;
    float maxTime = 0.0f; // full length of the construction; 0 when none
    bool timerIsRunning = false;

    // --- bar ---
    float barFilling = 0.0f;            // progress since the last (re)start, towards 1
    float actualBarFill = 0.0f;         // barFilling held within minValue..maxValue
    float fillPercentage = 0.0f;        // actualBarFill / maxValue
    float fillPercentageOffline = 0.0f; // progress already made when the countdown restarted
    float barFillTime = 0.0f;           // progress per second, 1 / maxTime
    float minValue = 0.0f;
    float maxValue = 1.0f;

    // --- scene references ---
    Text* timeText = nullptr;
    Button* adButton = nullptr;
    Image* barImage = nullptr;
    FloorManager* _floorManager = nullptr; // bound when the scene is built
    ImageHandler* _imgHandler = nullptr;   // bound when the scene is built
    GameManager* _gManager = nullptr;      // bound when the scene is built
    Hooks hooks;

    // --- engine moments ---
    void Update() override;

    // --- starting and moving the countdown ---
    // Starts the construction that office level `playerLevel` opens, if any.
    void NeedTimer(std::int32_t playerLevel);
    void SetTimer(std::int32_t seconds);
    void SetTimerAgain(std::int32_t seconds, std::int32_t floor);
    void UnlockFaster();

    // --- controls ---
    void InspectorCheckFloor(); // the claim of a finished floor
    void CheckNotificationFloor() const;
    void CheckNewFloor(std::int32_t index) const;
    void CheckFillValue();

    // Advances the bar one frame and returns the part still to go (1 full, 0 done).
    float CheckBarFilling();
    // The countdown as the pop-up shows it.
    static std::string CountdownText(double seconds);
    // A claim does something only while a finished floor waits.
    bool CanClaim() const;

private:
    void Finish();
    void Raise() const;
    void ShowAdButton(bool shown) const;
};

} // namespace tessivane
