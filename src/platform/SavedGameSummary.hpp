#pragma once

// SavedGameSummary: what a player recognises a saved game by -- the names,
// the office level and the money -- read from its record. The cloud back
// end shows two of them side by side when two devices disagree.

#include <cstdint>
#include <string>

namespace tessivane {

struct SavedGameSummary {
    std::string player;
    std::string company;
    std::int32_t officeLevel = 0;
    std::string money; // decimal digits
};

} // namespace tessivane
