#pragma once

// LocalNotificationsService: the notifications service on this machine.
// Channels and notifications live in one file of the data folder
// (notifications.json), so that they outlast the process: `tessivane
// notifications` lists them, and a notification that fell due while the
// game was closed is delivered at the next start (DeliverDue), when it
// moves from scheduled to displayed.
//
// A file that cannot be read is set aside (".unreadable") and the service
// starts empty; a file that cannot be written is reported on the log and
// the service goes on in memory.

#include "platform/INotificationsService.hpp"

#include <filesystem>
#include <map>
#include <vector>

namespace tessivane {

class LocalNotificationsService : public INotificationsService {
public:
    static constexpr const char* kFileName = "notifications.json";
    // The furthest ahead a notification is scheduled, in hours (a hundred
    // years): its fire time stays within the calendar the file keeps (to the
    // year 9999) for any start before the year 9899.
    static constexpr std::int32_t kLongestDelayHours = 876'600;

    struct Entry {
        std::int32_t id = 0;
        std::string channelId;
        LocalNotification notification;
        bool displayed = false; // delivered and still shown
    };

    explicit LocalNotificationsService(std::filesystem::path file);

    // --- INotificationsService ---
    void CancelAllDisplayedNotifications() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    std::int32_t SendNotification(const LocalNotification& notification,
                                  const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) const override;
    void CancelAllNotifications() override;

    // Delivers every scheduled notification due at `now`; returns them.
    std::vector<Entry> DeliverDue(DateTime now);

    const std::map<std::string, NotificationChannel>& channels() const { return m_channels; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    void Load();
    void Save() const;

    std::filesystem::path m_file;
    std::map<std::string, NotificationChannel> m_channels;
    std::vector<Entry> m_entries;
    std::int32_t m_nextId = 1;
};

} // namespace tessivane
