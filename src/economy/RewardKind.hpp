#pragma once

// RewardKind: what a rewarded ad pays. A reward control arms one kind on
// the controller (GameManager), which writes it into the ads component's
// `whichAdIsShowing`; when the ad reports the reward earned, the
// controller pays that kind on its next frame (GameManager::RewardPool).
// The numbers are those the ads component carries; 0 is "no ad".
//
// How a feature offers a rewarded ad (dice, offline window, drones,
// construction, temporary bonus, missions): its control calls the
// controller's arming operation for its kind and then CallRewardedAd():
//
//     gm.ShouldRollOn(ToIndex(RewardKind::DiceRoll)); // arms, if an ad is loaded
//     gm.CallRewardedAd();                             // ad mode on, shows the ad
//
// and it receives the reward through the controller's `later` hook of its
// kind (rollDice, doubleOfflineMoney, unlockFaster, startTemporaryBonus,
// skipMission) or, for the drone, the doubled quantityRef.

#include <cstdint>

namespace tessivane {

enum class RewardKind : std::int32_t {
    None = 0,
    DiceRoll = 1,            // one roll of the dice board
    OfflineMoney = 2,        // the offline money multiplied
    DroneDiamonds = 3,       // the drone pop-up's diamonds doubled
    FasterConstruction = 4,  // the floor construction sped up
    TemporaryBonusStage = 5, // the next stage of the temporary bonus
    SkipMission = 6,         // a mission skipped
};

constexpr std::int32_t ToIndex(RewardKind kind) {
    return static_cast<std::int32_t>(kind);
}

} // namespace tessivane
