#pragma once

// AppFolder: makes a data folder the app's own for a run of the game: the
// folder exists, the engine keeps its files there, the log goes to it and
// the settings store is its file.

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
