// The in-game badges of NotificationHandler and the system notification
// scheduled at every start by SystemNotificationScript.

#include "platform/LocalNotificationsService.hpp"
#include "platform/TempFolder.hpp"
#include "services/NotificationHandler.hpp"
#include "services/SystemNotificationScript.hpp"
#include "support/SceneHarness.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace tessivane::test {
namespace {

// Two features are tested here on a scene harness. For the badges, a handler gets one game object
// per badge field, and the tests compare the complete row of active flags after a show or hide
// call, so a badge that wrongly lights up fails as surely as one that stays dark. For the system
// notification, the script is started repeatedly on a service backed by a file, with the clock
// moved between starts, and the pending entries are counted. In both, the component does its
// start-up work in the first frame, so fields must be set before RunFrame().
class BadgeTest : public ::testing::Test {
protected:
    BadgeTest() {
        handler = h.Create("Notifications")->AddComponent<NotificationHandler>();
        using Badge = GameObject* NotificationHandler::*;
        // The order of this list defines the badge numbers that the expectations use: colour is 0,
        // profile 1, new floor 6, board 17. Inserting or moving a field shifts the numbers in the
        // Only() calls.
        for (Badge field : std::initializer_list<Badge>{
                 &NotificationHandler::colorNotification, &NotificationHandler::profileNotification,
                 &NotificationHandler::customMenuNotification,
                 &NotificationHandler::floorNotification,
                 &NotificationHandler::profileNotificationTwo,
                 &NotificationHandler::customMenuNotificationTwo,
                 &NotificationHandler::newFloorNotification, &NotificationHandler::menuNotification,
                 &NotificationHandler::menuNotificationTwo,
                 &NotificationHandler::tempBonusNotification,
                 &NotificationHandler::diamondMenuNotification,
                 &NotificationHandler::diamondMenuNotificationTwo,
                 &NotificationHandler::buyGoldNotification,
                 &NotificationHandler::buyGoldNotificationTwo,
                 &NotificationHandler::franchiseNotification,
                 &NotificationHandler::franchiseNotificationTwo,
                 &NotificationHandler::resetNotification,
                 &NotificationHandler::boardNotification}) {
            // The size is read before the push, so names and indices agree: Badge0 is badges[0].
            GameObject* badge = h.Create("Badge" + std::to_string(badges.size()));
            handler->*field = badge;
            badges.push_back(badge);
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const GameObject* badge : badges) {
            // Reads the object's own flag, not whether its parents are active.
            shown.push_back(badge->activeSelf());
        }
        return shown;
    }
    // Builds a full row from the lit positions: Only({6}) is eighteen flags with just the seventh
    // true. The 18 must equal the number of fields wired in the constructor, because vectors of
    // different length never compare equal.
    static std::vector<bool> Only(std::initializer_list<int> indices) {
        std::vector<bool> shown(18, false);
        for (const int i : indices) {
            shown[static_cast<std::size_t>(i)] = true;
        }
        return shown;
    }

