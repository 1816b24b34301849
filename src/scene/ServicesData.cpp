/*
 * Turns the services settings file into one ServicesData, checking values as they are read. From
 * reads the game service fields itself, then passes the same object through ReadAchievements,
 * ReadAds and ReadNotification, each filling its own section. The small helpers at the top read a
 * field, test it and report a bad one through Fail with the field, its value and what was
 * expected. They count on Fail not returning, since the code after it goes on to use the value.
 */
#include "scene/ServicesData.hpp"

#include "numbers/BigInt.hpp"
#include "platform/LocalNotificationsService.hpp"

#include <algorithm>
#include <set>

namespace tessivane {

namespace {

double Seconds(const DataFile& file, const std::string& field, double most) {
    const float value = file.Float(field);
    if (value < 0.0F || value > most) {
        // The cast drops any fraction of the limit from the message, so limits should be whole
        // numbers, as 10, 60 and 120 are.
        file.Fail(field, file.At(field),
                  "seconds from 0 to " + std::to_string(static_cast<int>(most)));
    }
    return value;
}

std::string NonEmpty(const DataFile& file, const std::string& field) {
    std::string text = file.String(field);
    if (text.empty()) {
        file.Fail(field, file.At(field), "a text that is not empty");
    }
    return text;
}

std::int32_t AtLeastOne(const DataFile& file, const std::string& field) {
    const std::int32_t value = file.Int(field);
    if (value < 1) {
        file.Fail(field, file.At(field), "a whole number of at least 1");
    }
    return value;
}

// Amounts are written as text because they may be far larger than a built-in integer holds; up to
// 200 digits are accepted.
BigInt Money(const DataFile& file, const std::string& field) {
    const std::string text = file.String(field);
    const bool digits =
        !text.empty() && text.size() <= 200 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The digit test comes first and short-circuits, so BigInt is never built here from an empty
    // text, a sign or a letter. The text "0" passes that test and is refused by the second one.
    if (!digits || BigInt(text) <= BigInt(0)) {
        file.Fail(field, file.At(field), "a positive whole number written in decimal digits");
    }
    return BigInt(text);
}

void ReadAchievements(const DataFile& file, ServicesData& data) {
    std::set<std::string> seen;
    // Named pairs each settings name with a pointer to the matching AchievementIds field, so an
    // achievement added there is also read here, and its entry becomes required in the file.
    for (const auto& [name, member] : AchievementIds::Named()) {
        const std::string field = std::string("achievements.ids.") + name;
        AchievementDefinition definition{NonEmpty(file, field + ".id"),
                                         NonEmpty(file, field + ".title")};
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate is found.
        if (!seen.insert(definition.id).second) {
            file.Fail(field + ".id", file.At(field + ".id"), "an id no other achievement has");
        }
        // Must come before the push_back, which moves the definition and its id away.
        data.achievementIds.*member = definition.id;
        data.achievements.push_back(std::move(definition));
    }
    const std::string t = "achievements.thresholds.";
    AchievementThresholds& th = data.thresholds;
    th.millionaire = Money(file, t + "millionaire");
    th.billionaire = Money(file, t + "billionaire");
    th.trillionaire = Money(file, t + "trillionaire");
    th.quinquillionaire = Money(file, t + "quinquillionaire");
    th.decillionaire = Money(file, t + "decillionaire");
    const std::vector<std::pair<const char*, const BigInt*>> ladder{
        {"billionaire", &th.billionaire},
        {"trillionaire", &th.trillionaire},
        {"quinquillionaire", &th.quinquillionaire},
        {"decillionaire", &th.decillionaire}};
    // Each step is compared with the one accepted before it, starting from millionaire. Equal
    // values fail too: with millionaire at 1000000, a billionaire of 1000000 is refused and
    // 1000001 passes.
    const BigInt* below = &th.millionaire;
    for (const auto& [name, value] : ladder) {
        if (*value <= *below) {
            file.Fail(t + name, file.At(t + name), "a threshold above the one before it");
        }
        below = value;
    }
    th.firstReset = AtLeastOne(file, t + "firstReset");
    th.secondReset = AtLeastOne(file, t + "secondReset");
    th.thirdReset = AtLeastOne(file, t + "thirdReset");
    th.firstBonus = AtLeastOne(file, t + "firstBonus");
    th.secondBonus = AtLeastOne(file, t + "secondBonus");
}

void ReadAds(const DataFile& file, ServicesData& data) {
    data.rewardedUnitId = NonEmpty(file, "ads.rewardedUnitId");
    data.interstitialUnitId = NonEmpty(file, "ads.interstitialUnitId");
    HouseAdsConfig& ads = data.houseAds;
    ads.loadDelaySeconds = Seconds(file, "ads.loadDelaySeconds", 60.0);
    ads.loadFails = file.Bool("ads.loadFails");
    ads.rewardedSeconds = Seconds(file, "ads.rewardedSeconds", 120.0);
    ads.interstitialSeconds = Seconds(file, "ads.interstitialSeconds", 120.0);
    ads.title = NonEmpty(file, "ads.title");
    ads.text = NonEmpty(file, "ads.text");
    // Seconds widened a float to double, so casting back gives the same value.
    data.adFadeInSeconds = static_cast<float>(Seconds(file, "ads.fadeInSeconds", 10.0));
}

// Checked here, at start, so that a delay the notifications service cannot
// schedule is an error naming the field rather than a failure at scheduling.
std::int32_t FireDelayHours(const DataFile& file) {
    const std::string field = "notification.fireAfterHours";
    const std::int32_t hours = file.Int(field);
    // The limit comes from the service itself, so the check and the error text follow if it
    // changes.
    constexpr std::int32_t kLongest = LocalNotificationsService::kLongestDelayHours;
    if (hours < 1 || hours > kLongest) {
        file.Fail(field, file.At(field),
                  "a whole number of hours from 1 to " + std::to_string(kLongest) +
                      " (what the notifications service schedules ahead)");
    }
    return hours;
}

void ReadNotification(const DataFile& file, ServicesData& data) {
    NotificationChannel& channel = data.channel;
    channel.id = NonEmpty(file, "notification.channel.id");
    channel.name = NonEmpty(file, "notification.channel.name");
    // The description and the two icons may be empty, so they skip NonEmpty.
    channel.description = file.String("notification.channel.description");
    const std::int32_t importance = file.Int("notification.channel.importance");
    // The value 1 is refused along with negatives and anything above 4, before the cast below
    // turns the number into an Importance.
    if (importance != 0 && (importance < 2 || importance > 4)) {
        file.Fail("notification.channel.importance", file.At("notification.channel.importance"),
                  "0 (none), 2 (low), 3 (default) or 4 (high)");
    }
    channel.importance = static_cast<Importance>(importance);
    channel.lockScreenVisibility = file.Int("notification.channel.lockScreenVisibility");
    data.notification.title = NonEmpty(file, "notification.title");
    data.notification.text = NonEmpty(file, "notification.text");
    data.notification.smallIcon = file.String("notification.smallIcon");
    data.notification.largeIcon = file.String("notification.largeIcon");
    data.notificationFireAfter = TimeSpan::FromHours(FireDelayHours(file));
}

} // namespace

ServicesData ServicesData::From(const DataFile& file) {
    ServicesData data;
    data.playerName = NonEmpty(file, "gameServices.playerName");
    data.signInDelaySeconds = Seconds(file, "gameServices.signInDelaySeconds", 60.0);
    data.signInFails = file.Bool("gameServices.signInFails");
    const std::int32_t maxBytes = AtLeastOne(file, "gameServices.maxSavedGameBytes");
    // 64 << 20 is 67108864 bytes, and exactly that many is still accepted. With the lower bound of
    // 1 already checked, the cast to size_t cannot change the value.
    if (maxBytes > (64 << 20)) {
        file.Fail("gameServices.maxSavedGameBytes", file.At("gameServices.maxSavedGameBytes"),
                  "at most 64 MiB");
    }
    data.maxSavedGameBytes = static_cast<std::size_t>(maxBytes);
    data.defaultLeaderboard = NonEmpty(file, "gameServices.defaultLeaderboard");
    ReadAchievements(file, data);
    ReadAds(file, data);
    ReadNotification(file, data);
    return data;
}

} // namespace tessivane
