/*
 * Sets up the services a run talks to and picks which game-services back end answers. The
 * constructor makes the folder-based back end, the ads and the notifications, and delivers
 * whatever is already due. UseServer may then add a server back end, after which client() and
 * screens() both return that one. References taken from them before that call keep pointing at the
 * folder-based back end, so the choice belongs before anything is wired to them.
 */
#include "scene/PlatformServices.hpp"

#include "base/DateTime.hpp"
#include "engine/Debug.hpp"
#include "state/save/SaveRecordSummary.hpp"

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

// Members are initialised in the order the class declares them, so notifications must stay
// declared ahead of m_deliveredAtStart, whose initialiser calls DeliverDue on it.
PlatformServices::PlatformServices(const ServicesData& settings,
                                   const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& cloudFolder, bool cloudFolderGiven)
    : gameServices(GameServicesConfig(settings, dataFolder, cloudFolder, cloudFolderGiven)),
      ads(settings.houseAds), notifications(dataFolder / LocalNotificationsService::kFileName),
      m_deliveredAtStart(notifications.DeliverDue(DateTime::Now())), m_dataFolder(dataFolder),
      m_achievements(settings.achievements) {
    for (const auto& delivered : m_deliveredAtStart) {
        Debug::Log("Notification delivered: " + delivered.notification.title + " - " +
                   delivered.notification.text + " (due " +
                   delivered.notification.fireTime.ToString() + ")");
    }
}

void PlatformServices::UseServer(const std::string& url,
                                 std::unique_ptr<ICloudTransport> transport) {
    CloudGameServicesConfig config;
    config.url = url;
    config.transport = std::move(transport);
    config.sessionFile = m_dataFolder / CloudSession::kFileName;
    config.outboxFolder = m_dataFolder / "cloud-outbox";
    // The same path the folder-based back end was given, so both name one achievements file.
    config.achievementsFile = m_dataFolder / AchievementLedger::kFileName;
    config.achievements = m_achievements;
    // A record that can't be summarised gives an empty optional: a std::exception thrown while
    // reading it stops here and doesn't reach the caller.
    config.summarise = [](std::span<const std::uint8_t> record) -> std::optional<SavedGameSummary> {
        try {
            return SaveRecordSummary::Of(record);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    // A second call destroys the previous server back end, and references to it dangle.
    cloudServices = std::make_unique<CloudGameServices>(std::move(config));
}

IGameServicesClient& PlatformServices::client() {
    if (cloudServices) {
        return *cloudServices;
    }
    return gameServices;
}

// Must test the same condition as client(), or the screens shown would belong to a back end the
// game isn't using.
IGameServicesScreens& PlatformServices::screens() {
    if (cloudServices) {
        return *cloudServices;
    }
    return gameServices;
}

} // namespace tessivane
