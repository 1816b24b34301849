/*
 * Pays franchise income for each finished cycle, live and for time away, and refreshes the
 * franchise menu. Live, a one-second coroutine raises the counts and CheckCount pays and restarts
 * full cycles, while Update moves the bars by frame time. Both depend on franchiseTime, which
 * CheckNewFranchiseTime must refresh after a level changes. For time away, SaveCount has to store
 * the counts first, because OfflineHandler works from the stored values; it returns the money and
 * leaves the leftover seconds in spareSecond.
 */
#include "growth/FranchiseManager.hpp"

#include "base/TimeSpan.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "engine/WaitForSeconds.hpp"
#include "state/GameData.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>

namespace tessivane {

namespace {

using Field = std::int32_t GameInformation::*;
// These member pointer tables let one loop or index reach the separately named fields. Element 0
// belongs to franchise 1, and the three tables must keep the same order.
constexpr std::array<Field, FranchiseManager::kFranchises> kLevel = {
    &GameInformation::FranchiseOneLevel, &GameInformation::FranchiseTwoLevel,
    &GameInformation::FranchiseThreeLevel, &GameInformation::FranchiseFourLevel,
    &GameInformation::FranchiseFiveLevel};
constexpr std::array<Field, FranchiseManager::kFranchises> kMultiplier = {
    &GameInformation::FranchiseOneMutiplier, &GameInformation::FranchiseTwoMutiplier,
    &GameInformation::FranchiseThreeMutiplier, &GameInformation::FranchiseFourMutiplier,
    &GameInformation::FranchiseFiveMutiplier};
using CountField = std::int32_t FloorInformation::*;
constexpr std::array<CountField, FranchiseManager::kFranchises> kSavedCount = {
    &FloorInformation::FranchiseCountOne, &FloorInformation::FranchiseCountTwo,
    &FloorInformation::FranchiseCountThree, &FloorInformation::FranchiseCountFour,
    &FloorInformation::FranchiseCountFive};

// Franchises 1 to `unlocked` that exist: a count outside 0-5 is taken at its bound.
std::size_t Counted(std::int32_t unlocked) {
    return static_cast<std::size_t>(std::clamp(unlocked, 0, FranchiseManager::kFranchises));
}

// Entry `index` of a per-franchise list, or nullptr when the scene gave none.
template <typename T>
T* Nth(const std::vector<T*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// Franchise 1 maps to element 0. Callers check the number first, since 0 would wrap to a huge
// index.
std::size_t Entry(std::int32_t franchise) {
    return static_cast<std::size_t>(franchise - 1);
}

bool IsFranchise(std::int32_t franchise) {
    return franchise >= 1 && franchise <= FranchiseManager::kFranchises;
}

} // namespace

// --- engine moments ----------------------------------------------------------------

void FranchiseManager::Start() {
    if (Image* first = Nth(barImage, 0)) {
        first->SetFillAmount(0.0f);
    }
    CheckLevelBall();
    CheckAllUnlockedFranchises();
    // Locked franchises get their cycle time too, so one unlocked later in the session already has
    // the time of its level.
    for (std::int32_t franchise = 1; franchise <= kFranchises; ++franchise) {
        CheckNewFranchiseTime(franchise);
    }
}

void FranchiseManager::Update() {
    CheckFill(_unlockedFranchises);
    CheckRevenue();
    OpenFranchiseMenu();
}

// --- unlocking ------------------------------------------------------------------------

void FranchiseManager::CheckAllUnlockedFranchises() {
    const std::int32_t unlocked = GameData::dataInstance().gameInfo.FranchisesUnlocked;
    // With nothing unlocked the callback and covers are skipped, but the coroutine still starts.
    // Its ticks then count nothing until UnlockFranchise raises the number.
    if (unlocked > 0) {
        _unlockedFranchises = unlocked;
        if (later.checkFranchises) {
            later.checkFranchises();
        }
        VisualUnlock(_unlockedFranchises);
    }
    StartCoroutine(FranchiseGoldManager(_unlockedFranchises));
}

void FranchiseManager::VisualUnlock(std::int32_t whichToUnlock) const {
    for (std::size_t i = 0; i < Counted(whichToUnlock); ++i) {
        if (GameObject* cover = Nth(_unlockImage, i)) {
            cover->SetActive(false);
        }
    }
}

void FranchiseManager::UnlockFranchise(std::int32_t index) {
    // The index is stored as the number of unlocked franchises, so 3 means franchises 1 to 3. It
    // is written before the callbacks run, so they can already read the new value. The running
    // coroutine picks it up without a restart.
    GameData::dataInstance().gameInfo.FranchisesUnlocked = index;
    _unlockedFranchises = index;
    if (later.franchiseNotification) {
        later.franchiseNotification();
    }
    if (later.checkFranchises) {
        later.checkFranchises();
    }
    VisualUnlock(index);
}

// --- cycles -----------------------------------------------------------------------------

std::int32_t FranchiseManager::CycleTime(std::int32_t franchise, std::int32_t level) {
    if (!IsFranchise(franchise) || level < 0 || level > kMaxLevel) {
        return 0;
    }
    // Each shift by one halves the cycle: franchise 2 at level 2 gives 128 >> 2 = 32 seconds. The
    // shortest case, 32 >> 5, is still 1 second, so a valid request never yields 0.
    return kBaseCycle.at(Entry(franchise)) >> level;
}

void FranchiseManager::CheckNewFranchiseTime(std::int32_t franchise) {
    if (!IsFranchise(franchise)) {
        return;
    }
    const std::int32_t level = GameData::dataInstance().gameInfo.*kLevel.at(Entry(franchise));
    const std::int32_t time = CycleTime(franchise, level);
    // A result of 0 means the level was out of range. The former time is then kept, because
    // CheckFill and OfflineHandler divide by it.
    if (time > 0) {
        franchiseTime.at(Entry(franchise)) = time;
    }
}

Routine FranchiseManager::FranchiseGoldManager(std::int32_t franchisesUnlocked) {
    // Each tick counts the franchises unlocked when it began.
    for (std::int32_t unlocked = franchisesUnlocked;; unlocked = _unlockedFranchises) {
        co_await WaitForSeconds{1.0f};
        AddCount(unlocked);
    }
}

void FranchiseManager::AddCount(std::int32_t unlocked) {
    for (std::size_t i = 0; i < Counted(unlocked); ++i) {
        _franchiseCount[i] += 1;
    }
    // Checking right after the increment pays a cycle on the tick that completes it.
    CheckCount(unlocked);
}

BigInt FranchiseManager::PayOutPerCycle(std::int32_t franchise) const {
    if (!IsFranchise(franchise)) {
        return {0};
    }
    // basePayOut is indexed by the franchise number itself, unlike the lists that go through
    // Entry.
    const BigInt& base = basePayOut.at(static_cast<std::size_t>(franchise));
    return GameData::dataInstance().CalculateFranchisePayOut(franchise, 1, base);
}

void FranchiseManager::CheckCount(std::int32_t unlocked) {
    for (std::size_t i = 0; i < Counted(unlocked); ++i) {
        // A 32-second cycle pays when its count goes from 31 to 32. Reaching or passing the limit
        // pays one cycle, and the count restarts at 0 without carrying an excess.
        if (_franchiseCount[i] >= franchiseTime[i]) {
            const auto franchise = static_cast<std::int32_t>(i + 1);
            GameData::dataInstance().FranchisePayOut(PayOutPerCycle(franchise));
            _franchiseCount[i] = 0;
            // The bar runs on frame time and the count on whole ticks, so resetting them together
            // brings them back in step.
            bars[i] = 0.0f;
        }
    }
}

// --- the menu, every frame -------------------------------------------------------------------

void FranchiseManager::CheckFill(std::int32_t unlocked) {
    for (std::size_t i = 0; i < Counted(unlocked); ++i) {
        // A full cycle adds up to 1: at 32 seconds, one second of frames adds 1/32. A bar that
        // fills before the count is complete stays at 1 until CheckCount resets it.
        const float step = Time::deltaTime() / static_cast<float>(franchiseTime[i]);
        bars[i] = std::clamp(std::min(bars[i] + step, 1.0f), 0.0f, 1.0f);
        if (Image* bar = Nth(barImage, i)) {
            bar->SetFillAmount(bars[i]);
        }
        if (Text* time = Nth(franchiseTimeText, i)) {
            const std::int32_t left = franchiseTime[i] - _franchiseCount[i];
            time->text = TextManager::DurationText(TimeSpan::FromSeconds(left));
        }
    }
}

void FranchiseManager::CheckRevenue() const {
    if (_textManager == nullptr) {
        return;
    }
    for (std::int32_t franchise = 1; franchise <= kFranchises; ++franchise) {
        if (Text* text = Nth(payOutText, Entry(franchise))) {
            text->text = _textManager->CashFormatting(PayOutPerCycle(franchise));
        }
    }
}

void FranchiseManager::OpenFranchiseMenu() const {
    if (_unlockedFranchises <= 0) {
        return;
    }
    // The buttons are only ever enabled here; nothing in this method disables them again.
    for (Button* button : {franchiseButton, franchiseButtonTwo}) {
        if (button != nullptr) {
            button->interactable = true;
        }
    }
}

void FranchiseManager::CheckLevelBall() const {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    for (std::size_t f = 0; f < kFranchises; ++f) {
        // Capping the level keeps the marks inside the franchise's own group of five. Franchise 2
        // at level 3 colours entries 5, 6 and 7.
        const std::int32_t level = std::min(info.*kLevel.at(f), kMaxLevel);
        for (std::int32_t mark = 0; mark < level; ++mark) {
            if (Image* ball = Nth(_franchiseBall, f * kMaxLevel + static_cast<std::size_t>(mark))) {
                ball->color = levelMarkColor;
            }
        }
    }
}

// --- levels -------------------------------------------------------------------------------------

void FranchiseManager::UpgradeFranchise(std::int32_t franchise) {
    if (!IsFranchise(franchise)) {
        return;
    }
    GameInformation& info = GameData::dataInstance().gameInfo;
    // This is a reference, so the increment below changes the saved level directly.
    std::int32_t& level = info.*kLevel.at(Entry(franchise));
    // Only levels 0 to 4 can be raised, which also keeps the price index in range.
    if (level > kMaxLevel - 1 || level < 0) {
        return;
    }
    // The price is read at the old level and the multiplier at the new one. Going from level 2 to
    // 3 costs price element 2 and sets multiplier element 3.
    const std::int32_t price =
        _franchisePrice.at(Entry(franchise)).at(static_cast<std::size_t>(level));
    if (info.playerTickets < price) {
        return;
    }
    info.playerTickets -= price;
    level += 1;
    info.*kMultiplier.at(Entry(franchise)) =
        _franchiseMultiplier.at(Entry(franchise)).at(static_cast<std::size_t>(level));
    // The level must already be raised here, since the new cycle time is read from the saved
    // field.
    CheckNewFranchiseTime(franchise);
    _franchiseCount.at(Entry(franchise)) = 0;
    CheckCount(_unlockedFranchises);
    CheckLevelBall();
}

// --- time away ----------------------------------------------------------------------------------

void FranchiseManager::SaveCount() const {
    FloorInformation& floor = GameData::dataInstance().floorInfo;
    for (std::size_t i = 0; i < kFranchises; ++i) {
        floor.*kSavedCount.at(i) = _franchiseCount[i];
    }
}

void FranchiseManager::LoadCount(const PerFranchise& spareCount) {
    for (std::size_t i = 0; i < kFranchises; ++i) {
        _franchiseCount[i] = spareCount[i];
        // The bar starts at the fraction already counted, so 64 of 128 seconds give 0.5. It uses
        // franchiseTime as it stands at the call.
        bars[i] = 1.0f / static_cast<float>(franchiseTime[i]) * static_cast<float>(spareCount[i]);
    }
}

void FranchiseManager::ResetCount() {
    _franchiseCount.fill(0);
}

std::int32_t FranchiseManager::TimeAndBonusSpareSecond(std::int32_t normal, std::int32_t bonus,
                                                       std::int32_t cycle, std::int32_t saved,
                                                       std::int32_t& spare) {
    // With normal 100, bonus 50, cycle 32 and saved 20, the normal time gives 3 cycles and the
    // remainders 4 + 18 leave 22 seconds. Adding the saved 20 makes 42, so a fourth cycle
    // completes and 10 seconds stay. The bonus time holds one whole cycle, counted twice, for a
    // total of 6.
    std::int32_t cycles = normal / cycle;
    spare = normal % cycle + bonus % cycle;
    // Two remainders are each below one cycle, so their sum holds at most one more and a single
    // subtraction is enough. The same holds for the saved seconds below while they are under one
    // cycle.
    if (spare >= cycle) {
        cycles += 1;
        spare -= cycle;
    }
    spare += saved;
    if (spare >= cycle) {
        cycles += 1;
        spare -= cycle;
    }
    return cycles + 2 * (bonus / cycle);
}

BigInt FranchiseManager::OfflineHandler(std::int32_t which, std::int32_t timeInSeconds,
                                        std::int32_t bonusInSeconds) {
    if (!IsFranchise(which)) {
        return {0};
    }
    const std::int32_t cycle = franchiseTime.at(Entry(which));
    const std::int32_t saved = GameData::dataInstance().floorInfo.*kSavedCount.at(Entry(which));
    std::int32_t bonus = 0;
    std::int32_t normal = timeInSeconds;
    if (bonusInSeconds > 0) {
        // The bonus covers at most the time away. Away 100 with bonus 30 splits into 30 and 70;
        // away 20 with bonus 30 gives 20 and 0.
        bonus = std::min(timeInSeconds, bonusInSeconds);
        normal = std::max(timeInSeconds - bonusInSeconds, 0);
    }
    std::int32_t cycles = 0;
    std::int32_t spare = 0;
    if (normal > 0 && bonus > 0) {
        cycles = TimeAndBonusSpareSecond(normal, bonus, cycle, saved, spare);
    } else if (bonus > 0) {
        // A cycle completed from saved seconds and the bonus remainder pays once; only whole
        // cycles inside the bonus time pay twice. For 70 bonus seconds, cycle 32 and saved 30, 30
        // + 6 completes one cycle with 4 left, and 2 * 2 makes 5 in all.
        spare = saved + bonus % cycle;
        if (spare >= cycle) {
            cycles = 1;
            spare -= cycle;
        }
        cycles += 2 * (bonus / cycle);
    } else if (normal > 0) {
        cycles = normal / cycle;
        spare = saved + normal % cycle;
        if (spare >= cycle) {
            cycles += 1;
            spare -= cycle;
        }
    } else {
        // Zero or negative time away ends here with a count of 0 cycles, and spareSecond keeps its
        // earlier value.
        return GameData::dataInstance().CalculateFranchisePayOut(
            which, 0, basePayOut.at(static_cast<std::size_t>(which)));
    }
    // The live count is not touched here; LoadCount is what puts carried seconds back into it. The
    // money is likewise returned to the caller, whereas CheckCount hands it to FranchisePayOut.
    spareSecond.at(Entry(which)) = spare;
    return GameData::dataInstance().CalculateFranchisePayOut(
        which, cycles, basePayOut.at(static_cast<std::size_t>(which)));
}

} // namespace tessivane
