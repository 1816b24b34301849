// Writing a state as the save record and reading it back gives the same
// state: every member, every storage word, absent values and shared objects.

#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/Writer.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordScanner.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordSchema.hpp"
#include "state/save/SaveTestStates.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tessivane {
namespace {

// Goes through the record bytes only, without the intake, so nothing is repaired. Negative amounts
// of money have to come back unchanged, which is why the late state can be used here as it is.
GameData RoundTrip(const GameData& data) {
    return GameDataRecordReader::Read(GameDataRecordWriter().Write(data));
}

TEST(SaveRecordRoundTrip, FreshStateKeepsEveryMemberAndItsAbsentValues) {
    const GameData fresh = test::FreshState();
    const GameData back = RoundTrip(fresh);
    EXPECT_EQ(test::Exact(back), test::Exact(fresh));

    // The comparison above shows only that both states are equal. These checks pin down that the
    // values really are absent, and that an absent number does not turn into zero.
    EXPECT_TRUE(back.gameInfo.lastResetCash.IsNull());
    EXPECT_TRUE(back.gameInfo.bestResetCash.IsNull());
    for (const BigInt* modifier :
         {&back.floorInfo.UpgradeManualProductionModifier,
          &back.floorInfo.UpgradeAutoProductionModifier, &back.floorInfo.UpgradeBoxPriceModifier,
          &back.floorInfo.UpgradeOfflineIncomeModifier,
          &back.floorInfo.ResetUpgradeManualProductionModifier,
          &back.floorInfo.ResetUpgradeAutoProductionModifier,
          &back.floorInfo.ResetUpgradeBoxPriceModifier,
          &back.floorInfo.ResetUpgradeOfflineIncomeModifier}) {
        EXPECT_TRUE(modifier->IsNull());
    }
    // The pointer and the size are checked before the loop, which would otherwise read through
    // null or pass without looking at a mission.
    ASSERT_NE(back.gameInfo.missionList, nullptr);
    ASSERT_EQ(back.gameInfo.missionList->size(), 3u);
    for (const MissionInfo& mission : *back.gameInfo.missionList) {
        // An empty text and an absent one are different values, and the record has to keep them
        // apart.
        EXPECT_EQ(mission.missionTitle, std::optional<std::string>(""));
        EXPECT_EQ(mission.missionReward, std::nullopt);
        EXPECT_TRUE(mission.cashThatPlayerHas.IsNull());
    }
    // Absent arrays return as null, not as empty arrays.
    EXPECT_EQ(back.whichFloor, nullptr);
    EXPECT_EQ(back.gameInfo.AchievementsUnlocked, nullptr);
}

TEST(SaveRecordRoundTrip, LateStateKeepsWordsSideTextsAndSharing) {
    const GameData late = test::LateState();
    const GameData back = RoundTrip(late);
    EXPECT_EQ(test::Exact(back), test::Exact(late));

    const GameInformation& gi = back.gameInfo;
    EXPECT_EQ(gi.thisResetCash.ToString(), "-2");
    // This is -2 in two's complement, lowest word first: 0xFFFFFFFE, then words of all ones that
    // carry the sign. One word could hold the value, but the storage length has to survive too.
    EXPECT_EQ(gi.thisResetCash.GetDigitsArray().m_data,
              (std::vector<std::uint32_t>{0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(gi.allTimeCash, late.gameInfo.allTimeCash);
    // Equal values could still differ in storage length, so the words are compared as well.
    EXPECT_EQ(gi.allTimeCash.GetDigitsArray().m_data,
              late.gameInfo.allTimeCash.GetDigitsArray().m_data);
    EXPECT_EQ(back.floorInfo.BoxPrice.GetStringWrapper(), std::nullopt);
    // The value is -5 while its side text says "-1". A reader or writer that made the text anew
    // from the value would lose this, so it has to be carried as stored.
    EXPECT_EQ(back.floorInfo.ProfitCounter.GetStringWrapper(), std::optional<std::string>("-1"));
    EXPECT_EQ(gi.PlayerName, late.gameInfo.PlayerName);

    // One object before saving, one object after loading.
    EXPECT_TRUE(gi.bestReset.totalCashEarned.SameObject(gi.lastReset.totalCashEarned));
    // Here the shared number belongs to two different classes, so references must be resolved
    // across the whole record and not within one object.
    EXPECT_TRUE(back.floorInfo.TemporaryBoxPriceModifier.SameObject(gi.ClickMilestoneMultiplier));
    // The opposite case: numbers that were separate must not be merged.
    EXPECT_FALSE(gi.totalCash.SameObject(gi.allTimeCash));
}

TEST(SaveRecordRoundTrip, SharedArraysStayOneArray) {
    GameData data = test::LateState();
    // Copies the pointer, not the flags, so both members now refer to one array.
    data.gameInfo.isColorOpen = data.gameInfo.isFloorOpen;
    const GameData back = RoundTrip(data);
    ASSERT_NE(back.gameInfo.isFloorOpen, nullptr);
    // Compares the pointers. Two arrays with equal contents would fail here, since after loading a
    // change to one would no longer show in the other.
    EXPECT_EQ(back.gameInfo.isFloorOpen, back.gameInfo.isColorOpen);
    EXPECT_EQ(*back.gameInfo.isFloorOpen, *data.gameInfo.isFloorOpen);
}

// What the stream itself says, read with the general codec.
TEST(SaveRecordRoundTrip, EveryRecordHasNoFloorArrayAndScreenFloorZero) {
    for (const GameData& data : {test::FreshState(), test::LateState(), GameData::ToCloudData()}) {
        // Uses the general reader, so the check does not rest on the save reader agreeing with its
        // own writer.
        const auto root = nrbf::Reader::Read(GameDataRecordWriter().Write(data));
        const auto& object = **root.AsClass();
        EXPECT_EQ(object.classInfo->name, "GameData");
        EXPECT_TRUE(object.Member("whichFloor")->IsNull());
        // The typed getter gives null when the stored value has another type, so this checks the
        // type before the next line reads the value.
        ASSERT_NE(object.Member("onScreenFloor")->Get<std::int32_t>(), nullptr);
        EXPECT_EQ(*object.Member("onScreenFloor")->Get<std::int32_t>(), 0);
    }
}

TEST(SaveRecordRoundTrip, ClassesLiveInTheConfiguredLibraryAndAnyLibraryReads) {
    const GameData late = test::LateState();
    for (const std::string module : {"Tessivane.Game", "Other.Module"}) {
        const auto bytes = GameDataRecordWriter(module).Write(late);
        const std::string text(bytes.begin(), bytes.end());
        // Searches the raw bytes, where the library name stands as plain text.
        EXPECT_NE(text.find(module + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
                  std::string::npos);
        const auto root = nrbf::Reader::Read(bytes);
        EXPECT_EQ((*root.AsClass())->classInfo->libraryName,
                  SaveRecordSchema::LibraryNameOf(module));
        // The reader is not told the module name, so it has to accept both.
        EXPECT_EQ(test::Exact(GameDataRecordReader::Read(bytes)), test::Exact(late));
    }
}

// Reading and writing again gives identical bytes only if sharing survives: a shared object that
// the reader split in two would be written twice the second time.
TEST(SaveRecordRoundTrip, WritingTwiceGivesTheSameBytes) {
    const GameData late = test::LateState();
    const auto first = GameDataRecordWriter().Write(late);
    EXPECT_EQ(GameDataRecordWriter().Write(GameDataRecordReader::Read(first)), first);
}

// States whose BigInts, texts and arrays are drawn from small pools, so that
// objects are shared in every pattern: neighbours, far apart, inside the
// run summaries and missions, absent.
class SharingShuffle {
public:
    // The same seed repeats the same series of states with a given standard library, so a failing
    // state can be found again by its number.
    explicit SharingShuffle(unsigned seed) : m_random(seed) {}

    // Starts from a late state and overwrites its numbers, texts and flag arrays with picks from
    // the pools below. With so few values for so many members, the same object turns up in several
    // places.
    GameData Next() {
        GameData data = test::LateState();
        // The pool covers small, negative, multi-word and absent numbers. Copies of one BigInt
        // count as the same object, so each pick of the same entry adds a shared reference.
        const std::vector<BigInt> numbers = {BigInt(7), BigInt(3) - BigInt(5),
                                             BigInt("123456789012345678901234567890"),
                                             BigInt::Null()};
        const std::vector<std::optional<std::string>> texts = {"a", "Zoë", "", std::nullopt};
        // Taken before the members are overwritten, so both original arrays remain available to
        // every later pick.
        const std::vector<BoolArray> flags = {data.gameInfo.isFloorOpen, data.gameInfo.isColorOpen,
                                              nullptr};
        const auto pick = [&](const auto& pool) { return pool[Draw(pool.size())]; };
        // Visits each field of a record through its member pointer. Fields of other types, such as
        // counters, switches and nested records, match no branch and keep their late-state values.
        const auto shuffle = [&]<typename Record>(Record& record,
                                                  std::span<const RecordField<Record>> fields) {
            for (const auto& field : fields) {
                std::visit(
                    [&]<typename T>(T Record::*member) {
                        // The branch has to be chosen at compile time, because assigning a number
                        // to a text member would not compile.
                        if constexpr (std::is_same_v<T, BigInt>) {
                            record.*member = pick(numbers);
                        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                            record.*member = pick(texts);
                        } else if constexpr (std::is_same_v<T, BoolArray>) {
                            record.*member = pick(flags);
                        }
                    },
                    field.member);
            }
        };
        shuffle(data.gameInfo, SaveRecordLayout::GameInformationFields());
        shuffle(data.floorInfo, SaveRecordLayout::FloorInformationFields());
        // The two run summaries are records of their own, which the pass over the game information
        // does not enter.
        shuffle(data.gameInfo.bestReset, SaveRecordLayout::ProductInfoFields());
        shuffle(data.gameInfo.lastReset, SaveRecordLayout::ProductInfoFields());
        // Gives 0 to 4 missions, so an empty list occurs too. About one state in six gets no list
        // at all, which is a different case.
        auto missions = std::make_shared<std::vector<MissionInfo>>(Draw(5));
        for (MissionInfo& mission : *missions) {
            shuffle(mission, SaveRecordLayout::MissionInfoFields());
        }
        data.gameInfo.missionList = Draw(6) == 0 ? nullptr : missions;
        // Normally null in these states. Here it may refer to the same array as a member of the
        // game information.
        data.whichFloor = pick(flags);
        data.lastLogin = pick(texts);
        return data;
    }

private:
    std::size_t Draw(std::size_t count) {
        // The upper bound is included, so Draw(5) gives 0 to 4. The count must be at least 1,
        // since 0 - 1 would wrap round to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    std::mt19937 m_random;
};

// The direct writer against the general codec fed with the same graph.
TEST(SaveRecordRoundTrip, DirectBytesAreTheGeneralWritersBytes) {
    // One writer serves all the states, so nothing may carry over from one Write to the next.
    const GameDataRecordWriter writer;
    SharingShuffle shuffle(7);
    std::vector<GameData> states = {test::FreshState(), test::LateState()};
    // Together with the two fixed states this makes 152 graphs.
    for (int i = 0; i < 150; ++i) {
        states.push_back(shuffle.Next());
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        const auto direct = writer.Write(states[i]);
        // Byte equality also covers the order and numbering of objects, which a comparison of the
        // states read back would not show. The first difference ends the test.
        ASSERT_EQ(direct, nrbf::Writer::Write(writer.ToGraph(states[i])));
        ASSERT_EQ(test::Exact(GameDataRecordReader::Read(direct)), test::Exact(states[i]));
        // The fast way in takes every record the game writes, and reads what
        // the general codec reads.
        const auto scanned = GameDataRecordScanner::TryRead(direct);
        // An empty result means the scanner declined the record. That must not happen for bytes
        // the writer made.
        ASSERT_TRUE(scanned.has_value());
        // Reads the same bytes by the slow path, general codec first and then the graph, and
        // expects the same state.
        ASSERT_EQ(test::Exact(*scanned),
                  test::Exact(GameDataRecordReader::FromGraph(nrbf::Reader::Read(direct))));
    }
}

} // namespace
} // namespace tessivane
