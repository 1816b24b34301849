/*
 * Keeps notification channels and notifications in memory and copies them to a JSON file after
 * each change. The constructor restores that state through Load, and the methods that change it
 * end in Save, which writes the whole document again. An entry starts as scheduled in
 * SendNotification, which needs its channel registered first. DeliverDue turns it into a displayed
 * one, and it stays in the list until one of the cancel methods removes it.
 */
#include "platform/LocalNotificationsService.hpp"

#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace tessivane {

namespace {

using nlohmann::json;

json ChannelJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", static_cast<std::int32_t>(channel.importance)},
            {"canBypassDnd", channel.canBypassDnd},
            {"canShowBadge", channel.canShowBadge},
            {"enableLights", channel.enableLights},
            {"enableVibration", channel.enableVibration},
            {"lockScreenVisibility", channel.lockScreenVisibility},
            {"vibrationPattern", channel.vibrationPattern}};
}

// Reads what ChannelJson wrote. Every key is required: at() throws on a missing one and get() on a
// wrong type, and Load catches both.
NotificationChannel ChannelFrom(const json& value) {
    NotificationChannel channel;
    channel.id = value.at("id").get<std::string>();
    channel.name = value.at("name").get<std::string>();
    channel.description = value.at("description").get<std::string>();
    channel.importance = static_cast<Importance>(value.at("importance").get<std::int32_t>());
    channel.canBypassDnd = value.at("canBypassDnd").get<bool>();
    channel.canShowBadge = value.at("canShowBadge").get<bool>();
    channel.enableLights = value.at("enableLights").get<bool>();
    channel.enableVibration = value.at("enableVibration").get<bool>();
    channel.lockScreenVisibility = value.at("lockScreenVisibility").get<std::int32_t>();
    channel.vibrationPattern = value.at("vibrationPattern").get<std::vector<std::int64_t>>();
    return channel;
}

// The fire time is stored twice. EntryFrom reads back only fireTicks; the fireTime text is there
// for people who open the file.
json EntryJson(const LocalNotificationsService::Entry& entry) {
    return {{"id", entry.id},
            {"channel", entry.channelId},
            {"title", entry.notification.title},
            {"text", entry.notification.text},
            {"smallIcon", entry.notification.smallIcon},
            {"largeIcon", entry.notification.largeIcon},
            {"fireTicks", entry.notification.fireTime.Ticks()},
            {"fireTime", entry.notification.fireTime.ToString()},
            {"displayed", entry.displayed}};
}

LocalNotificationsService::Entry EntryFrom(const json& value) {
    LocalNotificationsService::Entry entry;
    entry.id = value.at("id").get<std::int32_t>();
    entry.channelId = value.at("channel").get<std::string>();
    entry.notification.title = value.at("title").get<std::string>();
    entry.notification.text = value.at("text").get<std::string>();
    entry.notification.smallIcon = value.at("smallIcon").get<std::string>();
    entry.notification.largeIcon = value.at("largeIcon").get<std::string>();
    const auto ticks = value.at("fireTicks").get<std::int64_t>();
    // Checked before the DateTime is built, so a damaged number counts as an unreadable file, just
    // like a missing key.
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("fire time out of range");
    }
    entry.notification.fireTime = DateTime(ticks);
    entry.displayed = value.at("displayed").get<bool>();
    return entry;
}

} // namespace

LocalNotificationsService::LocalNotificationsService(std::filesystem::path file)
    : m_file(std::move(file)) {
    Load();
}

