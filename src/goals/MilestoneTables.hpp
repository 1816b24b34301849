#pragma once

// MilestoneTables: the two milestone ladders, the letters' prizes and the
// rating link's package id, as the scene's data file gives them.

#include "goals/LetterPrize.hpp"
#include "goals/MilestoneStep.hpp"

#include <string>
#include <vector>

namespace tessivane {

struct MilestoneTables {
    std::vector<MilestoneStep> tapLadder;    // by ClickCounter
    std::vector<MilestoneStep> officeLadder; // by FloorLevel
    std::vector<LetterPrize> letters;        // letter 1 first
    float franchiseHintSeconds = 2.0f;
    std::string packageId; // the app's id in the store, for the rating link
};

} // namespace tessivane
