/*
 * Picks the size of an ordinary drone's present from the office level and the reward kind.
 * DrawQuantity supplies the current level and the drone's own random source; Quantity finds the
 * level's band and draws within it, so it can also be called with a level of the caller's choice.
 */
#include "rewards/DroneScript.hpp"

#include "economy/GameManager.hpp"
#include "state/GameData.hpp"

namespace tessivane {

namespace {

// Quantity ranges, bounds included, of the office levels from `fromLevel`.
struct QuantityBand {
    std::int32_t fromLevel;
    std::int32_t diamondsLow, diamondsHigh;
    std::int32_t coinPercentLow, coinPercentHigh;
};

// Must stay sorted by fromLevel, because BandOf keeps the last band that the level reaches. Level
// 50 passes 0 and 45 but not 70, so it draws 3 to 5 diamonds.
constexpr QuantityBand kBands[] = {
    {0, 2, 4, 9, 20},
    {45, 3, 5, 3, 5},
    {70, 6, 7, 1, 2},
};

const QuantityBand& BandOf(std::int32_t floorLevel) {
    const QuantityBand* band = &kBands[0];
    for (const QuantityBand& candidate : kBands) {
        if (floorLevel >= candidate.fromLevel) {
            band = &candidate;
        }
    }
    return *band;
}

} // namespace

const std::string DroneScript::kSound = "DroneSound";

std::int32_t DroneScript::Quantity(SystemRandom& random, std::int32_t floorLevel,
                                   std::int32_t index) {
    const QuantityBand& band = BandOf(floorLevel);
    if (index == GameManager::kDroneDiamonds) {
        // Next excludes its upper bound, hence the + 1: Next(2, 5) gives 2, 3 or 4.
        return random.Next(band.diamondsLow, band.diamondsHigh + 1);
    }
    if (index == GameManager::kDroneMoney) {
        return random.Next(band.coinPercentLow, band.coinPercentHigh + 1);
    }
    return 0;
}

std::int32_t DroneScript::DrawQuantity(std::int32_t index) {
    return Quantity(quantityCalculator, GameData::dataInstance().floorInfo.FloorLevel, index);
}

} // namespace tessivane
