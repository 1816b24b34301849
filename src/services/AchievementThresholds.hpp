#pragma once

// AchievementThresholds: when the counted achievements unlock -- lifetime
// money for the five money achievements, company resets for the three
// rank achievements, temporary bonuses for the two bonus achievements.
// Scene data (data/services.json); the money thresholds are decimal text.

#include "numbers/BigInt.hpp"

#include <cstdint>

namespace tessivane {

struct AchievementThresholds {
    BigInt millionaire{1'000'000};
    BigInt billionaire{1'000'000'000};
    BigInt trillionaire{1'000'000'000'000};
    BigInt quinquillionaire{1'000'000'000'000'000'000};
    BigInt decillionaire = BigInt("1000000000000000000000000000000000");
    std::int32_t firstReset = 1;
    std::int32_t secondReset = 10;
    std::int32_t thirdReset = 20;
    std::int32_t firstBonus = 1;
    std::int32_t secondBonus = 10;
};

} // namespace tessivane
