#pragma once

// LocalNotification: a notification to deliver at a local date and time.

#include "base/DateTime.hpp"

#include <string>

namespace tessivane {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
};

// What the service knows of a notification it was given.
enum class NotificationStatus : std::int32_t {
    Unavailable = -1,
    Unknown = 0,
    Scheduled = 1,
    Delivered = 2,
};

} // namespace tessivane
