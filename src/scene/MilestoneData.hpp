#pragma once

// MilestoneData: reads data/milestones.json into the milestone ladders.
//
//   tapLadder[]     {taps, title, bonusText, bonus[]}, taps rising
//   officeLadder[]  {level, title, bonusText, bonus[]}, levels rising
//   bonus[]         one member each: {"multiply": k >= 1}, {"coins": n >= 0},
//                   {"franchise": 1-5}, {"letter"|"achievement"|"rows"|"rate": true}
//   letters[]       {"diamonds"|"tickets"|"coins": n >= 0, "franchiseHint"?: bool},
//                   one per letter the ladders deliver
//   franchiseHintSeconds, ratingPackageId (letters, digits, '_' and '.')

#include "goals/MilestoneTables.hpp"
#include "scene/DataFile.hpp"

namespace tessivane {

class MilestoneData {
public:
    // Reads and validates; throws DataFileError naming the field and the value.
    static MilestoneTables From(const DataFile& file);
};

} // namespace tessivane
