#pragma once

// MissionTable: the authored draw ranges of new missions, by tier (1-4),
// kind (1 taps, 2 money, 3 upgrades, 4 dice rolls, 5 office levels) and
// variant (1 or 2, the second harder and better paid). Every range includes
// both ends. A money target is itself a percentage of the office-level
// price base. The free mission draws nothing; it pays freeRewardPercent of
// its tier.

#include "state/MissionKind.hpp"

#include <array>
#include <cstdint>

namespace tessivane {

struct MissionTable {
    static constexpr std::int32_t kTiers = 4;
    static constexpr std::int32_t kKinds = MissionKind::DrawnKinds;
    static constexpr std::int32_t kVariants = 2;

    struct Range {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    struct Draw {
        Range target;
        Range rewardPercent;
    };

    // draws[tier - 1][kind - 1][variant - 1]
    std::array<std::array<std::array<Draw, kVariants>, kKinds>, kTiers> draws{};
    std::array<std::int32_t, kTiers> freeRewardPercent{};

    const Draw& At(std::int32_t tier, std::int32_t kind, std::int32_t variant) const {
        return draws.at(static_cast<std::size_t>(tier - 1))
            .at(static_cast<std::size_t>(kind - 1))
            .at(static_cast<std::size_t>(variant - 1));
    }
};

} // namespace tessivane
