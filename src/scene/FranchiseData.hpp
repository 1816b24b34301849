#pragma once

// FranchiseData: the franchise tables read from data/franchises.json and
// checked: for franchise1..franchise5 five ticket prices (ticketPrice[L]
// buys level L + 1, each at least 0), six payout multipliers (multiplier[0]
// is 1, each above the one before) and the base payout of one cycle
// (decimal digits, above 0).

#include "growth/FranchiseManager.hpp"
#include "scene/DataFile.hpp"

namespace tessivane {

struct FranchiseData {
    std::array<FranchiseManager::Prices, FranchiseManager::kFranchises> prices{};
    std::array<FranchiseManager::Multipliers, FranchiseManager::kFranchises> multipliers{};
    std::array<BigInt, FranchiseManager::kFranchises + 1> basePayOut{}; // element n: franchise n

    // Reads and validates; throws DataFileError naming the field and the value.
    static FranchiseData From(const DataFile& file);
    void ApplyTo(FranchiseManager& franchises) const;
};

} // namespace tessivane
