// A well-formed stream that is not our record is refused with a message that
// names the class, the member, what was expected and what was found; any
// damaged record is refused with an error and never crashes the reader.

#include "base/Exception.hpp"
#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/StringObject.hpp"
#include "base/nrbf/Writer.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordScanner.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordError.hpp"
#include "state/save/SaveTestStates.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace tessivane {
namespace {

using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The value must hold a class object, as nothing is checked. The returned pointer shares the
// object with the graph, so edits made through it change the graph itself.
std::shared_ptr<ClassObject> AsObject(const nrbf::Value& value) {
    return *value.AsClass();
}

// The class's metadata, made private to this instance so it can be changed.
ClassInfo& OwnInfo(ClassObject& object) {
    auto info = std::make_shared<ClassInfo>(*object.classInfo);
    // The reference is taken before the pointer is moved away. It stays valid because the object
    // now owns the same ClassInfo.
    ClassInfo& own = *info;
    object.classInfo = std::move(info);
    return own;
}

// One way to spoil a good record: apply edits the graph in place, and message is a part of the
// error that the reader must then give.
struct Damage {
    const char* name;
    std::function<void(ClassObject& root)> apply;
    const char* message;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Members are reached by stored position: gameInfo is 0 and onScreenFloor is 2. The returned
// reference outlives the temporary shared_ptr because the graph still owns the object.
ClassObject& GameInfo(ClassObject& root) {
    return *AsObject(root.members[0]);
}
// Position 3 follows gameInfo, whichFloor and onScreenFloor.
ClassObject& FloorInfo(ClassObject& root) {
    return *AsObject(root.members[3]);
}
// Looked up by name, so it does not depend on the position inside gameInfo. The member must exist,
// as the result is dereferenced at once.
ClassObject& TotalCash(ClassObject& root) {
    auto& gameInfo = GameInfo(root);
    return *AsObject(*gameInfo.Member("totalCash"));
}

// Several cases change the declared type and the value together, so that the stream stays
// consistent in itself and only the comparison with the expected class can refuse it.
const Damage kDamages[] = {
    {"root of another class", [](ClassObject& root) { OwnInfo(root).name = "GameState"; },
     "record root: expected an instance of GameData, found an instance of GameState"},
    {"BigInt member declared as a string",
     [](ClassObject& root) {
         ClassObject& gameInfo = GameInfo(root);
         const auto index = *gameInfo.classInfo->IndexOf("totalCash");
         OwnInfo(gameInfo).members[index].type = MemberType::OfString();
         gameInfo.members[index] = nrbf::Value::String("12");
     },
     "GameInformation.totalCash: expected Class BigInt, found String"},
    {"member of the wrong primitive type",
     [](ClassObject& root) {
         OwnInfo(root).members[2].type = MemberType::OfPrimitive(PrimitiveType::Int64);
         root.members[2] = nrbf::PrimitiveValue{std::int64_t{0}};
     },
     "GameData.onScreenFloor: expected Primitive Int32, found Primitive Int64"},
    {"missing member",
     [](ClassObject& root) {
         ClassObject& floorInfo = FloorInfo(root);
         const auto index = *floorInfo.classInfo->IndexOf("FloorLevel");
         auto& members = OwnInfo(floorInfo).members;
         members.erase(members.begin() + static_cast<std::ptrdiff_t>(index));
         // The value goes from the same index as its declaration; otherwise each later value would
         // line up with the wrong member.
         floorInfo.members.erase(floorInfo.members.begin() + static_cast<std::ptrdiff_t>(index));
     },
     "FloorInformation.FloorLevel: member is missing"},
    {"member the class does not have",
     [](ClassObject& root) {
         OwnInfo(root).members.push_back({"extra", MemberType::OfPrimitive(PrimitiveType::Int32)});
         root.members.emplace_back(nrbf::PrimitiveValue{std::int32_t{1}});
     },
     "GameData.extra: not a member of GameData"},
    {"used count beyond the words",
     [](ClassObject& root) {
         // In a BigInt, member 0 is the digits object, and that object's member 1 is the used
         // count. 99 claims more words than are stored.
         AsObject(TotalCash(root).members[0])->members[1] = nrbf::PrimitiveValue{std::int32_t{99}};
     },
     "DigitsArray.m_dataUsed (in GameInformation.totalCash)"},
    {"BigInt without storage", [](ClassObject& root) { TotalCash(root).members[0] = nullptr; },
     "BigInt.m_digits (in GameInformation.totalCash): expected a DigitsArray, found null"},
    {"record class where a BigInt belongs",
     [](ClassObject& root) {
         // Only the value is replaced and the declaration still says BigInt, so this checks the
         // object's own class and not just the declared type.
         ClassObject& gameInfo = GameInfo(root);
         gameInfo.members[*gameInfo.classInfo->IndexOf("totalCash")] =
             *gameInfo.Member("bestReset");
     },
     "GameInformation.totalCash: expected an instance of BigInt, found an instance of "
     "ProductInfo"},
};

class SaveRecordCheck : public ::testing::TestWithParam<Damage> {};

TEST_P(SaveRecordCheck, RefusesWithTheMemberNamed) {
    const nrbf::Value graph = GameDataRecordWriter().ToGraph(test::LateState());
    // The graph is const, but that does not extend to the objects behind its shared pointers, so
    // the damage can still be applied.
    GetParam().apply(*AsObject(graph));
    std::vector<std::uint8_t> bytes;
    try {
        bytes = nrbf::Writer::Write(graph);
    } catch (const Exception&) {
        // The codec refuses graphs that break their own declared types; the
        // reader's check of the graph itself must still hold.
        EXPECT_THAT(
            [&] { static_cast<void>(GameDataRecordReader::FromGraph(graph)); },
            ::testing::ThrowsMessage<SaveRecordError>(::testing::HasSubstr(GetParam().message)));
        return;
    }
    // When the codec does write the graph, the check runs over the whole path from bytes, and the
    // same message is expected as for the graph alone.
    EXPECT_THAT(
        [&] { static_cast<void>(GameDataRecordReader::Read(bytes)); },
        ::testing::ThrowsMessage<SaveRecordError>(::testing::HasSubstr(GetParam().message)));
}

// GoogleTest does not accept spaces in test names, so "missing member" becomes "missing_member".
// Names that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Damages, SaveRecordCheck, ::testing::ValuesIn(kDamages),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The stream itself is valid; only its root, a string, is wrong.
TEST(SaveRecordCheckStream, AnotherRootObjectIsNotARecord) {
    EXPECT_THAT(
        [] {
            static_cast<void>(
                GameDataRecordReader::Read(nrbf::Writer::Write(nrbf::Value::String("x"))));
        },
        ::testing::ThrowsMessage<SaveRecordError>(
            ::testing::HasSubstr("expected an instance of GameData, found a string")));
}

// Every prefix and a few thousand random byte changes of a real record:
// each is read or refused with one of our errors, nothing else; and the fast
// way in never accepts what the general codec refuses, nor reads it otherwise.
TEST(SaveRecordCheckStream, DamagedBytesAreRefusedCleanly) {
    const auto record = GameDataRecordWriter().Write(test::LateState());
    std::size_t refused = 0;
    std::size_t scanned = 0;
    // Compares two ways of reading the same bytes, with the general codec as the measure. The
    // scanner may decline what the codec accepts, but what it takes must be accepted by the codec
    // too and give an equal state. An exception not derived from Exception is not caught here and
    // fails the test. A failed ASSERT leaves only this lambda, so later inputs still run.
    const auto attempt = [&](const std::vector<std::uint8_t>& bytes) {
        const auto fast = GameDataRecordScanner::TryRead(bytes);
        try {
            const GameData general = GameDataRecordReader::FromGraph(nrbf::Reader::Read(bytes));
            if (fast) {
                ++scanned;
                ASSERT_EQ(test::Exact(*fast), test::Exact(general));
            }
        } catch (const Exception&) {
            ASSERT_FALSE(fast.has_value()) << "the fast way took a record the codec refuses";
        }
        // Read is tried separately from the comparison above, and its refusals are the ones
        // counted.
        try {
            static_cast<void>(GameDataRecordReader::Read(bytes));
        } catch (const Exception&) {
            ++refused;
        }
    };
    // Lengths run 0, 7, 14 and so on and stop short of the full size, so each of these inputs is
    // cut off somewhere.
    for (std::size_t length = 0; length < record.size(); length += 7) {
        attempt({record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)});
    }
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240314);
    std::uniform_int_distribution<std::size_t> position(0, record.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        auto bytes = record;
        // Rounds 0 to 3 change 1, 2, 3 and 4 bytes, and then the pattern repeats. A position can
        // be drawn twice, or receive the byte it already had, so fewer may really change.
        for (int flips = 1 + round % 4; flips > 0; --flips) {
            bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
        }
        attempt(bytes);
    }
    // These counts keep the test from passing emptily: many inputs must really be refused, and
    // enough must reach the comparison of scanner and codec.
    EXPECT_GT(refused, 1000u);
    EXPECT_GT(scanned, 100u) << "changed values (not layout) still take the fast way";
}

