/*
 * Handles the app being left and returned to: it stamps the departure, stores the remaining
 * countdown times, and on return turns the time away into a cash offer and shortened countdowns.
 * Both directions enter through OnApplicationPause and meet only in GameData, where Leave writes
 * the values that ComeBack reads. The PlugIn methods must have filled the hooks before either
 * runs, because an empty hook drops its step without an error. The offer lives in
 * totalOfflineCash: OfflineMoneyWindow computes it, DoubleCash may raise it, and CloseWindow adds
 * it to the balances.
 */
#include "economy/OfflineHandler.hpp"

#include "base/DateTime.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "growth/FranchiseManager.hpp"
#include "growth/Timer.hpp"
#include "rewards/BonusTimer.hpp"
#include "rewards/DiamondShopMenu.hpp"
#include "services/AdsManager.hpp"
#include "services/PlayService.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tessivane {

namespace {

// Exactly one minute away still opens no window, because CheckOffMoney tests for strictly more.
constexpr double kShortestPaidMinutes = 1.0;
constexpr double kCapMinutesPerLevel = 60.0;
constexpr double kCapSecondsPerLevel = 3600.0;
// An offer below kLeastOffer is replaced by kRaisedOffer, not by the limit itself: 99 becomes 138,
// while 100 stays 100.
constexpr std::int32_t kLeastOffer = 100;
constexpr std::int32_t kRaisedOffer = 138;
constexpr std::int32_t kBonusModifier = 2;

// Whole seconds of a span, truncated toward zero and held to 32 bits.
std::int32_t WholeSeconds(const TimeSpan& span) {
    return SaturateToInt32(span.Ticks() / TimeSpan::TicksPerSecond);
}

// Drops the fraction of a float and holds the result to 32 bits. The clamp comes before the cast
// because casting an out-of-range or NaN value to an integer is undefined, and it is done in
// double because a float cannot represent 2147483647 exactly.
std::int32_t Truncated(float seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    return SaturateToInt32(static_cast<std::int64_t>(
        std::clamp(static_cast<double>(seconds), -2147483648.0, 2147483647.0)));
}

// [x]: the single-precision quotient to the nearest integer, halves to even.
BigInt Sales(std::int32_t seconds, float secondsPerSale) {
    // A sale interval of zero gives infinity or NaN here, which the next test turns into no sales.
    // With an interval of 8, 100 seconds give 12.5 and so 12 sales, while 108 seconds give 13.5
    // and so 14.
    const float quotient = static_cast<float>(seconds) / secondsPerSale;
    if (!std::isfinite(quotient)) {
        return BigInt(0);
    }
    return BigInt(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(quotient))));
}

// A stamp later than now (the clock moved back) is moved to now.
void BringBack(std::optional<std::string>& stamp, const DateTime& now) {
    if (!stamp.has_value()) {
        return;
    }
    // A stamp that cannot be parsed is left as it is; only a readable one in the future is
    // rewritten.
    const std::optional<DateTime> then = DateTime::TryParse(*stamp);
    if (then.has_value() && *then > now) {
        stamp = now.ToString();
    }
}

// The money of one automatic sale without the temporary bonus: the window
// doubles the bonus time itself, and the bonus countdown that the return
// restarts has already set the doubling in the state.
BigInt PlainAutoProduction(GameData& data) {
    // The modifier is changed in the shared state for the length of one call, so it has to be put
    // back before returning; otherwise later sales would lose a running bonus.
    BigInt& modifier = data.floorInfo.TemporaryBoxPriceModifier;
    const BigInt kept = modifier;
    modifier = BigInt(1);
    BigInt amount = data.CalculateAutoProduction();
    modifier = kept;
    return amount;
}

} // namespace

// --- engine moments ----------------------------------------------------------

