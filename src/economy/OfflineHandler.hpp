#pragma once

// OfflineHandler: leaving the app and coming back.
//
// Leaving (OnApplicationPause(true)) stamps the time in `lastLogin`, stores
// what is left of the real-time countdowns and saves locally. Coming back
// (OnApplicationPause(false), and the controller's start) measures the time
// away, offers the offline income in the welcome-back window and moves the
// countdowns forward. Nothing happens while the first-run tutorial is not
// finished, and a pause for a full-screen ad (the ads' ad mode) is neither
// stamped nor saved: watching an ad is not time away.
//
// Offline income is automatic production at the current rate for the time
// away, held to the cap of the offline-income level (an hour a level), bonus
// time counting double, plus the franchises' whole cycles, all scaled by the
// idle production percentage; a result below 100 is raised to 138.
//
// How a countdown plugs in: each real-time countdown (temporary bonus, floor
// construction, dice rolls) and the franchises are reached through the hooks
// of `Countdowns`, which the scene fills when that component exists; an empty
// hook is skipped. At pause the handler reads the running countdown's time
// left (`...IsRunning`, `...TimeRemaining`) into the game state; at return it
// calls `...SetTimerAgain` with what is left after the time away (1 second
// when it ran out while away). The dice board stores and restarts its own
// countdown (`saveRollTimer`, `resumeRollTimer`); the franchises store their
// counters, earn for the time away and restore them. The scene plugs in the
// franchise, dice board, floor construction and temporary bonus components
// when it is built (PlugIn...); a countdown built later gets a PlugIn of its
// own in the same way, or the scene fills its hooks.
//
// Bad input from the save: a stamp that cannot be read counts as no time away
// (with a warning); a clock that moved backwards pays nothing and stamps now;
// any time away, however long, is held to the cap.

#include "base/TimeSpan.hpp"
#include "engine/Component.hpp"
#include "numbers/BigInt.hpp"

#include <cstdint>
#include <functional>

namespace tessivane {

class DiamondShopMenu;
class FranchiseManager;
class GameObject;
class PlayService;
class TextManager;
class Timer;
class BonusTimer;

class OfflineHandler : public Component {
public:
    struct Countdowns {
        // Temporary bonus.
        std::function<bool()> bonusIsRunning;
        std::function<float()> bonusTimeRemaining;
        std::function<void(std::int32_t seconds, std::int32_t bonusNumber)> bonusSetTimerAgain;
        // Floor construction.
        std::function<bool()> floorIsRunning;
        std::function<float()> floorTimeRemaining;
        std::function<void()> floorClearBar; // its barFilling = 0
        std::function<void(std::int32_t seconds, std::int32_t floor)> floorSetTimerAgain;
        // Dice board.
        std::function<void()> saveRollTimer;
        std::function<void(std::int32_t newTimer)> resumeRollTimer;
        std::function<void()> stopRollTimer; // its timerOnline = false
        // Franchises.
        std::function<void()> saveFranchiseCount;
        std::function<BigInt(std::int32_t which, std::int32_t seconds, std::int32_t bonusSeconds)>
            franchiseEarned;
        std::function<void()> loadFranchiseCount; // from its spare-seconds table
        // Ads: a full-screen ad is showing, and leaving that mode.
        std::function<bool()> adMode;
        std::function<void()> adModeOffline;
    };

    // --- references, set by the scene builder or looked up in Awake ---
    PlayService* _saveManager = nullptr;
    TextManager* _textManager = nullptr;
    GameObject* overlayPanel = nullptr;
    GameObject* offlineMenuScreen = nullptr;
    GameObject* adButton = nullptr;
    Countdowns countdowns;

    // The money the welcome-back window offers.
    BigInt totalOfflineCash{0};

    // --- engine moments ---
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // --- called by the controller and the window's controls ---
    // Restarts the bonus countdown and opens the window when due.
    void CheckOffMoney();
    // Moves the floor construction forward.
    void CheckTimeOff();
    // The ad was watched: the offer is multiplied by three.
    void DoubleCash();
    // Pays the offer.
    void CloseWindow();

    // --- the steps, for the controller and tests ---
    void OfflineMoneyWindow(float howLong, float bonusSeconds);
    BigInt FranchiseOfflineCheck(std::int32_t seconds, std::int32_t bonusSeconds) const;
    void ResumeRollTimer(std::int32_t newTime);
    // Now minus lastLogin; zero for a stamp that cannot be read or lies in
    // the future (the stamps are then set to now).
    TimeSpan TimeAway();
    // Fills the franchise hooks from the franchise component (looked up by
    // type when created) unless the scene set them.
    void PlugInFranchises(FranchiseManager* franchises);
    // The same for the dice board's countdown (its board component).
    void PlugInDiceBoard(DiamondShopMenu* board);
    // The same for the floor construction's countdown.
    void PlugInFloorTimer(Timer* floorTimer);
    // The same for the temporary bonus's countdown.
    void PlugInBonusTimer(BonusTimer* bonus);

private:
    void Leave();
    void ComeBack();
    void CheckIfTempBonus() const;
    void CheckIfFloorBuilding() const;
    void OnDiskSave() const;
    void ShowWindow(bool shown) const;
};

} // namespace tessivane
