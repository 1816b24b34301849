#pragma once

// SavedGameMetadata: what the game-services client tells about one saved
// game: its slot name, description, played time, when it was written and
// whether it has a cover picture. `isOpen` is set on the metadata an open
// request hands back; only such metadata can be read or committed.

#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"

#include <string>

namespace tessivane {

struct SavedGameMetadata {
    std::string filename; // the slot name; empty for "create a new save" in the picker
    std::string description;
    TimeSpan totalTimePlayed;
    DateTime lastModifiedTimestamp;
    bool hasCoverImage = false;
    // What the game wrote of the saved game for the picker (its company,
    // office level and money); empty when it wrote nothing.
    std::string summary;
    bool isOpen = false;

    // The text form the log shows.
    std::string ToString() const;
};

} // namespace tessivane
