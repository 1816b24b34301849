/*
 * Converts a slot's description between the server's JSON, the struct and the metadata the game's
 * requests use. Just the name and version are required when reading; other fields fall back to
 * empty text or zero. ToJson writes the same flat keys that FromJson reads, which lets the outbox
 * store a conflict and get it back after a restart.
 */
#include "platform/CloudSlotInfo.hpp"

#include "base/DateTime.hpp"
#include "base/TimeSpan.hpp"

#include <nlohmann/json.hpp>

namespace tessivane {

namespace {

// 1970-01-01, where the server's milliseconds count from, in ticks.
const std::int64_t kUnixEpochTicks = DateTime(1970, 1, 1).Ticks();

} // namespace

// Name and version identify what is described, so without them there is no usable result. A
// version written as "3" or 3.5 is turned down as well, since it must be a JSON integer.
std::optional<CloudSlotInfo> CloudSlotInfo::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("version") || !json["version"].is_number_integer()) {
        return std::nullopt;
    }
    CloudSlotInfo info;
    info.name = json["name"].get<std::string>();
    info.version = json["version"].get<std::int64_t>();
    const auto text = [&json](const char* key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
    };
    // A missing key and a value of another type both give 0, so one odd optional field does not
    // cost the whole slot.
    const auto number = [&json](const char* key) -> std::int64_t {
        const auto found = json.find(key);
        return found != json.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
    };
    info.description = text("description");
    info.playedTimeTicks = number("playedTimeTicks");
    info.savedAtMs = number("savedAtMs");
    info.device = text("device");
    info.coverBytes = number("coverBytes");
    info.summary.player = text("player");
    info.summary.company = text("company");
    info.summary.officeLevel = static_cast<std::int32_t>(number("officeLevel"));
    info.summary.money = text("money");
    return info;
}

// The summary's fields sit at the top level beside the slot's own, not in a nested object. A key
// renamed here must be renamed in FromJson too, or its value silently becomes empty or zero on
// reading.
nlohmann::json CloudSlotInfo::ToJson() const {
    return {{"name", name},
            {"version", version},
            {"description", description},
            {"playedTimeTicks", playedTimeTicks},
            {"savedAtMs", savedAtMs},
            {"device", device},
            {"coverBytes", coverBytes},
            {"player", summary.player},
            {"company", summary.company},
            {"officeLevel", summary.officeLevel},
            {"money", summary.money}};
}

SavedGameMetadata CloudSlotInfo::Metadata() const {
    SavedGameMetadata metadata;
    metadata.filename = name;
    metadata.description = description;
    metadata.totalTimePlayed = TimeSpan(playedTimeTicks);
    // Milliseconds are scaled to ticks before the epoch is added: savedAtMs 1000 lands one second
    // after 1970 began, and a missing time, read as 0, shows as 1970-01-01.
    metadata.lastModifiedTimestamp =
        DateTime(kUnixEpochTicks + savedAtMs * TimeSpan::TicksPerMillisecond);
    metadata.hasCoverImage = coverBytes > 0;
    return metadata;
}

} // namespace tessivane
