/*
 * Derives the default data folder from the environment and creates folders on request, reporting
 * failure as an empty path or false.
 */
#include "engine/DataFolder.hpp"

#include <cstdlib>
#include <system_error>

namespace tessivane {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe): read at start only
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    // Relative values are ignored, as the base directory convention asks.
    return path.is_absolute() ? path : std::filesystem::path{};
}

} // namespace

// XDG_DATA_HOME=/data gives /data/tessivane; if it is unset, empty or relative, HOME=/home/u gives
// /home/u/.local/share/tessivane.
std::filesystem::path DataFolder::Default() {
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "tessivane";
    }
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "tessivane";
    }
    return {};
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so the error code
    // and the directory test decide instead.
    return !error && std::filesystem::is_directory(folder, error);
}

} // namespace tessivane
