#pragma once

// FranchiseManager: the five franchises, a second and slower income.
//
// Franchises 1 to FranchisesUnlocked count real seconds; each pays one
// cycle (its base payout times its level's multiplier) whenever its count
// reaches its cycle time, whether the menu is open or not. Tickets buy
// levels up to 5: each raises the multiplier and halves the cycle. While
// the app is closed the offline work asks OfflineHandler how much each
// franchise earned and restores the counts with LoadCount. The component
// also keeps the franchise menu current: cycle bars, time left, payouts,
// level marks and lock covers.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "numbers/BigInt.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessivane {

class Button;
class GameObject;
class Image;
class Text;
class TextManager;

class FranchiseManager : public Component {
public:
    static constexpr std::int32_t kFranchises = 5;
    static constexpr std::int32_t kMaxLevel = 5;
    using Prices = std::array<std::int32_t, kMaxLevel>;          // element L: level L to L + 1
    using Multipliers = std::array<std::int32_t, kMaxLevel + 1>; // element L: at level L
    using PerFranchise = std::array<std::int32_t, kFranchises>;

    // Cycle seconds at level 0; each level halves them.
    static constexpr PerFranchise kBaseCycle = {32, 128, 256, 512, 1024};

    // Calls into parts built elsewhere; empty ones are skipped.
    struct LaterParts {
        std::function<void()> franchiseNotification; // the badge component
        std::function<void()> checkFranchises;       // the diamond shop's ticket squares
    };

    // --- scene data: by franchise number - 1, except basePayOut ---
    std::array<Prices, kFranchises> _franchisePrice{};
    std::array<Multipliers, kFranchises> _franchiseMultiplier{};
    std::array<BigInt, kFranchises + 1> basePayOut{}; // element n: franchise n; 0 unused

    // --- references, set by the scene builder ---
    TextManager* _textManager = nullptr;
    LaterParts later;
    // One entry per franchise, in order (missing entries are skipped).
    std::vector<Image*> barImage;
    std::vector<Text*> franchiseTimeText;  // time left of the cycle
    std::vector<Text*> payOutText;         // payout of one cycle
    std::vector<GameObject*> _unlockImage; // lock covers
    // Level marks, kMaxLevel per franchise, franchise after franchise.
    std::vector<Image*> _franchiseBall;
    Color levelMarkColor = Color::green();
    Button* franchiseButton = nullptr;
    Button* franchiseButtonTwo = nullptr;

    // --- own state ---
    PerFranchise franchiseTime = kBaseCycle; // current cycle seconds
    PerFranchise _franchiseCount{};          // seconds counted in the current cycle
    PerFranchise spareSecond{};              // seconds carried by the time-away calculation
    std::array<float, kFranchises> bars{};
    std::int32_t _unlockedFranchises = 0;

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- called by other parts ---
    void UnlockFranchise(std::int32_t index);
    void SaveCount() const;
    // Money franchise `which` earned in `timeInSeconds` away, of which
    // `bonusInSeconds` ran under the temporary bonus (whole cycles there pay
    // twice); the seconds left over go to spareSecond.
    BigInt OfflineHandler(std::int32_t which, std::int32_t timeInSeconds,
                          std::int32_t bonusInSeconds);
    void LoadCount(const PerFranchise& spareCount);
    void ResetCount();
    // The table's cycle seconds of franchise n (1-5) at a level (0-5).
    static std::int32_t CycleTime(std::int32_t franchise, std::int32_t level);

    // --- the level buttons ---
    void UpgradeFranchiseOne() { UpgradeFranchise(1); }
    void UpgradeFranchiseTwo() { UpgradeFranchise(2); }
    void UpgradeFranchiseThree() { UpgradeFranchise(3); }
    void UpgradeFranchiseFour() { UpgradeFranchise(4); }
    void UpgradeFranchiseFive() { UpgradeFranchise(5); }
    void UpgradeFranchise(std::int32_t franchise);

    // --- the pieces of start and of every frame ---
    void CheckAllUnlockedFranchises();
    void VisualUnlock(std::int32_t whichToUnlock) const;
    void CheckNewFranchiseTime(std::int32_t franchise);
    void CheckLevelBall() const;
    void AddCount(std::int32_t unlocked);
    void CheckCount(std::int32_t unlocked);
    void CheckFill(std::int32_t unlocked);
    void CheckRevenue() const;
    void OpenFranchiseMenu() const;
    // One cycle's payout of franchise n at its current multiplier.
    BigInt PayOutPerCycle(std::int32_t franchise) const;

private:
    Routine FranchiseGoldManager(std::int32_t franchisesUnlocked);
    // Whole cycles in the time away and the seconds carried, from the saved count.
    static std::int32_t TimeAndBonusSpareSecond(std::int32_t normal, std::int32_t bonus,
                                                std::int32_t cycle, std::int32_t saved,
                                                std::int32_t& spare);
};

} // namespace tessivane
