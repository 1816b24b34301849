#pragma once

// SavedGamePicker: the saved-game picker that the local game services show
// while a selection request is open -- what the in-game panel draws.

#include "platform/SavedGameMetadata.hpp"

#include <string>
#include <vector>

namespace tessivane {

struct SavedGamePicker {
    std::string title;
    std::vector<SavedGameMetadata> entries; // newest first, at most the asked number
    std::vector<std::string> unreadable;    // slots that cannot be read (damaged, too large)
    bool offersCreate = false;
    bool offersDelete = false;
    // Shown to a signed-out player: no slots can be listed; closing it
    // answers that sign-in is needed.
    bool signedOut = false;
};

} // namespace tessivane
