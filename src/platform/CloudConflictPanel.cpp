#include "platform/CloudConflictPanel.hpp"

#include "base/TimeSpan.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"

namespace tessivane {

namespace {

void Show(GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

std::string PlayedTime(std::int64_t ticks) {
    const std::int64_t minutes = ticks / TimeSpan::TicksPerMinute;
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

} // namespace

std::string CloudConflictPanel::Describe(const SavedGameSummary& summary,
                                         std::int64_t playedTimeTicks, const std::string& savedAt,
                                         const std::string& device) const {
    const std::string money = formatMoney ? formatMoney(summary.money) : summary.money;
    return (summary.company.empty() ? std::string("(no company)") : summary.company) + "\n" +
           "Office level " + std::to_string(summary.officeLevel) + "\n" + "Money " + money + "\n" +
           "Played " + PlayedTime(playedTimeTicks) + "\n" + savedAt + "\n" + "on " + device;
}

void CloudConflictPanel::Update() {
    const bool open = services != nullptr && services->conflict().has_value();
    Show(panel, open);
    if (!open) {
        return;
    }
    const CloudConflict& conflict = *services->conflict();
    if (deviceText != nullptr) {
        deviceText->text = Describe(conflict.device, conflict.devicePlayedTimeTicks,
                                    conflict.deviceDescription, conflict.deviceName);
    }
    if (cloudText != nullptr) {
        cloudText->text = Describe(conflict.cloud.summary, conflict.cloud.playedTimeTicks,
                                   conflict.cloud.description, conflict.cloud.device);
    }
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
