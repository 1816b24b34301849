#pragma once

// MissionKind: what a mission slot counts (MissionInfo::missionType), and
// which of the slot's fields hold the count and its target. The mission
// progress rules (GameData) and the missions menu (MissionHandler) both
// read the kinds from here.

#include "state/MissionInfo.hpp"

#include <cstdint>
#include <optional>

namespace tessivane {

struct MissionKind {
    static constexpr std::int32_t Empty = 0; // a slot without a mission
    static constexpr std::int32_t Taps = 1;
    static constexpr std::int32_t Money = 2;
    static constexpr std::int32_t Upgrades = 3;
    static constexpr std::int32_t Rolls = 4;  // rolls of the dice board
    static constexpr std::int32_t Levels = 5; // office levels
    static constexpr std::int32_t Free = 6;   // the free mission of a full tier
    // The kinds drawn from the mission table: Taps to Levels.
    static constexpr std::int32_t DrawnKinds = 5;

    static constexpr bool Drawn(std::int32_t kind) { return kind >= Taps && kind <= Levels; }

    // The integer progress and target fields of a counted kind; Money counts
    // in BigInts (cashThatPlayerHas, cashToComplete) and has none.
    struct Counter {
        std::int32_t MissionInfo::*progress;
        std::int32_t MissionInfo::*target;
    };
    static constexpr std::optional<Counter> CounterOf(std::int32_t kind) {
        switch (kind) {
        case Taps:
            return Counter{&MissionInfo::clickThatPlayerHas, &MissionInfo::clickToComplete};
        case Upgrades:
            return Counter{&MissionInfo::upgradeThatPlayerHas, &MissionInfo::upgradeToComplete};
        case Rolls:
            return Counter{&MissionInfo::spinThatPlayerHas, &MissionInfo::spinToComplete};
        case Levels:
            return Counter{&MissionInfo::levelThatPlayerHas, &MissionInfo::levelToComplete};
        case Free:
            return Counter{&MissionInfo::freeThatPlayerHas, &MissionInfo::freeToComplete};
        default:
            return std::nullopt;
        }
    }
};

} // namespace tessivane