// Value records (the inline GameInformation, FloorInformation, missions)
// carry negative ids of their own: two with one id make a malformed stream,
// and the fast way in refuses it as the general codec does.
TEST(SaveRecordCheckStream, OneObjectIdUsedTwiceIsRefusedByBothWaysIn) {
    auto bytes = GameDataRecordWriter().Write(test::LateState());
    ASSERT_NE(GameDataRecordScanner::TryRead(bytes), std::nullopt);
    // A value record after the first of its class is a ClassWithId record:
    // the type byte, its negative id, and the id of that first record, whose
    // metadata it shares. Give it that first record's id.
    const auto int32At = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
        }
        return static_cast<std::int32_t>(value);
    };
    std::size_t at = 0;
    while (at + 9 <= bytes.size() &&
           !(bytes[at] == 1 && int32At(at + 1) < 0 && int32At(at + 5) < 0)) {
        ++at;
    }
    ASSERT_LE(at + 9, bytes.size()) << "no second value record of a class";
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 5), 4,
                bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));

    EXPECT_THAT([&] { static_cast<void>(nrbf::Reader::Read(bytes)); },
                ::testing::ThrowsMessage<nrbf::FormatError>(::testing::HasSubstr("used twice")));
    EXPECT_EQ(GameDataRecordScanner::TryRead(bytes), std::nullopt);
    EXPECT_THAT([&] { static_cast<void>(GameDataRecordReader::Read(bytes)); },
                ::testing::ThrowsMessage<nrbf::FormatError>(::testing::HasSubstr("used twice")));
}

} // namespace
} // namespace tessivane
