#pragma once

// RewardKind: what a rewarded ad pays. A reward control arms one kind on
// the controller (GameManager), which writes it into the ads component's
// `whichAdIsShowing`; when the ad reports the reward earned, the
// controller pays that kind on its next frame (GameManager::RewardPool).
// The numbers are those the ads component carries; 0 is "no ad".
//
// Each kind has one slot on the controller (GameManager::RewardSlot). How a
// feature offers a rewarded ad (dice, offline window, drones, construction,
// temporary bonus, missions): the scene registers what the reward does into
// the slot of its kind, and the control arms the slot, then shows the ad:
//
//     gm.Rewarded(RewardKind::DiceRoll).AddListener([&] { shop.RollDice(); });
//     gm.ArmReward(RewardKind::DiceRoll); // if an ad is loaded
//     gm.CallRewardedAd();                // ad mode on, shows the ad
//
// (the controller's named arming operations, ShouldRollOn & co., are that
// same ArmReward). Adding a kind: an entry here and, in its panel, the
// registration and the arming control.

#include <cstddef>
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

// The number of slots, "no ad" included.
constexpr std::size_t kRewardKinds = 7;

constexpr std::int32_t ToIndex(RewardKind kind) {
    return static_cast<std::int32_t>(kind);
}

// Every payout but the temporary bonus's is followed by the full refresh
// of prices and screen; the bonus refreshes its own menu.
constexpr bool RefreshesAfterPayout(RewardKind kind) {
    return kind != RewardKind::TemporaryBonusStage;
}

} // namespace tessivane
