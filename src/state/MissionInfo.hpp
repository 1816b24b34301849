#pragma once

// MissionInfo: one mission slot of the missions menu.
//
// A plain value record: copying it copies the integers and shares the BigInt
// values and texts. Which progress and target fields matter depends on
// missionType (MissionKind). The member order is the stored order.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane {

struct MissionInfo {
    std::int32_t tierIndex = 0;
    std::int32_t missionIndex = 0;
    std::int32_t rewardIndex = 0;
    std::int32_t missionType = 0;
    std::optional<std::string> missionTitle = std::string();
    std::optional<std::string> missionReward;
    BigInt cashThatPlayerHas = BigInt::Null();
    std::int32_t levelThatPlayerHas = 0;
    std::int32_t clickThatPlayerHas = 0;
    std::int32_t upgradeThatPlayerHas = 0;
    std::int32_t spinThatPlayerHas = 0;
    std::int32_t freeThatPlayerHas = 0;
    BigInt cashToComplete = BigInt::Null();
    std::int32_t levelToComplete = 0;
    std::int32_t clickToComplete = 0;
    std::int32_t upgradeToComplete = 0;
    std::int32_t spinToComplete = 0;
    std::int32_t freeToComplete = 0;
    BigInt cashReward = BigInt(0);
    std::int32_t diamondReward = 0;
    std::int32_t taskPointsReward = 0;
    bool isDone = false;
    std::int32_t freeMissionCounter = 0;
};

} // namespace tessivane