void OfflineHandler::Awake() {
    // The ads component is the scene's singleton: asked when the app leaves or comes back.
    if (!countdowns.adMode) {
        countdowns.adMode = [] {
            const AdsManager* ads = AdsManager::adInstance();
            return ads != nullptr && ads->GetAdMode();
        };
        countdowns.adModeOffline = [] {
            if (AdsManager* ads = AdsManager::adInstance()) {
                ads->AdModeOffline();
            }
        };
    }
}

// floorSetTimerAgain marks the whole group as filled, so the first timer plugged in, or hooks set
// by the scene, win over later calls. The lambdas keep the bare pointer, so the timer must live as
// long as these hooks can be called.
void OfflineHandler::PlugInFloorTimer(Timer* floorTimer) {
    if (floorTimer == nullptr || countdowns.floorSetTimerAgain) {
        return;
    }
    countdowns.floorIsRunning = [floorTimer] { return floorTimer->timerIsRunning; };
    countdowns.floorTimeRemaining = [floorTimer] {
        return static_cast<float>(floorTimer->timeRemaining);
    };
    countdowns.floorClearBar = [floorTimer] { floorTimer->barFilling = 0.0f; };
    countdowns.floorSetTimerAgain = [floorTimer](std::int32_t seconds, std::int32_t floor) {
        floorTimer->SetTimerAgain(seconds, floor);
    };
}

// Same rule as for the floor timer: the first one stays, and the component has to outlive the
// hooks that point to it.
void OfflineHandler::PlugInBonusTimer(BonusTimer* bonus) {
    if (bonus == nullptr || countdowns.bonusSetTimerAgain) {
        return;
    }
    countdowns.bonusIsRunning = [bonus] { return bonus->timerIsRunning; };
    countdowns.bonusTimeRemaining = [bonus] { return static_cast<float>(bonus->timeRemaining); };
    countdowns.bonusSetTimerAgain = [bonus](std::int32_t seconds, std::int32_t bonusNumber) {
        bonus->SetTimerAgain(seconds, bonusNumber);
    };
}

void OfflineHandler::PlugInDiceBoard(DiamondShopMenu* board) {
    if (board == nullptr || countdowns.resumeRollTimer) {
        return;
    }
    countdowns.saveRollTimer = [board] { board->SaveTimer(); };
    countdowns.resumeRollTimer = [board](std::int32_t newTimer) { board->ResumeTimer(newTimer); };
    countdowns.stopRollTimer = [board] { board->timerOnline = false; };
}

// The spare-seconds table is read when the load hook runs, not when it is plugged in, so the hook
// passes on whatever the table holds at that moment.
void OfflineHandler::PlugInFranchises(FranchiseManager* franchises) {
    if (franchises == nullptr || countdowns.franchiseEarned) {
        return;
    }
    countdowns.saveFranchiseCount = [franchises] { franchises->SaveCount(); };
    countdowns.franchiseEarned = [franchises](std::int32_t which, std::int32_t seconds,
                                              std::int32_t bonusSeconds) {
        return franchises->OfflineHandler(which, seconds, bonusSeconds);
    };
    countdowns.loadFranchiseCount = [franchises] {
        franchises->LoadCount(franchises->spareSecond);
    };
}

void OfflineHandler::Update() {
    if (!countdowns.bonusIsRunning || !countdowns.bonusIsRunning()) {
        return;
    }
    GameData& data = GameData::dataInstance();
    // Leave sets the modifier to 1, so this puts the doubling back on the first frame in which the
    // bonus countdown runs again. The comparison avoids writing a new BigInt on every frame.
    // Nothing here lowers the modifier when the countdown stops.
    if (data.gameInfo.bonusNumber != 0 &&
        data.floorInfo.TemporaryBoxPriceModifier != BigInt(kBonusModifier)) {
        data.floorInfo.TemporaryBoxPriceModifier = BigInt(kBonusModifier);
    }
}

void OfflineHandler::OnApplicationPause(bool paused) {
    if (paused) {
        Leave();
    } else {
        ComeBack();
    }
}

