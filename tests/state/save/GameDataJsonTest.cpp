// The JSON form of the record: the exact form gives back the same record,
// the decimal form the same values, and bad JSON names the member.

#include "state/save/GameDataJson.hpp"

#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveJsonError.hpp"
#include "state/save/SaveTestStates.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessivane {
namespace {

using Json = nlohmann::ordered_json;

// Equal record bytes are a stricter test than equal values, since they also cover details of the
// stored form that a comparison of values would miss.
TEST(GameDataJson, ExactFormGivesBackTheSameRecordBytes) {
    const GameData late = test::LateState();
    const GameData back = GameDataJson::FromJson(test::Exact(late));
    EXPECT_EQ(GameDataRecordWriter().Write(back), GameDataRecordWriter().Write(late));
    // Equal totals would not be enough: both resets must still refer to one and the same BigInt
    // object after the round trip, not to two copies.
    EXPECT_TRUE(back.gameInfo.bestReset.totalCashEarned.SameObject(
        back.gameInfo.lastReset.totalCashEarned));
}

// The order can be checked only because Json is ordered_json, which keeps insertion order; the
// default nlohmann type sorts its keys.
TEST(GameDataJson, MembersInStoredOrderAndValuesAsPeopleReadThem) {
    const Json json = GameDataJson::ToJson(test::LateState());
    std::vector<std::string> top;
    for (const auto& item : json.items()) {
        top.push_back(item.key());
    }
    EXPECT_THAT(top, ::testing::ElementsAre("gameInfo", "whichFloor", "onScreenFloor", "floorInfo",
                                            "lastLogin"));
    EXPECT_EQ(json["gameInfo"].begin().key(), "resetMission");
    // Nested members count once here: bestReset, lastReset and missionList are one member each,
    // however much they hold.
    EXPECT_EQ(json["gameInfo"].size(), 74u);
    EXPECT_EQ(json["floorInfo"].size(), 59u);
    // Big integers are written as decimal text, and a null one as JSON null, so null stays
    // distinct from "0".
    EXPECT_EQ(json["gameInfo"]["thisResetCash"], "-2");
    EXPECT_EQ(json["gameInfo"]["lastResetCash"], nullptr);
    EXPECT_EQ(json["whichFloor"], nullptr);
    // Comparing the dumped text checks the digits themselves: 0.35f widened to a double would
    // print as 0.3499999940395355.
    EXPECT_EQ(json["floorInfo"]["TimeToAutoClick"].dump(), "0.35");
    EXPECT_EQ(json["gameInfo"]["missionList"].size(), 3u);
    EXPECT_EQ(json["gameInfo"]["missionList"][0]["missionTitle"], "Earn 1.5aa");
    EXPECT_EQ(json["gameInfo"]["isFloorOpen"], Json::parse("[true,true,false,false,false,false]"));
}

// This form is compared as JSON and not as record bytes, because it promises equal values only.
TEST(GameDataJson, DecimalFormKeepsEveryValue) {
    const GameData late = test::LateState();
    const GameData back = GameDataJson::FromJson(GameDataJson::ToJson(late));
    EXPECT_EQ(GameDataJson::ToJson(back), GameDataJson::ToJson(late));
    EXPECT_EQ(back.gameInfo.allTimeCash, late.gameInfo.allTimeCash);
}

// JSON has no number for infinity or NaN, and the library dumps both as null, so they must travel
// as text.
TEST(GameDataJson, NonFiniteFloatsSurviveAsTexts) {
    GameData data = test::FreshState();
    data.gameInfo.bonusTimeLeft = std::numeric_limits<float>::infinity();
    data.gameInfo.fillPercentageToSet = std::numeric_limits<float>::quiet_NaN();
    const Json json = GameDataJson::ToJson(data);
    EXPECT_EQ(json["gameInfo"]["bonusTimeLeft"], "Infinity");
    const GameData back = GameDataJson::FromJson(json);
    EXPECT_TRUE(std::isinf(back.gameInfo.bonusTimeLeft));
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(back.gameInfo.fillPercentageToSet));
}

// The message is matched as a substring, so a case may give just the start of the error, or only
// the member's path.
struct BadJson {
    const char* pointer; // JSON pointer of the member to change
    const char* value;   // its new value, as JSON; "REMOVE" drops the member
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing case in
// readable form.
void PrintTo(const BadJson& bad, std::ostream* out) {
    *out << bad.pointer << " = " << bad.value;
}

class GameDataJsonErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(GameDataJsonErrors, NameTheMember) {
    // The exact form is the starting point because some cases point at parts of the exact BigInt
    // object, such as words, used and text.
    Json json = test::Exact(test::LateState());
    const Json::json_pointer pointer(GetParam().pointer);
    // The std::string makes this a comparison of characters; == on two const char* would compare
    // addresses.
    if (std::string(GetParam().value) == "REMOVE") {
        // A member is erased through its parent: "/floorInfo/FloorLevel" splits into "/floorInfo"
        // and the key "FloorLevel".
        json[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Indexing by pointer creates an absent member, which is how "/floorInfo/Extra" adds an
        // unknown one.
        json[pointer] = Json::parse(GetParam().value);
    }
    EXPECT_THAT([&] { static_cast<void>(GameDataJson::FromJson(json)); },
                ::testing::ThrowsMessage<SaveJsonError>(::testing::HasSubstr(GetParam().message)));
}

// The numeric cases sit just outside a limit: 2147483648 is one more than a signed 32-bit integer
// holds, 4294967296 one more than an unsigned word holds, and 1e300 fits a double but not a float.
// Array positions appear as /1 in the pointer but as [1] in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataJsonErrors,
    ::testing::Values(
        BadJson{"/gameInfo/totalCash", "12.5",
                "gameInfo.totalCash: expected a decimal integer text, an exact BigInt object or "
                "null, found 12.5"},
        BadJson{"/gameInfo/totalCash", "\"12x\"", "gameInfo.totalCash: expected a decimal"},
        BadJson{"/gameInfo/ClickCounter", "2147483648",
                "gameInfo.ClickCounter: expected a 32-bit integer, found 2147483648"},
        BadJson{"/gameInfo/hasName", "1", "gameInfo.hasName: expected true or false, found 1"},
        BadJson{"/floorInfo/FloorLevel", "REMOVE", "floorInfo.FloorLevel: missing"},
        BadJson{"/floorInfo/Extra", "1", "floorInfo.Extra: not a member of FloorInformation"},
        BadJson{"/gameInfo/missionList/1/isDone", "\"yes\"",
                "gameInfo.missionList[1].isDone: expected true or false"},
        BadJson{"/gameInfo/isFloorOpen/2", "0", "gameInfo.isFloorOpen[2]: expected true or false"},
        BadJson{"/gameInfo/bonusTimeLeft", "1e300",
                "gameInfo.bonusTimeLeft: expected a number in the range of a 32-bit float"},
        BadJson{"/gameInfo/totalCash/words/0", "4294967296",
                "gameInfo.totalCash.words[0]: expected a 32-bit unsigned word"},
        BadJson{"/gameInfo/totalCash/used", "40", "gameInfo.totalCash.used"},
        BadJson{"/gameInfo/totalCash/value", "\"7\"",
                "gameInfo.totalCash.value: \"7\" does not match its words"},
        BadJson{"/gameInfo/lastReset/totalCashEarned/text", "\"other\"",
                "gameInfo.lastReset.totalCashEarned: ref 2 differs from its first occurrence"},
        BadJson{"/lastLogin", "5", "lastLogin: expected a text or null, found 5"}));

} // namespace
} // namespace tessivane
