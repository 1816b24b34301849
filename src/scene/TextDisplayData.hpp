#pragma once

// TextDisplayData: the settings of the text display read from
// data/texts.json and checked: warningFadeOutTime, the seconds over which
// the warning line fades out once it has been shown (a number above 0 and
// at most 60).

#include "scene/DataFile.hpp"

namespace tessivane {

struct TextDisplayData {
    float warningFadeOutTime = 1.0f;

    // Reads and validates; throws DataFileError naming the field and the value.
    static TextDisplayData From(const DataFile& file);
};

} // namespace tessivane
