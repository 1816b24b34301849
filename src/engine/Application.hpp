#pragma once

// Application: facts about the running app and the requests it makes of the
// platform: its version, the frame rate it asks for, its data folder, and
// opening a link (handed to a hook the front end installs; every request is
// also recorded, for tests and headless runs).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class Application {
public:
    static const std::string& version();
    static void SetVersion(std::string version);

    // Frames per second asked for; -1: the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The folder that holds the settings store, logs and cloud slots.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);

    using UrlHook = std::function<void(const std::string&)>;
    static void OpenURL(std::string_view url);
    static void SetOpenUrlHook(UrlHook hook);
    static const std::vector<std::string>& openedUrls();

    static void Reset();
};

} // namespace tessivane
