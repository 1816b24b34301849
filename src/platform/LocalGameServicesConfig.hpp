#pragma once

// LocalGameServicesConfig: how the local game services behave: the local
// player profile, how long sign-in takes and whether it fails, where the
// saved games live and how large one may be, and the game's achievements.

#include "platform/AchievementLedger.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tessivane {

struct LocalGameServicesConfig {
    std::string playerName = "Player";
    double signInDelaySeconds = 0.5; // frame time between the request and its answer
    bool signInFails = false;
    std::filesystem::path savedGamesFolder;  // DATA/cloud by default
    bool savedGamesFolderGiven = false;      // named by the player: never created
    std::size_t maxSavedGameBytes = 8 << 20; // larger slot files are refused unread
    std::filesystem::path profileFile;       // DATA/profile.json: the player and leaderboard
    std::filesystem::path achievementsFile;  // DATA/achievements.json
    std::vector<AchievementDefinition> achievements;
};

} // namespace tessivane
