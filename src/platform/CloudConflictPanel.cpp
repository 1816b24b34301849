/*
 * Shows or hides the conflict window from the state of the services. Update reads the conflict
 * anew on each call, so the window closes by itself once a choice has cleared it, and a later save
 * of this device changes the text. The two buttons only pass the choice on.
 */
#include "platform/CloudConflictPanel.hpp"

#include "base/TimeSpan.hpp"
#include "engine/Wired.hpp"

namespace tessivane {

namespace {

std::string PlayedTime(std::int64_t ticks) {
    // Whole minutes only: the seconds are cut off by the division. 135 minutes give "2 h 15 min",
    // 59 give "0 h 59 min".
    const std::int64_t minutes = ticks / TimeSpan::TicksPerMinute;
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

} // namespace

std::string CloudConflictPanel::Describe(const SavedGameSummary& summary,
                                         std::int64_t playedTimeTicks, const std::string& savedAt,
                                         const std::string& device) const {
    // Without a formatter the digits are shown as they are stored.
    const std::string money = formatMoney ? formatMoney(summary.money) : summary.money;
    return (summary.company.empty() ? std::string("(no company)") : summary.company) + "\n" +
           "Office level " + std::to_string(summary.officeLevel) + "\n" + "Money " + money + "\n" +
           "Played " + PlayedTime(playedTimeTicks) + "\n" + savedAt + "\n" + "on " + device;
}

void CloudConflictPanel::Update() {
    const bool open = services != nullptr && services->conflict().has_value();
    wired::Show(panel, open);
    // Must come before the conflict is read: past this point services is set and the optional
    // holds a value.
    if (!open) {
        return;
    }
    const CloudConflict& conflict = *services->conflict();
    wired::Write(deviceText, Describe(conflict.device, conflict.devicePlayedTimeTicks,
                                      conflict.deviceDescription, conflict.deviceName));
    wired::Write(cloudText, Describe(conflict.cloud.summary, conflict.cloud.playedTimeTicks,
                                     conflict.cloud.description, conflict.cloud.device));
}

void CloudConflictPanel::OnApplicationPause(bool paused) {
    if (!paused && services != nullptr) {
        services->CheckForNewerVersions();
    }
}

void CloudConflictPanel::KeepDevice() {
    if (services != nullptr) {
        services->KeepDeviceVersion();
    }
}

void CloudConflictPanel::KeepCloud() {
    if (services != nullptr) {
        services->KeepCloudVersion();
    }
}

} // namespace tessivane
