#pragma once

// PlayerPrefs: the game's static door to the settings store. The app
// installs the backing store at start (a FileSettingsStore in the data
// folder; tests a MemorySettingsStore). Until one is installed, a
// memory store stands in, so nothing is lost but nothing is kept either.

#include "engine/ISettingsStore.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tessivane {

class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    [[nodiscard]] static bool Save();

    // Installs the backing store (nullptr: a fresh memory store).
    static void Install(std::shared_ptr<ISettingsStore> installed);
    static ISettingsStore& store();

    // Back to a fresh memory store (tests).
    static void Reset();
};

} // namespace tessivane
