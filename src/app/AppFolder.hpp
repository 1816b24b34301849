#pragma once

// AppFolder: makes a data folder the app's own for a run of the game: the
// folder exists, the engine keeps its files there, the log goes to it, the
// settings store is its file, and the temporary files of writes a crash
// interrupted are gone from its save shelf and cloud slots. The caller
// holds the folder (DataFolderLock), so no write of another run is cut.

#include <filesystem>
#include <iosfwd>

namespace tessivane {

class AppFolder {
public:
    AppFolder() = delete;

    // False, with a message on `err`, when the folder cannot be made.
    [[nodiscard]] static bool Open(const std::filesystem::path& folder, std::ostream& err);
};

} // namespace tessivane
