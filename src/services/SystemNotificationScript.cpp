/*
 * Schedules the call-back notification through the service as the component starts, and does
 * nothing when no service is set.
 */
#include "services/SystemNotificationScript.hpp"

#include "base/DateTime.hpp"

namespace tessivane {

void SystemNotificationScript::Start() {
    if (service == nullptr) {
        return;
    }
    service->CancelAllDisplayedNotifications();
    service->RegisterNotificationChannel(channel);
    // The fire time goes into a copy, so the configured notification stays as it was set.
    LocalNotification scheduled = notification;
    scheduled.fireTime = DateTime::Now() + fireAfter;
    const std::int32_t id = service->SendNotification(scheduled, channel.id);
    if (service->CheckScheduledNotificationStatus(id) == NotificationStatus::Scheduled) {
        service->CancelAllNotifications();
        service->SendNotification(scheduled, channel.id);
    }
}

} // namespace tessivane