// The state has to be complete before OnDiskSave runs last, since a countdown stored after it
// would be absent from that save.
void OfflineHandler::Leave() {
    if (countdowns.adMode && countdowns.adMode()) {
        return;
    }
    GameData& data = GameData::dataInstance();
    if (!data.gameInfo.tutorialFinised) {
        return;
    }
    data.lastLogin = DateTime::Now().ToString();
    CheckIfTempBonus();
    CheckIfFloorBuilding();
    if (countdowns.saveFranchiseCount) {
        countdowns.saveFranchiseCount();
    }
    if (countdowns.saveRollTimer) {
        countdowns.saveRollTimer();
    }
    OnDiskSave();
}

void OfflineHandler::ComeBack() {
    // Leave did not stamp the departure for an ad, so lastLogin still holds an older time. Going
    // on from here would pay for time spent in the app.
    if (countdowns.adMode && countdowns.adMode()) {
        if (countdowns.adModeOffline) {
            countdowns.adModeOffline();
        }
        return;
    }
    GameData& data = GameData::dataInstance();
    if (!data.gameInfo.tutorialFinised) {
        return;
    }
    // Measured before the other steps, because TimeAway resets an unusable stamp to now and the
    // calls that follow then measure from that new stamp.
    const TimeSpan away = TimeAway();
    CheckOffMoney();
    CheckTimeOff();
    // The seconds are widened to 64 bits before the sign is turned, so even the smallest 32-bit
    // value negates without overflow. With 300 seconds stored and 120 away, 180 are passed on;
    // with 500 away it is -200, which ResumeRollTimer takes as run out.
    ResumeRollTimer(SaturatingAdd(data.gameInfo.rollTimer, -std::int64_t{WholeSeconds(away)}));
}

// Stores the time left only while the countdown runs; otherwise the earlier bonusTimeLeft stays.
// The modifier goes back to 1 in either case, so the save made afterwards carries no doubling.
void OfflineHandler::CheckIfTempBonus() const {
    GameData& data = GameData::dataInstance();
    if (countdowns.bonusIsRunning && countdowns.bonusIsRunning() && countdowns.bonusTimeRemaining) {
        data.gameInfo.bonusTimeLeft = countdowns.bonusTimeRemaining();
    }
    data.floorInfo.TemporaryBoxPriceModifier = BigInt(1);
}

// Without a running construction the stored time is left alone. The remaining time is read before
// the bar is emptied.
void OfflineHandler::CheckIfFloorBuilding() const {
    if (!countdowns.floorIsRunning || !countdowns.floorIsRunning()) {
        return;
    }
    if (countdowns.floorTimeRemaining) {
        GameData::dataInstance().gameInfo.timeLeftToBuildFloor = countdowns.floorTimeRemaining();
    }
    if (countdowns.floorClearBar) {
        countdowns.floorClearBar();
    }
}

void OfflineHandler::OnDiskSave() const {
    if (_saveManager != nullptr) {
        _saveManager->SaveToDisk(GameData::ToCloudData());
    }
}

// --- time away ---------------------------------------------------------------

TimeSpan OfflineHandler::TimeAway() {
    GameData& data = GameData::dataInstance();
    const DateTime now = DateTime::Now();
    const std::optional<DateTime> left =
        data.lastLogin.has_value() ? DateTime::TryParse(*data.lastLogin) : std::nullopt;
    if (!left.has_value()) {
        const std::string stamp =
            data.lastLogin.has_value() ? "\"" + *data.lastLogin + "\"" : "none";
        Debug::LogWarning("the time the app was left cannot be read (" + stamp +
                          "): no time away is counted");
        data.lastLogin = now.ToString();
        return TimeSpan::Zero();
    }
    if (*left > now) {
        Debug::LogWarning("the clock is earlier than the time the app was left: no time away "
                          "is counted");
        data.lastLogin = now.ToString();
        // These two stamps may come from the same wrong clock, so they are pulled back as well
        // instead of staying in the future.
        BringBack(data.gameInfo.firstLogin, now);
        BringBack(data.gameInfo.lastResetTime, now);
        return TimeSpan::Zero();
    }
    return now - *left;
}

