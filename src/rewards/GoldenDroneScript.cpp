/*
 * Draws a golden present from fixed ranges, ignoring the office level, and cuts the flight short
 * while no reset has been made. The flight itself and the tap are left to the base class.
 */
#include "rewards/GoldenDroneScript.hpp"

#include "economy/GameManager.hpp"
#include "state/GameData.hpp"

namespace tessivane {

namespace {

constexpr std::int32_t kDiamondsLow = 3;
constexpr std::int32_t kDiamondsHigh = 6;
constexpr std::int32_t kCoinPercentLow = 4;
constexpr std::int32_t kCoinPercentHigh = 9;

} // namespace

const std::string GoldenDroneScript::kSound = "GoldenDroneSound";

void GoldenDroneScript::FixedUpdate() {
    DroneFlight::FixedUpdate();
    // The base step has already moved and counted this step. Leave also stops the sound, which the
    // base's own expiry does not do.
    if (isActiveAndEnabled() && GameData::dataInstance().gameInfo.resetCount == 0) {
        Leave();
    }
}

std::int32_t GoldenDroneScript::Quantity(SystemRandom& random, std::int32_t index) {
    if (index == GameManager::kDroneDiamonds) {
        return random.Next(kDiamondsLow, kDiamondsHigh + 1);
    }
    if (index == GameManager::kDroneMoney) {
        return random.Next(kCoinPercentLow, kCoinPercentHigh + 1);
    }
    return 0;
}

std::int32_t GoldenDroneScript::DrawQuantity(std::int32_t index) {
    return Quantity(quantityCalculator, index);
}

} // namespace tessivane
