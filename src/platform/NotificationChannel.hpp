#pragma once

// NotificationChannel: a channel of the local notifications service, as
// the game registers it.

#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

enum class Importance : std::int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::int32_t lockScreenVisibility = 0;
    std::vector<std::int64_t> vibrationPattern;
};

} // namespace tessivane
