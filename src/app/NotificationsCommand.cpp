/*
 * Prints the channels and then the notifications that the service, built on its file in the data
 * folder, holds; it changes nothing and returns 0 even when the lists are empty.
 */
#include "app/NotificationsCommand.hpp"

#include "engine/Debug.hpp"
#include "platform/LocalNotificationsService.hpp"

#include <ostream>

namespace tessivane {

const char* NotificationsCommand::Usage() {
    return R"(usage: tessivane [--data-dir DIR] notifications
    list the notification channels of the data folder, the notifications
    scheduled with their fire time, and those delivered and still shown
)";
}

int NotificationsCommand::Run() {
    const LocalNotificationsService service(m_dataFolder / LocalNotificationsService::kFileName);
    for (const auto& [id, channel] : service.channels()) {
        // The importance is cast because a scoped enum has no stream output of its own, so its
        // number is shown.
        m_out << "channel " << id << ": " << channel.name << " (" << channel.description
              << "), importance " << static_cast<int>(channel.importance) << '\n';
    }
    // Channels can exist without notifications, so this case is met only after they were listed.
    if (service.entries().empty()) {
        m_out << "no notifications scheduled\n";
        return 0;
    }
    for (const LocalNotificationsService::Entry& entry : service.entries()) {
        m_out << "#" << entry.id << ' ' << (entry.displayed ? "delivered" : "scheduled") << " for "
              << entry.notification.fireTime.ToString() << " on " << entry.channelId << ": "
              << entry.notification.title << " / " << entry.notification.text << '\n';
    }
    return 0;
}

} // namespace tessivane
