#pragma once

// PlatformServices: the platform stand-ins a run of the game talks to --
// the local game services (profile, saved games in the cloud folder,
// achievements), the house-ad client and the local notifications service
// -- made from the services' settings and the app's folders, and owned for
// the life of the scene. Their files live in the data folder:
//   profile.json        the local player and the default leaderboard
//   achievements.json   the unlocked achievements
//   notifications.json  channels and scheduled notifications
// and the saved games in the cloud folder (DATA/cloud/, made when first
// needed, or the folder of --cloud-dir, which must exist) -- or, given a
// saved-games server (--cloud-url), on that server, the device's session
// in cloud-session.json and the saves not yet sent in cloud-outbox/.

#include "platform/CloudGameServices.hpp"
#include "platform/HouseAdsClient.hpp"
#include "platform/ICloudTransport.hpp"
#include "platform/LocalGameServices.hpp"
#include "platform/LocalNotificationsService.hpp"
#include "scene/ServicesData.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessivane {

class PlatformServices {
public:
    // `cloudFolderGiven`: the player named the cloud folder (--cloud-dir).
    PlatformServices(const ServicesData& settings, const std::filesystem::path& dataFolder,
                     const std::filesystem::path& cloudFolder, bool cloudFolderGiven = false);

    // The cloud back end on a saved-games server at `url`, through
    // `transport`, instead of the folder.
    void UseServer(const std::string& url, std::unique_ptr<ICloudTransport> transport);

    LocalGameServices gameServices;
    std::unique_ptr<CloudGameServices> cloudServices; // with a server only
    HouseAdsClient ads;
    LocalNotificationsService notifications;

    // The back end the game talks to and whose screens it shows.
    IGameServicesClient& client();
    IGameServicesScreens& screens();

    // The notifications that fell due while the game was closed, delivered
    // (and logged) when the services were made: what the banner shows.
    const std::vector<LocalNotificationsService::Entry>& deliveredAtStart() const {
        return m_deliveredAtStart;
    }

private:
    std::vector<LocalNotificationsService::Entry> m_deliveredAtStart;
    std::filesystem::path m_dataFolder;
    std::vector<AchievementDefinition> m_achievements;
};

} // namespace tessivane
