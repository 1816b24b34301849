#pragma once

// TextDisplayData: the settings of the text display read from
// data/texts.json and checked:
//   warningFadeOutTime  the seconds over which the warning line fades out
//                       once it has been shown (a number above 0 and at
//                       most 60);
//   warnings            the messages the refusing controls show on the
//                       warning line (each a non-empty text).

#include "scene/DataFile.hpp"

#include <string>

namespace tessivane {

struct WarningMessages {
    std::string notEnoughCoins;    // a money purchase pressed without the money
    std::string notEnoughDiamonds; // a diamond purchase pressed without the diamonds
    std::string lockedUpgrade;     // a diamond upgrade's lock cover pressed
};

struct TextDisplayData {
    float warningFadeOutTime = 1.0f;
    WarningMessages warnings;

    // Reads and validates; throws DataFileError naming the field and the value.
    static TextDisplayData From(const DataFile& file);
};

} // namespace tessivane
