#pragma once

// UpgradeStage: the staged upgrades of the menu (tap income, production,
// marketing, offline income, box price) count their purchases on a level up
// to five; a full stage is the row's "MAX" until the level-up step starts
// the next one. The purchase, the buy buttons' fade, the small bars and
// the menu texts all read the stage here.

#include <cstdint>

namespace tessivane {

class UpgradeStage {
public:
    UpgradeStage() = delete;

    static constexpr std::int32_t kPurchasesPerLevel = 5;

    // All five purchases of the level are made.
    static constexpr bool Full(std::int32_t counter) { return counter == kPurchasesPerLevel; }
    // Another purchase fits on the level.
    static constexpr bool Open(std::int32_t counter) { return counter < kPurchasesPerLevel; }
    // The share of the stage made, as its small bar shows it.
    static constexpr float Filled(std::int32_t counter) {
        return counter <= 0
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(counter) * (1.0 / kPurchasesPerLevel));
    }
};

} // namespace tessivane
