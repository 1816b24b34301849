#pragma once

// The statuses and options of the game-services client's saved-game
// requests, with the names the log shows.

#include <string_view>

namespace tessivane {

// How the saved-game picker ended.
enum class SelectUIStatus {
    SavedGameSelected, // a slot (or "new") was chosen
    UserClosedUI,
    InternalError,
    AuthenticationError,
};

// How an open, read or commit request ended.
enum class SavedGameRequestStatus {
    Success,
    InternalError,       // the folder or the file could not be used
    AuthenticationError, // nobody is signed in
    BadInputError,       // the slot name or the stored file is not acceptable
};

// Where an open reads from. Our folder is always at hand, so both read it.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which version of a slot an open keeps when the slot has several (after a
// sync conflict between machines).
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

std::string_view ToString(SelectUIStatus status);
std::string_view ToString(SavedGameRequestStatus status);

} // namespace tessivane
