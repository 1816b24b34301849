#pragma once

// INotificationsService: what the game asks of the device's local
// notifications service. LocalNotificationsService is the implementation
// on this machine.

#include "platform/LocalNotification.hpp"
#include "platform/NotificationChannel.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class INotificationsService {
public:
    INotificationsService() = default;
    INotificationsService(const INotificationsService&) = delete;
    INotificationsService& operator=(const INotificationsService&) = delete;
    INotificationsService(INotificationsService&&) = delete;
    INotificationsService& operator=(INotificationsService&&) = delete;
    virtual ~INotificationsService() = default;

    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // The id of the new notification.
    virtual std::int32_t SendNotification(const LocalNotification& notification,
                                          const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) const = 0;
    // Scheduled and displayed alike.
    virtual void CancelAllNotifications() = 0;
};

} // namespace tessivane
