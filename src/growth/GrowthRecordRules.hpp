#pragma once

// GrowthRecordRules: the office-growth fields of a loaded record held to
// what the game can show, as rules of the record intake (SaveRecordRules):
//   playerFloorChoice, playerColorChoice  the nearest floor 0-5, colour 0-11
//   whichFloorBuilding                     a floor with a construction (1-5), else none (0)
//   FranchisesUnlocked                     the franchises there are (0-5)
//   FranchiseOneLevel ... FranchiseFiveLevel the levels tickets buy (0-5)
//   timeLeftToBuildFloor                   0 to that construction's length (NaN and
//                                          infinity are a fresh game's 0 by the kind rules,
//                                          which run first)

#include "state/save/SaveRecordRules.hpp"

#include <vector>

namespace tessivane {

std::vector<SaveRecordRule> GrowthRecordRules();

} // namespace tessivane
