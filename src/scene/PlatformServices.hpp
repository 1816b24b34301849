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
// needed, or the folder of --cloud-dir, which must exist).

#include "platform/HouseAdsClient.hpp"
#include "platform/LocalGameServices.hpp"
#include "platform/LocalNotificationsService.hpp"
#include "scene/ServicesData.hpp"

#include <filesystem>
#include <vector>

namespace tessivane {

class PlatformServices {
public:
    // `cloudFolderGiven`: the player named the cloud folder (--cloud-dir).
    PlatformServices(const ServicesData& settings, const std::filesystem::path& dataFolder,
                     const std::filesystem::path& cloudFolder, bool cloudFolderGiven = false);

    LocalGameServices gameServices;
    HouseAdsClient ads;
    LocalNotificationsService notifications;

    // The notifications that fell due while the game was closed, delivered
    // (and logged) when the services were made: what the banner shows.
    const std::vector<LocalNotificationsService::Entry>& deliveredAtStart() const {
        return m_deliveredAtStart;
    }

private:
    std::vector<LocalNotificationsService::Entry> m_deliveredAtStart;
};

} // namespace tessivane
