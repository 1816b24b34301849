#pragma once

// AchievementLedger: the achievements of the local game services, kept in
// one file of the data folder (achievements.json): the platform's list of
// the game's achievements (id and title, from the game's data) and which of
// them the player has unlocked, with when. A file that cannot be read is
// set aside (".unreadable") rather than overwritten.

#include "base/DateTime.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

struct AchievementDefinition {
    std::string id;
    std::string title;
};

struct AchievementState {
    std::string id;
    std::string title;
    std::optional<DateTime> unlockedAt; // absent: still locked
};

class AchievementLedger {
public:
    static constexpr const char* kFileName = "achievements.json";

    AchievementLedger(std::filesystem::path file, std::vector<AchievementDefinition> catalogue);

    bool IsKnown(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const;
    // Marks the achievement unlocked (once; a repeat keeps the first time)
    // and writes the file. False when the id is unknown or the file cannot
    // be written (the unlock is then kept for this run only).
    bool Unlock(const std::string& id, DateTime when, std::string& error);
    // Every achievement of the catalogue, in its order.
    std::vector<AchievementState> States() const;

private:
    void Load();

    std::filesystem::path m_file;
    std::vector<AchievementDefinition> m_catalogue;
    std::map<std::string, DateTime> m_unlocked;
};

} // namespace tessivane
