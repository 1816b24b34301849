#pragma once

// CloudGameServicesConfig: how the cloud back end of the game services
// runs: its server, where this device keeps its session and its outbox,
// the game's achievements, and how a record is summarised for the
// conflict window (the game's reader, given by the scene).

#include "platform/AchievementLedger.hpp"
#include "platform/ICloudTransport.hpp"
#include "platform/SavedGameSummary.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessivane {

struct CloudGameServicesConfig {
    std::string url; // the server, as --cloud-url gave it
    std::unique_ptr<ICloudTransport> transport;
    std::filesystem::path sessionFile;      // DATA/cloud-session.json
    std::filesystem::path outboxFolder;     // DATA/cloud-outbox
    std::filesystem::path achievementsFile; // DATA/achievements.json
    std::vector<AchievementDefinition> achievements;
    // A record's summary, or nothing when it does not read.
    std::function<std::optional<SavedGameSummary>(std::span<const std::uint8_t>)> summarise;
    std::chrono::milliseconds retryEvery = std::chrono::seconds(2);
};

} // namespace tessivane
