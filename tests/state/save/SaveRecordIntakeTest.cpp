// A record that decodes on its way into the game: sizes over the limits are
// refused as unreadable, values out of range are repaired one field at a
// time and the rest is kept. The hostile records are made here, small.

#include "state/save/SaveRecordIntake.hpp"

#include "base/DateTime.hpp"
#include "base/ManualClockScope.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/SaveRecordLimitError.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordText.hpp"
#include "state/save/SaveTestStates.hpp"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace tessivane {
namespace {

using ::testing::HasSubstr;
using Change = std::function<void(GameData&)>;

// Builds a number from raw storage, so its size can be set to the word. The text is stored beside
// the digits as given and need not match them, which lets a row make either part too large while
// the other stays small.
BigInt OfWords(std::int32_t words, std::optional<std::string> text = std::string("0")) {
    // DigitsArray(n) allocates n + 1 words.
    DigitsArray digits(words - 1, 1);
    // OfWords(2) passes DigitsArray(1, 1), which makes two words.
    return BigInt::FromStorage(std::move(digits), std::move(text));
}

// One ASCII byte per character, so the length asked for is also the length in bytes that the
// limits count.
std::string Text(std::size_t bytes) {
    return std::string(bytes, 'x');
}

// Each call makes a new vector, so states built from different rows never share their flags.
BoolArray Flags(std::size_t count) {
    return std::make_shared<std::vector<bool>>(count, true);
}

// Starts from a state that needs no repair (GameStatesNeedNone holds it to that), so whatever the
// intake refuses or repairs comes from the change alone. Encoding does not apply the limits, which
// is how records over them can be made here.
std::string Encoded(const Change& change) {
    GameData data = test::PlayableLateState();
    change(data);
    return SaveRecordText::Encode(data);
}

// --- sizes

struct Oversize {
    // Must occur somewhere in the error's message; the message may say more.
    const char* member;
    Change atLimit; // the largest the record may hold
    Change over;    // one more
};

// Most rows hold a value of exactly the limit against one that is one larger. The lastLogin and
// missionTitle rows use an ordinary value on the accepted side instead, so they test only the
// refusal at the edge.
const Oversize kOversizes[] = {
    {"GameInformation.totalCash",
     [](GameData& d) { d.gameInfo.totalCash = OfWords(SaveRecordLimits::MaxBigIntWords); },
     [](GameData& d) { d.gameInfo.totalCash = OfWords(SaveRecordLimits::MaxBigIntWords + 1); }},
    {"FloorInformation.BoxPrice",
     [](GameData& d) { d.floorInfo.BoxPrice = OfWords(2, Text(SaveRecordLimits::MaxTextBytes)); },
     [](GameData& d) {
         // The digits stay at two words, so only the stored text can be what is refused.
         d.floorInfo.BoxPrice = OfWords(2, Text(SaveRecordLimits::MaxTextBytes + 1));
     }},
    {"GameInformation.PlayerName",
     [](GameData& d) { d.gameInfo.PlayerName = Text(SaveRecordLimits::MaxTextBytes); },
     [](GameData& d) { d.gameInfo.PlayerName = Text(SaveRecordLimits::MaxTextBytes + 1); }},
    {"GameInformation.bestReset.Name",
     [](GameData& d) { d.gameInfo.bestReset.Name = Text(SaveRecordLimits::MaxTextBytes); },
     [](GameData& d) { d.gameInfo.bestReset.Name = Text(SaveRecordLimits::MaxTextBytes + 1); }},
    {"GameData.lastLogin", [](GameData& d) { d.lastLogin = DateTime(2024, 1, 1).ToString(); },
     [](GameData& d) { d.lastLogin = Text(SaveRecordLimits::MaxTextBytes + 1); }},
    {"GameInformation.isColorOpen",
     [](GameData& d) { d.gameInfo.isColorOpen = Flags(SaveRecordLimits::MaxArrayLength); },
     [](GameData& d) { d.gameInfo.isColorOpen = Flags(SaveRecordLimits::MaxArrayLength + 1); }},
    {"GameInformation.missionList",
     [](GameData& d) { d.gameInfo.missionList->resize(SaveRecordLimits::MaxArrayLength); },
     [](GameData& d) { d.gameInfo.missionList->resize(SaveRecordLimits::MaxArrayLength + 1); }},
    {"GameInformation.missionList[1].missionTitle",
     [](GameData& d) { (*d.gameInfo.missionList)[1].missionTitle = Text(100); },
     [](GameData& d) {
         (*d.gameInfo.missionList)[1].missionTitle = Text(SaveRecordLimits::MaxTextBytes + 1);
     }},
};

class SaveRecordLimit : public ::testing::TestWithParam<Oversize> {};

// The accepted side asks only that nothing is thrown: a repair made on the way would not fail it.
// The refused side goes through both FromText and Inspect, so neither entry can lose the limits
// unnoticed.
TEST_P(SaveRecordLimit, OneOverIsRefusedNamingTheMemberAtTheLimitLoads) {
    const Oversize& row = GetParam();
    EXPECT_NO_THROW(static_cast<void>(SaveRecordIntake::FromText(Encoded(row.atLimit))));

    // Encoded once, so all three checks below read the very same text.
    const std::string over = Encoded(row.over);
    EXPECT_THAT([&] { static_cast<void>(SaveRecordIntake::FromText(over)); },
                ::testing::ThrowsMessage<SaveRecordLimitError>(HasSubstr(row.member)));
    EXPECT_THROW(static_cast<void>(SaveRecordIntake::Inspect(over)), SaveRecordLimitError);
    // Decoding alone still reads it: the limit is the intake's.
    EXPECT_NO_THROW(static_cast<void>(SaveRecordText::Decode(over)));
}

// Test names may hold only letters, digits and underscores, and the member paths have dots and
// brackets, so the index names the row.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveRecordLimit, ::testing::ValuesIn(kOversizes),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// One limit on the text, checked before it is decoded, and one on the record
// it decodes to, checked before the record is read: a readable record with
// white space past the text's limit is refused as a huge text of nothing is.
TEST(SaveRecordLimitText, AHugeTextIsRefusedBeforeDecoding) {
    struct Case {
        std::string text;
        // The part of the message that tells which of the two limits was hit.
        const char* refused;
    };
    const std::string record = Encoded([](GameData&) {});
    // The last text must pass the text's limit and fail the record's. Four characters of Base64
    // carry three bytes: were the record's limit 100, this would make 100 / 3 * 4 + 8 = 140
    // characters, which decode to 105 bytes. The extra 8 make up for what the division rounds
    // away.
    const Case cases[] = {
        {std::string(SaveRecordLimits::MaxSaveTextBytes + 1, 'A'), "the save text"},
        {record + std::string(SaveRecordLimits::MaxSaveTextBytes, ' '), "the save text"},
        {std::string(SaveRecordLimits::MaxRecordBytes / 3 * 4 + 8, 'A'), "the record"},
    };
    for (const Case& c : cases) {
        // Both entries must refuse with the same reason, so each text goes through the two of
        // them.
        for (const auto& intake : std::initializer_list<std::function<void(const std::string&)>>{
                 [](const std::string& t) { static_cast<void>(SaveRecordIntake::FromText(t)); },
                 [](const std::string& t) { static_cast<void>(SaveRecordIntake::Inspect(t)); }}) {
            EXPECT_THAT([&] { intake(c.text); },
                        ::testing::ThrowsMessage<SaveRecordLimitError>(HasSubstr(c.refused)));
        }
    }
    // Within the limit, white space is still ignored.
    EXPECT_NO_THROW(static_cast<void>(SaveRecordIntake::FromText(record + "  \n ")));
}

// --- values out of range

struct OutOfRange {
    // Compared for equality with the reported field, so it must be the full path, with the index
    // for a mission.
    const char* field;
    Change damage;
    // Applied on top of the damage, so it has to set every member that the damage left wrong.
    Change repaired; // what the intake must install instead
};

// NaN compares false with every bound, so a plain check for too small or too large lets it
// through; it needs rows of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The lowest value has no positive counterpart in 32 bits, so a repair that flipped the sign would
// overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The replacement depends on how the value is wrong, not just on the field. TimeToAutoClick
// becomes 5 when it is NaN or infinite, but 0.01 when it is a finite 0. A playerColorChoice of 40
// goes to 11, the last index of the twelve colours. Each row may cause one repair only, because
// the test counts them.
const OutOfRange kOutOfRange[] = {
    {"GameInformation.PlayerAvatar", [](GameData& d) { d.gameInfo.PlayerAvatar = -3; },
     [](GameData& d) { d.gameInfo.PlayerAvatar = 0; }},
    {"GameInformation.ClickCounter", [](GameData& d) { d.gameInfo.ClickCounter = kMin; },
     [](GameData& d) { d.gameInfo.ClickCounter = 0; }},
    {"FloorInformation.FloorLevel", [](GameData& d) { d.floorInfo.FloorLevel = -1; },
     [](GameData& d) { d.floorInfo.FloorLevel = 1; }},
    {"FloorInformation.OfflineIncomeLevel",
     [](GameData& d) { d.floorInfo.OfflineIncomeLevel = kMin; },
     [](GameData& d) { d.floorInfo.OfflineIncomeLevel = 1; }},
    {"GameInformation.playerSound", [](GameData& d) { d.gameInfo.playerSound = 7; },
     [](GameData& d) { d.gameInfo.playerSound = 1; }},
    {"FloorInformation.TimeToAutoClick", [](GameData& d) { d.floorInfo.TimeToAutoClick = kNaN; },
     [](GameData& d) { d.floorInfo.TimeToAutoClick = 5.0f; }},
    {"FloorInformation.TimeToAutoClick", [](GameData& d) { d.floorInfo.TimeToAutoClick = kInf; },
     [](GameData& d) { d.floorInfo.TimeToAutoClick = 5.0f; }},
    {"FloorInformation.TimeToAutoClick", [](GameData& d) { d.floorInfo.TimeToAutoClick = 0.0f; },
     [](GameData& d) { d.floorInfo.TimeToAutoClick = 0.01f; }},
    {"GameInformation.bonusTimeLeft", [](GameData& d) { d.gameInfo.bonusTimeLeft = -kInf; },
     [](GameData& d) { d.gameInfo.bonusTimeLeft = 0.0f; }},
    {"GameInformation.timeLeftToBuildFloor",
     [](GameData& d) { d.gameInfo.timeLeftToBuildFloor = kInf; },
     [](GameData& d) { d.gameInfo.timeLeftToBuildFloor = 0.0f; }},
    {"GameInformation.totalCash", [](GameData& d) { d.gameInfo.totalCash = BigInt(-10); },
     [](GameData& d) { d.gameInfo.totalCash = BigInt(0); }},
    {"GameInformation.allTimeCash", [](GameData& d) { d.gameInfo.allTimeCash = BigInt::Null(); },
     [](GameData& d) { d.gameInfo.allTimeCash = BigInt(0); }},
    {"GameInformation.bestReset.Image", [](GameData& d) { d.gameInfo.bestReset.Image = -1; },
     [](GameData& d) { d.gameInfo.bestReset.Image = 0; }},
    {"GameData.lastLogin", [](GameData& d) { d.lastLogin = "the 32nd of Smarch"; },
     [](GameData& d) { d.lastLogin = DateTime::Now().ToString(); }},
    {"GameInformation.firstLogin", [](GameData& d) { d.gameInfo.firstLogin = std::nullopt; },
     [](GameData& d) { d.gameInfo.firstLogin = DateTime::Now().ToString(); }},
    {"GameInformation.isFloorOpen", [](GameData& d) { d.gameInfo.isFloorOpen = nullptr; },
     [](GameData& d) {
         // An absent list comes back with six entries and only the first one open.
         d.gameInfo.isFloorOpen = std::make_shared<std::vector<bool>>(
             std::vector<bool>{true, false, false, false, false, false});
     }},
    {"GameInformation.isColorOpen", [](GameData& d) { d.gameInfo.isColorOpen->resize(3); },
     [](GameData& d) {
         // A list of the wrong length is replaced whole: twelve flags with only the first set,
         // whatever the three remaining ones held.
         d.gameInfo.isColorOpen->assign(12, false);
         (*d.gameInfo.isColorOpen)[0] = true;
     }},
    // The missions' own rule, through the intake.
    {"GameInformation.missionList", [](GameData& d) { d.gameInfo.missionList->resize(1); },
     [](GameData& d) { d.gameInfo.missionList->resize(3); }},
    {"GameInformation.missionList",
     [](GameData& d) { (*d.gameInfo.missionList)[2].missionType = 99; },
     [](GameData& d) { (*d.gameInfo.missionList)[2] = MissionInfo{}; }},
    // A slot's counts and rewards, whether its kind uses them or not.
    {"GameInformation.missionList[0].spinThatPlayerHas",
     [](GameData& d) { (*d.gameInfo.missionList)[0].spinThatPlayerHas = -4; },
     [](GameData& d) { (*d.gameInfo.missionList)[0].spinThatPlayerHas = 0; }},
    {"GameInformation.missionList[1].diamondReward",
     [](GameData& d) { (*d.gameInfo.missionList)[1].diamondReward = kMin; },
     [](GameData& d) { (*d.gameInfo.missionList)[1].diamondReward = 0; }},
    {"GameInformation.playerColorChoice", [](GameData& d) { d.gameInfo.playerColorChoice = 40; },
     [](GameData& d) { d.gameInfo.playerColorChoice = 11; }},
    // The office growth's own rules: a construction's time is held to its length.
    {"GameInformation.timeLeftToBuildFloor",
     [](GameData& d) {
         // A construction has to be running for its length to apply: with floor 2 the time is cut
         // to 3600, while the infinite time in the earlier row becomes 0.
         d.gameInfo.whichFloorBuilding = 2;
         d.gameInfo.timeLeftToBuildFloor = 1e9f;
     },
     [](GameData& d) {
         d.gameInfo.whichFloorBuilding = 2;
         d.gameInfo.timeLeftToBuildFloor = 3600.0f;
     }},
    {"GameInformation.whichFloorBuilding",
     [](GameData& d) {
         // The time is already at the 0 expected after the repair, so the single report can only
         // be about the floor.
         d.gameInfo.whichFloorBuilding = 9;
         d.gameInfo.timeLeftToBuildFloor = 0.0f;
     },
     [](GameData& d) {
         d.gameInfo.whichFloorBuilding = 0;
         d.gameInfo.timeLeftToBuildFloor = 0.0f;
     }},
};

class SaveRecordRepair : public ::testing::TestWithParam<OutOfRange> {};

// Checks three things for each row: one repair is reported under the right name, the admitted
// state equals the late state with just that field mended, and Inspect reports the repair without
// applying it.
TEST_P(SaveRecordRepair, TheFieldIsRepairedOnceAndTheRestKept) {
    const OutOfRange& row = GetParam();
    // Damaged dates are replaced by the current time, which the intake and the row's repaired
    // function each read for themselves. Unless the clock stands still until the comparison, the
    // two could differ.
    const ManualClockScope frozen(DateTime(2025, 6, 1, 8, 30, 0));
    const auto admitted = SaveRecordIntake::FromText(Encoded(row.damage));

    // Stops the test here on a wrong count, since the next lines read the first entry.
    ASSERT_EQ(admitted.repairs.All().size(), 1u);
    EXPECT_EQ(admitted.repairs.All()[0].field, row.field);
    EXPECT_THAT(SaveRecordRepairs::Describe(admitted.repairs.All()[0]),
                ::testing::StartsWith(std::string(row.field) + ": "));
    // Damage and repair are applied to a new state rather than to the admitted one, so a change to
    // any other member shows up in the comparison.
    GameData expected = test::PlayableLateState();
    row.damage(expected);
    row.repaired(expected);
    EXPECT_EQ(test::Exact(admitted.data), test::Exact(expected));

    // Showing the record shows it as stored, with the repair loading would make.
    const std::string text = Encoded(row.damage);
    const auto inspected = SaveRecordIntake::Inspect(text);
    EXPECT_EQ(inspected.repairs.All().size(), 1u);
    // The stored state must equal a plain decode, with the damaged value still in it.
    EXPECT_EQ(test::Exact(inspected.stored), test::Exact(SaveRecordText::Decode(text)));
}

// Several rows damage the same field, so field names would not be unique either.
INSTANTIATE_TEST_SUITE_P(Values, SaveRecordRepair, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(SaveRecordRepairs, GameStatesNeedNone) {
    // The plain LateState is left out because its negative amounts are repaired on loading. A
    // default GameData is included: a state nobody has filled in must also pass untouched.
    for (const GameData& data : {test::FreshState(), test::PlayableLateState(), GameData()}) {
        const auto admitted = SaveRecordIntake::FromText(SaveRecordText::Encode(data));
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(admitted.repairs.Empty())
            << SaveRecordRepairs::Describe(admitted.repairs.All().front());
        EXPECT_EQ(test::Exact(admitted.data), test::Exact(data));
    }
}

// Damages an integer in each of two members and a float, all in one record, to show that one
// repair neither hides nor repeats another. The order of the reports is left open.
TEST(SaveRecordRepairs, EveryDamagedFieldIsReportedOnce) {
    const auto admitted = SaveRecordIntake::FromText(Encoded([](GameData& d) {
        d.gameInfo.PlayerAvatar = -1;
        d.floorInfo.MarketingLevel = -4;
        d.gameInfo.fillPercentageToSet = kNaN;
    }));
    std::vector<std::string> fields;
    for (const auto& repair : admitted.repairs.All()) {
        fields.push_back(repair.field);
    }
    EXPECT_THAT(fields, ::testing::UnorderedElementsAre("GameInformation.PlayerAvatar",
                                                        "FloorInformation.MarketingLevel",
                                                        "GameInformation.fillPercentageToSet"));
    // A text beyond ASCII must come through a repaired record unchanged.
    EXPECT_EQ(admitted.data.gameInfo.PlayerName, std::optional<std::string>("Zoë Ångström"));
}

} // namespace
} // namespace tessivane
