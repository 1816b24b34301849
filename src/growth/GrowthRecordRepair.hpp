#pragma once

// GrowthRecordRepair: holds the office-growth fields of a loaded record to
// values the game can show. A stored record is untrusted: a floor or colour
// choice outside the tables keeps the nearest valid choice, a floor under
// construction outside 0-5 becomes none, and a stored construction time
// left that is negative, not a number or longer than the construction is
// held to the construction's length. Every repair writes a warning that
// names the field and the value.

#include <cstddef>

namespace tessivane {

struct GameInformation;

class GrowthRecordRepair {
public:
    static constexpr std::size_t kFloorCount = 6;
    static constexpr std::size_t kColorCount = 12;

    // True when something was changed.
    static bool RepairChoices(GameInformation& game);
    static bool RepairConstruction(GameInformation& game);
};

} // namespace tessivane
