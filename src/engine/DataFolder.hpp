#pragma once

// DataFolder: where the game keeps its files by default:
// $XDG_DATA_HOME/tessivane, else ~/.local/share/tessivane. The app may
// choose another folder (--data-dir) and hands it to Application.

#include <filesystem>

namespace tessivane {

class DataFolder {
public:
    // The default folder from the environment; empty when neither
    // XDG_DATA_HOME nor HOME is set to an absolute path.
    static std::filesystem::path Default();
    // Creates the folder (and its parents) if needed; false when it cannot.
    static bool Ensure(const std::filesystem::path& folder);
};

} // namespace tessivane
