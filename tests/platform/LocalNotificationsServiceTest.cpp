// The notifications service on this machine: what it stores lasts past
// the process, its statuses, and a notification due while the game was
// closed is delivered at the next start.

#include "platform/LocalNotificationsService.hpp"

#include "platform/TempFolder.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace tessivane {
namespace {

using test::TempFolder;

// Its id is the one the tests pass when they send.
NotificationChannel Channel() {
    NotificationChannel channel;
    channel.id = "default_channel";
    channel.name = "Default Channel";
    channel.description = "For Generic notifications";
    return channel;
}

// The tests differ only in the time a notification is due, so the texts and icons are fixed here.
LocalNotification At(DateTime when) {
    return LocalNotification{"Hey, come back!", "Your company needs you!", "default", "default",
                             when};
}

TEST(LocalNotificationsServiceTest, StoredChannelsAndNotificationsOutlastTheProcess) {
    test::SceneHarness h;
    TempFolder temp;
    const auto file = temp / "notifications.json";
    std::int32_t id = 0;
    {
        LocalNotificationsService service(file);
        // An id of 0 means the notification was refused. It is not stored either: after the
        // restart below there is one entry, the one sent once the channel exists.
        EXPECT_EQ(service.SendNotification(At(h.Now()), "default_channel"), 0) << "no channel yet";
        service.RegisterNotificationChannel(Channel());
        id = service.SendNotification(At(h.Now() + TimeSpan::FromHours(48)), "default_channel");
        EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
        // The next id has not been given out yet, so its status is Unknown.
        EXPECT_EQ(service.CheckScheduledNotificationStatus(id + 1), NotificationStatus::Unknown);
    }
    // The first service is gone by now, so everything checked from here on was read from the file.
    LocalNotificationsService service(file);
    ASSERT_EQ(service.channels().count("default_channel"), 1U);
    EXPECT_EQ(service.channels().at("default_channel").description, "For Generic notifications");
    ASSERT_EQ(service.entries().size(), 1U);
    EXPECT_EQ(service.entries()[0].notification.fireTime, h.Now() + TimeSpan::FromHours(48));
    EXPECT_EQ(service.CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    // New ids continue above the stored one, so an id the game kept from an earlier run cannot
    // come to mean another notification.
    EXPECT_GT(service.SendNotification(At(h.Now()), "default_channel"), id) << "ids go on";
}

TEST(LocalNotificationsServiceTest, DueNotificationIsDeliveredOnceAndThenCancellable) {
    test::SceneHarness h;
    TempFolder temp;
    const auto file = temp / "notifications.json";
    LocalNotificationsService service(file);
    service.RegisterNotificationChannel(Channel());
    const auto soon =
        service.SendNotification(At(h.Now() + TimeSpan::FromHours(1)), "default_channel");
    const auto later =
        service.SendNotification(At(h.Now() + TimeSpan::FromHours(48)), "default_channel");
    // Neither notification is due yet, so this call must leave both scheduled.
    EXPECT_TRUE(service.DeliverDue(h.Now()).empty());

    // A temporary service stands in for the next start of the game. It reads the file while the
    // first service still exists, so each send must already have been written. At two hours the
    // one due after 1 hour is delivered and the one due after 48 is not.
    const auto delivered =
        LocalNotificationsService(file).DeliverDue(h.Now() + TimeSpan::FromHours(2));
    ASSERT_EQ(delivered.size(), 1U);
    EXPECT_EQ(delivered[0].id, soon);
    LocalNotificationsService next(file);
    // The delivery was made by another service object, so the Delivered status must have been
    // saved too. Without that, each start would deliver the notification again.
    EXPECT_EQ(next.CheckScheduledNotificationStatus(soon), NotificationStatus::Delivered);
    EXPECT_TRUE(next.DeliverDue(h.Now() + TimeSpan::FromHours(3)).empty()) << "delivered once";
    // Removes the delivered notification and leaves the scheduled one. CancelAllNotifications
    // below removes the rest.
    next.CancelAllDisplayedNotifications();
    EXPECT_EQ(next.CheckScheduledNotificationStatus(soon), NotificationStatus::Unknown);
    EXPECT_EQ(next.CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
    next.CancelAllNotifications();
    // Opens the file afresh to show that the cancelling was saved and not just done in memory.
    EXPECT_TRUE(LocalNotificationsService(file).entries().empty());
}

TEST(LocalNotificationsServiceTest, UnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    test::SceneHarness h;
    TempFolder temp;
    const auto file = temp / "notifications.json";
    // Valid JSON of the wrong shape: a number stands where the channels belong, so a parse that
    // merely succeeds is not enough.
    TempFolder::WriteFile(file, "{\"channels\": 7}");
    LocalNotificationsService service(file);
    EXPECT_TRUE(service.entries().empty());
    // The old content is kept under a second name, so starting empty does not destroy it.
    EXPECT_TRUE(std::filesystem::exists(temp / "notifications.json.unreadable"));
    EXPECT_TRUE(h.Logged(LogLevel::Warning, "could not be read"));
}

} // namespace
} // namespace tessivane
