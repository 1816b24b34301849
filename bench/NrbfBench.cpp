// Save and load of a record shaped like the game's: a root with two large
// value-type records, about forty big-number objects (class -> class ->
// uint[]), strings, bool arrays and an array of three inline records.

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/Writer.hpp"

#include <benchmark/benchmark.h>

using namespace tessivane::nrbf;

namespace {

// Builds one object graph in memory, then times writing it to bytes and reading it back.
// MakeRecordInfo turns member counts into a class layout, and MakeGameLikeRecord creates objects
// from such layouts and fills their slots. Layout and values are matched by index, so both must
// keep the same order and length. The graph, and for loading its bytes, are made before the timed
// loop.
const std::string kLibrary = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// How many members of each kind a layout gets. The brace lists below rely on this field order:
// {17, 1, 3, 2, 0} is 17 ints, one bool, three big numbers, two strings and no arrays, 23 members
// in all.
struct Shape {
    int ints;
    int bools;
    int bigInts;
    int strings;
    int boolArrays;
};

std::shared_ptr<const ClassInfo> MakeRecordInfo(const std::string& name, const Shape& shape) {
    auto info = std::make_shared<ClassInfo>();
    info->name = name;
    info->libraryName = kLibrary;
    // Numbering restarts at zero for each kind, so the differing prefixes keep member names
    // unique: count0, count1, then flag0.
    auto add = [&](const char* prefix, int count, const MemberType& type) {
        for (int i = 0; i < count; ++i) {
            info->members.push_back({prefix + std::to_string(i), type});
        }
    };
    add("count", shape.ints, MemberType::OfPrimitive(PrimitiveType::Int32));
    add("flag", shape.bools, MemberType::OfPrimitive(PrimitiveType::Boolean));
    add("amount", shape.bigInts, MemberType::OfClass("BigInt", kLibrary));
    add("text", shape.strings, MemberType::OfString());
    add("open", shape.boolArrays, MemberType::OfPrimitiveArray(PrimitiveType::Boolean));
    return info;
}

Value MakeGameLikeRecord() {
    // All big numbers share this layout and the next one instead of each carrying a copy.
    const auto digitsInfo = std::make_shared<const ClassInfo>(
        ClassInfo{"DigitsArray",
                  kLibrary,
                  {{"m_data", MemberType::OfPrimitiveArray(PrimitiveType::UInt32)},
                   {"m_dataUsed", MemberType::OfPrimitive(PrimitiveType::Int32)}}});
    const auto bigIntInfo = std::make_shared<const ClassInfo>(
        ClassInfo{"BigInt",
                  kLibrary,
                  {{"m_digits", MemberType::OfClass("DigitsArray", kLibrary)},
                   {"m_StringWrapper", MemberType::OfString()}}});
    std::uint32_t seed = 1;
    auto bigInt = [&]() -> Value {
        auto digits = ClassObject::Make(digitsInfo);
        // Braced lists evaluate left to right, so the second word sees the raised seed: the first
        // number holds {1, 14, 0, 0}, the next {2, 21, 0, 0}. Each number thus differs, while the
        // data stays the same from run to run.
        digits->members[0] = ArrayObject::MakePrimitive<std::uint32_t>(
            PrimitiveType::UInt32, std::vector<std::uint32_t>{seed++, seed * 7, 0, 0});
        // Two of the four words are in use; the zeros after them are spare room.
        digits->members[1] = std::int32_t{2};
        auto number = ClassObject::Make(bigIntInfo);
        number->members[0] = digits;
        number->members[1] = Value::String("DigitsArray");
        return number;
    };
    auto record = [&](const std::shared_ptr<const ClassInfo>& info) {
        auto object = ClassObject::Make(info, true);
        for (std::size_t i = 0; i < info->members.size(); ++i) {
            const MemberType& type = info->members[i].type;
            Value& slot = object->members[i];
            switch (type.binaryType) {
            case BinaryType::Primitive:
                // Both branches are wrapped in Value so that the conditional has one type. Values
                // follow the index: an int at index 3 is 93, a bool at index 3 is false.
                slot = type.primitiveType == PrimitiveType::Int32
                           ? Value(static_cast<std::int32_t>(i * 31))
                           : Value(i % 2 == 0);
                break;
            case BinaryType::Class:
                // Leaves some numbers null so that empty references are covered too. In
                // MissionInfo the big numbers sit at 18, 19 and 20, and 19 is the null one.
                slot = i % 5 == 4 ? Value() : bigInt();
                break;
            case BinaryType::String:
                slot = Value::String("text " + std::to_string(i));
                break;
            // Of the kinds MakeRecordInfo adds, only the bool arrays are left to reach this case.
            default:
                slot = ArrayObject::MakePrimitive<bool>(PrimitiveType::Boolean,
                                                        std::vector<bool>(10, true));
            }
        }
        return object;
    };
    const auto missionInfo = MakeRecordInfo("MissionInfo", {17, 1, 3, 2, 0});
    auto gameInfo = record(MakeRecordInfo("GameInformation", {50, 12, 8, 3, 2}));
    auto missions =
        ArrayObject::MakeSingle(MemberType::OfClass("MissionInfo", kLibrary),
                                {record(missionInfo), record(missionInfo), record(missionInfo)});
    // The cast is allowed because MakeRecordInfo created the object as non-const. The mission list
    // is added only after the fill, since the switch above would put a big number in any slot of
    // Class type. Layout and values each grow by one, from 75 to 76, to stay matched.
    auto gameInfoWithMissions = std::const_pointer_cast<ClassInfo>(gameInfo->classInfo);
    gameInfoWithMissions->members.push_back(
        {"missionList", MemberType::OfClass("MissionInfo[]", kLibrary)});
    gameInfo->members.emplace_back(missions);
    auto floorInfo = record(MakeRecordInfo("FloorInformation", {38, 0, 19, 2, 0}));
    const auto rootInfo = std::make_shared<const ClassInfo>(
        ClassInfo{"GameData",
                  kLibrary,
                  {{"gameInfo", MemberType::OfClass("GameInformation", kLibrary)},
                   {"floorInfo", MemberType::OfClass("FloorInformation", kLibrary)},
                   {"lastLogin", MemberType::OfString()}}});
    auto root = ClassObject::Make(rootInfo);
    // Same order as the three members of rootInfo.
    root->members = {gameInfo, floorInfo, Value::String("2024-01-01 12:00:00")};
    return root;
}

void BM_SaveRecord(benchmark::State& state) {
    const Value record = MakeGameLikeRecord();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations can reuse the buffer.
        bytes.clear();
        Writer::WriteTo(record, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    const auto bytes = Writer::Write(MakeGameLikeRecord());
    for (auto _ : state) {
        // The graph lives inside the loop, so freeing it is timed along with reading.
        Value graph = Reader::Read(bytes);
        benchmark::DoNotOptimize(graph);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadRecord);

} // namespace

BENCHMARK_MAIN();
