#pragma once

// MissionListRepair: makes a loaded missionList usable. A stored record may
// hold no list, fewer or more than three slots, or slots that could never be
// counted or paid (an unknown kind, a missing or non-positive target, an
// absent money value). Such a list becomes three slots again: missing slots
// are added empty, extra slots dropped, unusable slots cleared to empty (the
// mission handler draws a new mission into an empty slot). Progress is taken
// as stored. Nothing else of the state is touched.

#include "state/GameInformation.hpp"

#include <string>
#include <vector>

namespace tessivane {

class MissionListRepair {
public:
    static constexpr std::size_t kSlots = 3;

    // Repairs in place; returns one line per change (empty when the list was sound).
    static std::vector<std::string> Repair(GameInformation& info);
};

} // namespace tessivane
