/*
 * Joins a saved game's fields into one tagged string for the log, leaving out only the cover flag.
 */
#include "platform/SavedGameMetadata.hpp"

namespace tessivane {

std::string SavedGameMetadata::ToString() const {
    return "[SavedGame] file: " + filename + ", open: " + (isOpen ? "true" : "false") +
           ", description: " + description + ", played: " + totalTimePlayed.ToString() +
           ", modified: " + lastModifiedTimestamp.ToString();
}

} // namespace tessivane