    SceneHarness h;
    NotificationHandler* handler = nullptr;
    std::vector<GameObject*> badges;
};

TEST_F(BadgeTest, StartHidesTheSixGroupsAndKeepsTheOthers) {
    // The first frame runs the handler's start, which is what hides the groups.
    h.RunFrame();
    // new floor (6), bonus (9), reset (16), board (17) keep the scene's state.
    EXPECT_EQ(Shown(), Only({6, 9, 16, 17}));
}

TEST_F(BadgeTest, EachOperationShowsAndHidesItsGroup) {
    using Op = std::function<void(NotificationHandler&)>;
    struct Case {
        const char* name;
        Op show;
        Op hide;
        // The whole row expected after show, not just the group's own badges.
        std::vector<bool> shown;
    };
    using N = NotificationHandler;
    const std::vector<Case> cases{
        {"colour", [](N& n) { n.ColorNotification(); }, [](N& n) { n.ColorNotificationOff(); },
         Only({0, 1, 2})},
        {"floor", [](N& n) { n.FloorNotification(); }, [](N& n) { n.FloorNotificationOff(); },
         Only({3, 4, 5})},
        {"new floor", [](N& n) { n.NewFloorNotification(); },
         [](N& n) { n.NewFloorNotificationOff(); }, Only({6})},
        {"franchise", [](N& n) { n.FranchiseNotification(); },
         [](N& n) { n.FranchiseNotificationOff(); }, Only({14, 15})},
        {"menu", [](N& n) { n.MenuNotification(); }, [](N& n) { n.MenuNotificationOff(); },
         Only({7, 8})},
        {"diamond menu", [](N& n) { n.DiamondMenuNotification(); },
         [](N& n) { n.DiamondMenuNotificationOff(); }, Only({10, 11})},
        {"coin shop", [](N& n) { n.BuyGoldShopNotification(); },
         [](N& n) { n.BuyGoldShopNotificationOff(); }, Only({12, 13})},
        {"board", [](N& n) { n.BoardNotification(); }, [](N& n) { n.BoardNotificationOff(); },
         Only({17})},
        {"bonus", [](N& n) { n.TemporaryBonusNotification(); },
         [](N& n) { n.TemporaryBonusNotificationOff(); }, Only({9})},
        {"reset", [](N& n) { n.ResetNotification(); }, [](N& n) { n.ResetNotificationOff(); },
         Only({16})},
        {"profile", [](N& n) { n.ProfileNotification(); }, [](N& n) { n.ProfileNotificationOff(); },
         Only({1})},
    };
    h.RunFrame();
    // Start leaves badges 6, 9, 16 and 17 lit. They are switched off by hand so that the cases
    // begin with a dark row; otherwise the first comparison would already fail.
    for (GameObject* badge : badges) {
        badge->SetActive(false);
    }
    for (const Case& c : cases) {
        c.show(*handler);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Hiding must bring the row back to dark, which is also the starting point the next case
        // relies on.
        c.hide(*handler);
        EXPECT_EQ(Shown(), Only({})) << c.name;
    }
    // Badge 1 belongs both to the single profile operation and to the colour group {0, 1, 2}, so
    // hiding the group also clears a badge that was shown on its own.
    handler->ProfileNotification();
    handler->ColorNotificationOff();
    EXPECT_FALSE(badges[1]->activeSelf()) << "the colour group hides the profile badge too";
}

class SystemNotificationTest : public ::testing::Test {
protected:
    // One start of the game on the stored notifications.
    void StartGame(INotificationsService& service) {
        // Begins a new session, after which a new script component goes through its own start; the
        // notifications carry over solely through the service passed in.
        h.Restart();
        auto* script = h.Create("SystemNotification")->AddComponent<SystemNotificationScript>();
        // The service, channel and notification have to be in place before the frame below, in
        // which the script schedules.
        script->service = &service;
        script->channel.id = "default_channel";
        script->channel.name = "Default Channel";
        script->notification = {
            "Hey, come back!", "Your company needs you!", "default", "default", {}};
        h.RunFrame();
    }

    SceneHarness h;
    TempFolder temp;
};

TEST_F(SystemNotificationTest, TwoStartsLeaveOneNotificationDueAfterTheSecond) {
    {
        // The inner scope destroys the first service before another is opened on the same file, so
        // the second start knows the earlier notification from the file and not from memory.
        LocalNotificationsService service(temp / "notifications.json");
        StartGame(service);
    }
    // 20 hours is less than the 48 hour delay, so the first notification is still pending at the
    // second start and has to be replaced. The survivor is due 20 + 48 = 68 hours after the first
    // start, not 48.
    h.AdvanceClock(TimeSpan::FromHours(20));
    LocalNotificationsService service(temp / "notifications.json");
    StartGame(service);
    // An assertion rather than an expectation, because entry 0 is read next.
    ASSERT_EQ(service.entries().size(), 1U);
    const auto& pending = service.entries()[0];
    EXPECT_EQ(pending.notification.title, "Hey, come back!");
    EXPECT_EQ(pending.notification.text, "Your company needs you!");
    EXPECT_EQ(pending.notification.fireTime, h.Now() + TimeSpan::FromHours(48));
    EXPECT_EQ(pending.channelId, "default_channel");
    EXPECT_EQ(service.channels().count("default_channel"), 1U);
}

// A service that cannot tell whether a notification is scheduled.
class SilentService : public LocalNotificationsService {
public:
    using LocalNotificationsService::LocalNotificationsService;
    // Just the status query is replaced; scheduling and storing remain those of the base class, so
    // the entries can still be counted.
    NotificationStatus CheckScheduledNotificationStatus(std::int32_t) const override {
        return NotificationStatus::Unavailable;
    }
};

TEST_F(SystemNotificationTest, WithoutAStatusEachStartAddsOneAndCancelsNothing) {
    SilentService service(temp / "notifications.json");
    StartGame(service);
    // The first notification is still pending after one hour. As the script cannot learn that, it
    // leaves it alone and adds its own, which makes two.
    h.AdvanceClock(TimeSpan::FromHours(1));
    StartGame(service);
    EXPECT_EQ(service.entries().size(), 2U);
}

} // namespace
} // namespace tessivane::test
