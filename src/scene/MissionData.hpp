#pragma once

// MissionData: the mission table read from data/missions.json and checked:
// four tiers (tier1..tier4), each with freeRewardPercent and the kinds taps,
// money, upgrades, rolls and officeLevels, each with variant1 and variant2
// holding a target and a rewardPercent range [low, high], 1 <= low <= high.

#include "goals/MissionTable.hpp"
#include "scene/DataFile.hpp"

namespace tessivane {

struct MissionData {
    MissionTable table;

    // Reads and validates; throws DataFileError naming the field and the value.
    static MissionData From(const DataFile& file);
};

} // namespace tessivane