// --- offline income ----------------------------------------------------------

void OfflineHandler::CheckOffMoney() {
    GameData& data = GameData::dataInstance();
    const TimeSpan away = TimeAway();
    const std::int32_t level = data.floorInfo.OfflineIncomeLevel;
    const float bonusLeft = data.gameInfo.bonusTimeLeft;
    const std::int32_t seconds = WholeSeconds(away);

    // The cap is compared in whole minutes. At level 2 it is 120 minutes: 119.5 minutes away count
    // as 119 and pay the full 7170 seconds, while 120.2 minutes pay 7200.
    if (away.TotalMinutes() > kShortestPaidMinutes) {
        const double capMinutes = static_cast<double>(level) * kCapMinutesPerLevel;
        const double wholeMinutes = std::floor(away.TotalMinutes());
        const float paid =
            wholeMinutes < capMinutes
                ? static_cast<float>(away.TotalSeconds())
                : static_cast<float>(static_cast<double>(level) * kCapSecondsPerLevel);
        OfflineMoneyWindow(paid, bonusLeft);
    }
    // Then the bonus goes on with what is left; one that ran out ends a second
    // after the return. The offer is made first, so that the restarted bonus
    // doubles nothing of it. Without a bonus bought there is nothing to
    // restart: restarting anyway would double every sale of the first second
    // after each return and leave a bonus time in the save that none bought.
    const bool bonusWasOn = data.gameInfo.bonusNumber > 0 || bonusLeft > 0.0f;
    if (countdowns.bonusSetTimerAgain && bonusWasOn) {
        // Uses the full time away, not the capped one, so the bonus keeps running down beyond the
        // paid hours. With 500 seconds left, 200 away leave 300, and 600 away leave 1.
        const std::int32_t left = bonusLeft > static_cast<float>(seconds)
                                      ? Truncated(bonusLeft - static_cast<float>(seconds))
                                      : 1;
        countdowns.bonusSetTimerAgain(left, data.gameInfo.bonusNumber);
    }
}

void OfflineHandler::OfflineMoneyWindow(float howLong, float bonusSeconds) {
    GameData& data = GameData::dataInstance();
    totalOfflineCash = BigInt(0);

    // Splits the paid time into a doubled part, taken first, and a plain rest. For 3600 seconds
    // with 600 of bonus left, that is 600 and 3000; for 300 seconds with 600 left, all 300 count
    // double.
    std::int32_t bonusTime = 0;
    std::int32_t normalTime = Truncated(howLong);
    if (bonusSeconds > 0.0f && howLong > bonusSeconds) {
        bonusTime = Truncated(bonusSeconds);
        normalTime = Truncated(howLong - bonusSeconds);
    } else if (bonusSeconds > 0.0f && howLong > 0.0f) {
        bonusTime = Truncated(howLong);
        normalTime = 0;
    }

    const float secondsPerSale = data.floorInfo.TimeToAutoClick;
    const BigInt perSale = PlainAutoProduction(data);
    if (bonusTime >= 1) {
        // The two parts are rounded to whole sales separately. At 2 seconds a sale, the 600 and
        // 3000 seconds give 300 doubled and 1500 plain sales, or 2100 times perSale.
        totalOfflineCash += perSale * BigInt(2) * Sales(bonusTime, secondsPerSale);
    }
    if (normalTime >= 1) {
        totalOfflineCash += perSale * Sales(normalTime, secondsPerSale);
    }
    const BigInt franchises = FranchiseOfflineCheck(Truncated(howLong), Truncated(bonusSeconds));
    if (franchises > BigInt(0)) {
        totalOfflineCash += franchises;
    }
    // The scaling covers sales and franchises together, and the minimum is tested on the scaled
    // sum.
    totalOfflineCash = data.CalculateOfflineIncome(totalOfflineCash);
    if (totalOfflineCash < BigInt(kLeastOffer)) {
        totalOfflineCash = BigInt(kRaisedOffer);
    }
    if (_textManager != nullptr) {
        _textManager->SetOfflineMoneyText(howLong, totalOfflineCash);
    }
    ShowWindow(true);
}

