// The services' settings as authored, and the errors a wrong value gives.

#include "scene/ServicesData.hpp"

#include "scene/DataFileError.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tessivane {
namespace {

// Checks how the services' settings are read from services.json into ServicesData. One test
// converts the authored file and compares the result with known texts and limits. The other is run
// once per BadValue: it parses a fresh copy of the file, replaces one value, and expects
// ServicesData::From to throw a DataFileError that names the field, the file and the value. Both
// start from the same authored file, so a change of its layout can move the pointers and field
// names in the cases.
const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

// Parsed anew on each call, so the value one case replaces cannot reach the next.
nlohmann::json ValidDocument() {
    std::ifstream in(kDataDir / "services.json");
    return nlohmann::json::parse(in);
}

TEST(ServicesDataTest, AuthoredFileHasAllFifteenAchievementsAndTheNotificationTexts) {
    const ServicesData data = ServicesData::From(DataFile::Read(kDataDir / "services.json"));
    ASSERT_EQ(data.achievements.size(), 15U);
    std::set<std::string> ids;
    // Each entry pairs a name with a pointer to a member of AchievementIds, so one loop reads the
    // fields and a failure can say which one is empty.
    for (const auto& [name, member] : AchievementIds::Named()) {
        EXPECT_FALSE((data.achievementIds.*member).empty()) << name;
        ids.insert(data.achievementIds.*member);
    }
    // The set drops duplicates: two achievements sharing an id would leave 14 here.
    EXPECT_EQ(ids.size(), 15U);
    EXPECT_LT(data.thresholds.millionaire, data.thresholds.decillionaire);
    EXPECT_EQ(data.channel.id, "default_channel");
    EXPECT_EQ(data.channel.name, "Default Channel");
    EXPECT_EQ(data.channel.description, "For Generic notifications");
    EXPECT_EQ(data.channel.importance, Importance::Default);
    EXPECT_EQ(data.notification.title, "Hey, come back!");
    EXPECT_EQ(data.notification.text, "Your company needs you!");
    EXPECT_EQ(data.notificationFireAfter, TimeSpan::FromHours(48));
    EXPECT_FALSE(data.rewardedUnitId.empty());
    EXPECT_NE(data.rewardedUnitId, data.interstitialUnitId);
}

// The same place is written twice: `pointer` with slashes to reach the value in the JSON, `field`
// with dots as the error reports it.
struct BadValue {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* field;
};

class ServicesDataBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(ServicesDataBadValueTest, NamesTheFieldAndTheValue) {
    nlohmann::json document = ValidDocument();
    // Indexing by a JSON pointer creates a missing member instead of failing, so a mistyped
    // pointer would add a value beside the authored one and leave that one valid.
    document[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        (void)ServicesData::From(DataFile("services.json", document));
        // Reached when From returns normally. An exception of another type passes the catch below
        // and fails the test too.
        FAIL() << "accepted " << GetParam().value.dump();
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.ParamName(), GetParam().field);
        const std::string message = error.what();
        EXPECT_NE(message.find("services.json"), std::string::npos) << message;
        // The value is looked for in its JSON form, so a text is expected with its quotes: "no"
        // and not no.
        EXPECT_NE(message.find(GetParam().value.dump()), std::string::npos) << message;
    }
}

// Some cases depend on the rest of the file. DuplicateId is wrong because ach_millionaire already
// belongs to another achievement, and LadderOutOfOrder because 5 lies below the threshold before
// it. The fire times probe both ends: 0 hours, then 876601, 79056000 and 2147483647, the largest
// signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesDataBadValueTest,
    ::testing::Values(
        BadValue{"NegativeSignInDelay", "/gameServices/signInDelaySeconds", -1,
                 "gameServices.signInDelaySeconds"},
        BadValue{"FailsAsText", "/gameServices/signInFails", "no", "gameServices.signInFails"},
        BadValue{"ZeroSlotLimit", "/gameServices/maxSavedGameBytes", 0,
                 "gameServices.maxSavedGameBytes"},
        BadValue{"EmptyAchievementId", "/achievements/ids/achievement_lucky_roll/id", "",
                 "achievements.ids.achievement_lucky_roll.id"},
        BadValue{"DuplicateId", "/achievements/ids/achievement_rising_star/id", "ach_millionaire",
                 "achievements.ids.achievement_rising_star.id"},
        BadValue{"MoneyNotDigits", "/achievements/thresholds/billionaire", "1e9",
                 "achievements.thresholds.billionaire"},
        BadValue{"LadderOutOfOrder", "/achievements/thresholds/trillionaire", "5",
                 "achievements.thresholds.trillionaire"},
        BadValue{"ZeroResetCount", "/achievements/thresholds/firstReset", 0,
                 "achievements.thresholds.firstReset"},
        BadValue{"EmptyAdUnit", "/ads/rewardedUnitId", "", "ads.rewardedUnitId"},
        BadValue{"EndlessAd", "/ads/rewardedSeconds", 1000, "ads.rewardedSeconds"},
        BadValue{"UnknownImportance", "/notification/channel/importance", 1,
                 "notification.channel.importance"},
        BadValue{"NoFireTime", "/notification/fireAfterHours", 0, "notification.fireAfterHours"},
        BadValue{"FireTimeBeyondTheCalendar", "/notification/fireAfterHours", 79056000,
                 "notification.fireAfterHours"},
        BadValue{"FireTimeBeyondATimeSpan", "/notification/fireAfterHours", 2147483647,
                 "notification.fireAfterHours"},
        BadValue{"FireTimeOneHourTooFar", "/notification/fireAfterHours", 876601,
                 "notification.fireAfterHours"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace tessivane