// Runs once, from the constructor. With an empty path or no file the service simply starts with no
// channels, no entries and next id 1.
void LocalNotificationsService::Load() {
    std::error_code code;
    if (m_file.empty() || !std::filesystem::exists(m_file, code)) {
        return;
    }
    std::ifstream in(m_file);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json document = json::parse(text.str());
        for (const json& channel : document.at("channels")) {
            NotificationChannel read = ChannelFrom(channel);
            m_channels.insert_or_assign(read.id, std::move(read));
        }
        for (const json& entry : document.at("notifications")) {
            m_entries.push_back(EntryFrom(entry));
        }
        // Ids start at 1 because SendNotification returns 0 for a refusal. The loop below also
        // lifts the counter above every stored id: with nextId 3 in the file and an entry numbered
        // 7, the next id is 8.
        m_nextId = std::max(1, document.at("nextId").get<std::int32_t>());
        for (const Entry& entry : m_entries) {
            m_nextId = std::max(m_nextId, entry.id + 1);
        }
    } catch (const std::exception& error) {
        // One bad record rejects the whole file, so whatever was read before the error is dropped
        // too. The id counter is still 1 here, since it is set only after the last step that can
        // throw.
        m_channels.clear();
        m_entries.clear();
        const std::filesystem::path aside = m_file.string() + ".unreadable";
        // The file is moved because the next Save writes to the same path and would replace its
        // contents.
        std::filesystem::rename(m_file, aside, code);
        Debug::LogWarning("The notifications file " + m_file.string() + " could not be read (" +
                          error.what() + "); it was kept as " + aside.string() + ".");
    }
}

// An empty path means memory only. A failed write is logged and not passed on, so callers carry on
// with the state they hold.
void LocalNotificationsService::Save() const {
    if (m_file.empty()) {
        return;
    }
    json channels = json::array();
    for (const auto& [id, channel] : m_channels) {
        channels.push_back(ChannelJson(channel));
    }
    json notifications = json::array();
    for (const Entry& entry : m_entries) {
        notifications.push_back(EntryJson(entry));
    }
    const json document = {{"format", "tessivane-notifications"},
                           {"nextId", m_nextId},
                           {"channels", channels},
                           {"notifications", notifications}};
    if (const auto error = AtomicFile::Write(m_file, document.dump(2) + "\n")) {
        Debug::LogWarning("The notifications could not be stored (" + *error + ").");
    }
}

// Scheduled entries that have not been delivered yet stay in the list.
void LocalNotificationsService::CancelAllDisplayedNotifications() {
    std::erase_if(m_entries, [](const Entry& entry) { return entry.displayed; });
    Save();
}

// Registering an id again replaces the channel's settings. Entries refer to their channel by id,
// so they are not touched.
void LocalNotificationsService::RegisterNotificationChannel(const NotificationChannel& channel) {
    m_channels.insert_or_assign(channel.id, channel);
    Save();
}

// Returns the new notification's id, or 0 with nothing stored when the channel is unknown. The
// fire time is not compared with the clock: one already past is delivered by the next DeliverDue.
std::int32_t LocalNotificationsService::SendNotification(const LocalNotification& notification,
                                                         const std::string& channelId) {
    if (!m_channels.contains(channelId)) {
        Debug::LogWarning("Notifications: no channel \"" + channelId +
                          "\"; nothing was scheduled.");
        return 0;
    }
    // The counter is saved along with the entries, so an id is not handed out again after its
    // entry has been cancelled.
    const std::int32_t id = m_nextId++;
    m_entries.push_back(Entry{id, channelId, notification, false});
    Save();
    return id;
}

// Cancelled entries are erased, so their ids answer Unknown, the same as ids that were never given
// out.
NotificationStatus
LocalNotificationsService::CheckScheduledNotificationStatus(std::int32_t id) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (found == m_entries.end()) {
        return NotificationStatus::Unknown;
    }
    return found->displayed ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// Removes scheduled and displayed entries alike. Channels and the id counter are kept.
void LocalNotificationsService::CancelAllNotifications() {
    m_entries.clear();
    Save();
}

// Returns copies in the order the notifications were sent, not by fire time. The comparison
// includes now itself: at 9:30, entries for 9:00 and 9:30 are delivered and one for 10:00 waits.
std::vector<LocalNotificationsService::Entry> LocalNotificationsService::DeliverDue(DateTime now) {
    std::vector<Entry> delivered;
    for (Entry& entry : m_entries) {
        if (!entry.displayed && entry.notification.fireTime <= now) {
            // Set before the copy is taken, so the returned entry also reads as displayed. The
            // flag keeps a later call from delivering it again.
            entry.displayed = true;
            delivered.push_back(entry);
        }
    }
    // A call that finds nothing due leaves the file alone, so calling often costs no disk writes.
    if (!delivered.empty()) {
        Save();
    }
    return delivered;
}

} // namespace tessivane
