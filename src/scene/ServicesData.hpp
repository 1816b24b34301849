#pragma once

// ServicesData: the settings of the platform services from
// data/services.json -- the local game services (profile, sign-in delay
// and failure, slot size limit, default leaderboard), the fifteen
// achievements (ids, titles, thresholds), the house ads (unit ids, load
// delay and failure, countdowns, texts) and the system notification
// (channel, texts, when it fires). Every value is checked at start; a bad
// one stops the start with an error naming the field and the value.

#include "base/TimeSpan.hpp"
#include "platform/AchievementLedger.hpp"
#include "platform/HouseAdsConfig.hpp"
#include "platform/LocalNotification.hpp"
#include "platform/NotificationChannel.hpp"
#include "scene/DataFile.hpp"
#include "services/AchievementIds.hpp"
#include "services/AchievementThresholds.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace tessivane {

struct ServicesData {
    // game services
    std::string playerName;
    double signInDelaySeconds = 0.0;
    bool signInFails = false;
    std::size_t maxSavedGameBytes = 0;
    std::string defaultLeaderboard;
    // achievements
    AchievementIds achievementIds;
    std::vector<AchievementDefinition> achievements; // in the screen's order
    AchievementThresholds thresholds;
    // ads
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    HouseAdsConfig houseAds;
    float adFadeInSeconds = 0.0f;
    // the system notification
    NotificationChannel channel;
    LocalNotification notification;
    TimeSpan notificationFireAfter;

    static ServicesData From(const DataFile& file);
};

} // namespace tessivane
