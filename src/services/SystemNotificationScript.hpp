#pragma once

// SystemNotificationScript: at every start, schedules the device's local
// notification that calls the player back ("Hey, come back!") a fixed time
// later, replacing the one of the previous start:
//   1. cancel the displayed notifications of the app;
//   2. register the channel;
//   3. send the notification, fire time = now + fireAfter;
//   4. when the service reports it scheduled, cancel all notifications of
//      the app (this one and those of earlier starts) and send it again.
// So after a start exactly one notification is pending whenever the
// service can report scheduling; otherwise the earlier ones stay.

#include "base/TimeSpan.hpp"
#include "engine/Component.hpp"
#include "platform/INotificationsService.hpp"
#include "platform/LocalNotification.hpp"
#include "platform/NotificationChannel.hpp"

namespace tessivane {

class SystemNotificationScript : public Component {
public:
    // --- set by the scene builder (settings from data/services.json) ---
    INotificationsService* service = nullptr; // not owned
    NotificationChannel channel;
    LocalNotification notification; // its fire time is set at start
    TimeSpan fireAfter = TimeSpan::FromHours(48);

    void Start() override;
};

} // namespace tessivane
