#pragma once

// EconomyTables: the authored tables of the price rules, read from
// data/economy.json and checked before the scene hands them to the
// FormulaManager:
//   floorTimeTable.timeRef   cycle time in seconds per sales-speed step,
//                            at least 32 entries, steps 1-31 decreasing
//   discountLevelReference   divisor per discount level, levels 1-6 above 0
//   LevelPrice               office-level price for office levels 1-8

#include "scene/DataFile.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

struct EconomyTables {
    static constexpr std::size_t kTimeSteps = 32;         // steps 0-31; 1-31 are reachable
    static constexpr std::size_t kDiscountLevels = 7;     // levels 0-6; 1-6 are read
    static constexpr std::size_t kTabledOfficeLevels = 9; // levels 0-8; 1-8 are read

    std::vector<float> timeRef;
    std::vector<std::int32_t> discountLevelReference;
    std::vector<std::uint64_t> levelPrice;

    // Reads and validates; throws DataFileError naming the field and the value.
    static EconomyTables From(const DataFile& file);
};

} // namespace tessivane
