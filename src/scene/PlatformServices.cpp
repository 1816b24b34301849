#include "scene/PlatformServices.hpp"

#include "base/DateTime.hpp"
#include "engine/Debug.hpp"

namespace tessivane {

namespace {

LocalGameServicesConfig GameServicesConfig(const ServicesData& settings,
                                           const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& cloudFolder,
                                           bool cloudFolderGiven) {
    LocalGameServicesConfig config;
    config.playerName = settings.playerName;
    config.signInDelaySeconds = settings.signInDelaySeconds;
    config.signInFails = settings.signInFails;
    config.savedGamesFolder = cloudFolder;
    config.savedGamesFolderGiven = cloudFolderGiven;
    config.maxSavedGameBytes = settings.maxSavedGameBytes;
    config.profileFile = dataFolder / "profile.json";
    config.achievementsFile = dataFolder / AchievementLedger::kFileName;
    config.achievements = settings.achievements;
    return config;
}

} // namespace

PlatformServices::PlatformServices(const ServicesData& settings,
                                   const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& cloudFolder, bool cloudFolderGiven)
    : gameServices(GameServicesConfig(settings, dataFolder, cloudFolder, cloudFolderGiven)),
      ads(settings.houseAds), notifications(dataFolder / LocalNotificationsService::kFileName),
      m_deliveredAtStart(notifications.DeliverDue(DateTime::Now())) {
    for (const auto& delivered : m_deliveredAtStart) {
        Debug::Log("Notification delivered: " + delivered.notification.title + " - " +
                   delivered.notification.text + " (due " +
                   delivered.notification.fireTime.ToString() + ")");
    }
}

} // namespace tessivane