BigInt OfflineHandler::FranchiseOfflineCheck(std::int32_t seconds,
                                             std::int32_t bonusSeconds) const {
    BigInt sum(0);
    if (!countdowns.franchiseEarned) {
        return sum;
    }
    // Only franchises that exist earn, whatever count the state holds.
    const std::int32_t unlocked = std::min(GameData::dataInstance().gameInfo.FranchisesUnlocked,
                                           FranchiseManager::kFranchises);
    // A count of zero or less skips the loop, yet the counters are still loaded below. Loading
    // waits until every unlocked franchise has reported its earnings.
    for (std::int32_t which = unlocked; which >= 1; --which) {
        sum += countdowns.franchiseEarned(which, seconds, bonusSeconds);
    }
    if (countdowns.loadFranchiseCount) {
        countdowns.loadFranchiseCount();
    }
    return sum;
}

void OfflineHandler::ShowWindow(bool shown) const {
    for (GameObject* object : {adButton, overlayPanel, offlineMenuScreen}) {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    }
}

// Nothing is paid here: an offer of 138 becomes 414, and CloseWindow credits whatever
// totalOfflineCash then holds. The button stays hidden until ShowWindow activates it for another
// offer.
void OfflineHandler::DoubleCash() {
    totalOfflineCash = totalOfflineCash + totalOfflineCash + totalOfflineCash;
    if (_textManager != nullptr) {
        _textManager->SetOfflineMoneyText(totalOfflineCash);
    }
    if (adButton != nullptr) {
        adButton->SetActive(false);
    }
}

void OfflineHandler::CloseWindow() {
    GameInformation& info = GameData::dataInstance().gameInfo;
    // The same amount goes into all three totals so that they stay in step, and the text is
    // refreshed only after the last of them has changed.
    info.allTimeCash += totalOfflineCash;
    info.totalCash += totalOfflineCash;
    info.thisResetCash += totalOfflineCash;
    if (_textManager != nullptr) {
        _textManager->CheckText();
    }
}

// --- countdowns --------------------------------------------------------------

void OfflineHandler::CheckTimeOff() {
    GameData& data = GameData::dataInstance();
    const std::int32_t floor = data.gameInfo.whichFloorBuilding;
    // Floor 0 means that nothing is under construction.
    if (floor == 0) {
        return;
    }
    const double away = TimeAway().TotalSeconds();
    const float left = data.gameInfo.timeLeftToBuildFloor;
    if (!countdowns.floorSetTimerAgain) {
        return;
    }
    // With 90 seconds left, 30.5 away leave 59.5, passed on as 59; 120 away have finished the
    // floor, so the timer gets one last second to complete it.
    if (away > static_cast<double>(left)) {
        countdowns.floorSetTimerAgain(1, floor);
    } else {
        countdowns.floorSetTimerAgain(
            Truncated(static_cast<float>(static_cast<double>(left) - away)), floor);
    }
}

void OfflineHandler::ResumeRollTimer(std::int32_t newTime) {
    if (!countdowns.resumeRollTimer) {
        return;
    }
    // A countdown that ran out restarts only when no rolls are available. The board's timer is
    // then switched off first and resumed with 1 second; with rolls in hand it is not touched.
    if (newTime <= 0) {
        if (GameData::dataInstance().gameInfo.availableRollCount != 0) {
            return;
        }
        if (countdowns.stopRollTimer) {
            countdowns.stopRollTimer();
        }
        newTime = 1;
    }
    countdowns.resumeRollTimer(newTime);
}

} // namespace tessivane
