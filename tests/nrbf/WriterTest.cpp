/*
 * Checks the writer's output for graphs built by hand. Expected streams are spelled in the test
 * notation, and both sides pass through ToHex, so a mismatch is reported as readable hex rather
 * than raw bytes. In the streams spelled out here the root has id 1, and later ids follow the
 * order in which the writer meets strings, objects and libraries. Graphs that break a rule must
 * raise ArgumentException, and the last test sends whole graphs through Reader and back.
 */
#include "base/nrbf/Writer.hpp"

#include "base/ArgumentException.hpp"
#include "base/nrbf/Reader.hpp"
#include "nrbf/GraphComparison.hpp"
#include "nrbf/SampleGraphs.hpp"
#include "nrbf/StreamNotation.hpp"

#include <gtest/gtest.h>

namespace tessivane::nrbf {
namespace {

using test::FromNotation;
using test::ToHex;

// One-member class in library "L", so a test can vary the declared type of a single slot.
std::shared_ptr<const ClassInfo> Holder(MemberType type) {
    return std::make_shared<const ClassInfo>(ClassInfo{"Holder", "L", {{"items", type}}});
}

// Stores the value without comparing it with the declared type, which lets the refusal tests pair
// a type with a value that does not fit it.
Value HolderOf(MemberType type, Value value) {
    auto object = ClassObject::Make(Holder(std::move(type)));
    object->members[0] = std::move(value);
    return object;
}

TEST(Writer, WritesTheDocumentedExampleByteForByte) {
    const auto bytes = Writer::Write(
        test::DocumentedExample("t2, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
    EXPECT_EQ(ToHex(FromNotation(test::DocumentedExampleNotation())), ToHex(bytes));
}

// Null runs in a single-dimension array fold into one record, sized by the run.
TEST(Writer, FoldsRunsOfNullsInSingleArrays) {
    struct Case {
        std::size_t nulls;
        const char* expected; // the elements' records
    };
    // The counts sit on both sides of each change of record: one null has its own record, 2 to 255
    // fit a one-byte count, and 256 needs the four-byte form. 70000 is 0x11170, stored low byte
    // first as 70 11 01 00, so it also covers the third count byte.
    const Case cases[] = {
        {1, "0A"}, {2, "0D 02"}, {255, "0D FF"}, {256, "0E 00010000"}, {70000, "0E 70110100"},
    };
    for (const auto& c : cases) {
        std::vector<Value> elements(c.nulls);
        // A string after the nulls ends the run before the array does. It gets id 2 in every case,
        // since nulls take no ids.
        elements.push_back(Value::String("end"));
        const auto bytes =
            Writer::Write(ArrayObject::MakeSingle(MemberType::OfObject(), std::move(elements)));
        // The array length counts the closing string too and is spelled low byte first: 255 nulls
        // give length 256, or 00 01 00 00. The top byte is fixed at 0, so a new case must keep the
        // length below 2^24.
        const auto expected =
            FromNotation(std::string("00 01000000 FFFFFFFF 01000000 00000000 "
                                     "10 01000000 ") +
                         ToHex({static_cast<std::uint8_t>(c.nulls + 1),
                                static_cast<std::uint8_t>((c.nulls + 1) >> 8),
                                static_cast<std::uint8_t>((c.nulls + 1) >> 16), 0}) +
                         " " + c.expected + R"( 06 02000000 03"end" 0B)");
        EXPECT_EQ(ToHex(expected), ToHex(bytes)) << c.nulls << " nulls";
    }
}

// Three nulls would fold to 0D 03 in a single-dimension array; here they stay three 0A records.
// The zero lower bounds do not appear in the stream for this array kind.
TEST(Writer, WritesEachNullOfARectangularArraySeparately) {
    auto grid = std::make_shared<ArrayObject>();
    grid->arrayType = BinaryArrayType::Rectangular;
    grid->elementType = MemberType::OfString();
    grid->lengths = {1, 3};
    grid->lowerBounds = {0, 0};
    grid->elements = {nullptr, nullptr, nullptr};
    EXPECT_EQ(ToHex(FromNotation("00 01000000 FFFFFFFF 01000000 00000000 "
                                 "07 01000000 02 02000000 01000000 03000000 01 0A 0A 0A 0B")),
              ToHex(Writer::Write(grid)));
}

// The array holds only references 2, 3 and 4, and the objects follow it. The first carries the
// class name and member list; the other two name object 2 as the source of their metadata and add
// just their value byte.
TEST(Writer, SendsClassMetadataOnceAndThenRefersToIt) {
    const auto point = std::make_shared<const ClassInfo>(
        ClassInfo{"P", "", {{"v", MemberType::OfPrimitive(PrimitiveType::Byte)}}});
    std::vector<Value> elements;
    for (std::uint8_t i = 1; i <= 3; ++i) {
        auto p = ClassObject::Make(point);
        p->members[0] = i;
        elements.emplace_back(p);
    }
    // A system class: no library, and the runtime's types need no BinaryLibrary.
    EXPECT_EQ(ToHex(FromNotation(R"(00 01000000 FFFFFFFF 01000000 00000000
        10 01000000 03000000 09 02000000 09 03000000 09 04000000
        04 02000000 01"P" 01000000 01"v" 00 02 01
        01 03000000 02000000 02
        01 04000000 02000000 03 0B)")),
              ToHex(Writer::Write(ArrayObject::MakeSingle(MemberType::OfObject(), elements))));
}

// Reference objects met again consume an id, as the peer's numbering does,
// unless they are the object met just before.
TEST(Writer, NumbersIdsLikeThePeer) {
    // The array takes id 1 and "s" id 2. The immediate repeat of "s" takes none, "t" gets 3, the
    // later return to "s" is written as a reference to 2 but still uses up 4, and so "u" gets 5.
    const Value shared = Value::String("s");
    const Value other = Value::String("t");
    const auto bytes = Writer::Write(ArrayObject::MakeSingle(
        MemberType::OfString(), {shared, shared, other, shared, Value::String("u")}));
    EXPECT_EQ(ToHex(FromNotation(R"(00 01000000 FFFFFFFF 01000000 00000000
        11 01000000 05000000 06 02000000 01"s" 09 02000000 06 03000000 01"t"
        09 02000000 06 05000000 01"u" 0B)")),
              ToHex(bytes));
}

// The slot is declared as object, so the value must bring its own type: 08 opens the typed record,
// 07 names the 16-bit integer, and -2 follows as FE FF. The library record comes first in the
// stream yet has id 2, because the root already holds 1.
TEST(Writer, WritesPrimitivesInObjectSlotsAsTypedMembers) {
    const auto bytes = Writer::Write(HolderOf(MemberType::OfObject(), std::int16_t{-2}));
    EXPECT_EQ(ToHex(FromNotation(R"(00 01000000 FFFFFFFF 01000000 00000000
        0C 02000000 01"L" 05 01000000 06"Holder" 01000000 05"items" 02 02000000
        08 07 FEFF 0B)")),
              ToHex(bytes));
}

TEST(Writer, RefusesValuesThatDoNotFitTheirDeclaredType) {
    struct Case {
        const char* what;
        MemberType type;
        Value value;
    };
    // Fitting is by type, not by numeric value: the 64-bit 1 is refused although 32 bits could
    // hold it. In the last case the array matches its member and only the element inside is wrong.
    const Case cases[] = {
        {"string in an Int32 member", MemberType::OfPrimitive(PrimitiveType::Int32),
         Value::String("1")},
        {"Int64 in an Int32 member", MemberType::OfPrimitive(PrimitiveType::Int32),
         std::int64_t{1}},
        {"null in a Primitive member", MemberType::OfPrimitive(PrimitiveType::Boolean), nullptr},
        {"primitive in a String member", MemberType::OfString(), std::int32_t{1}},
        {"array in a String member", MemberType::OfString(),
         ArrayObject::MakeSingle(MemberType::OfObject(), {})},
        {"wrong element type", MemberType::OfPrimitiveArray(PrimitiveType::Int32),
         ArrayObject::MakeSingle(MemberType::OfPrimitive(PrimitiveType::Int32), {true})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Writer::Write(HolderOf(c.type, c.value)), ArgumentException) << c.what;
    }
    // A root must be something that can carry an id, so a bare primitive and null are both
    // refused.
    EXPECT_THROW(Writer::Write(Value(std::int32_t{1})), ArgumentException) << "primitive root";
    EXPECT_THROW(Writer::Write(Value()), ArgumentException) << "null root";
}

TEST(Writer, RefusesAnArrayWhoseDimensionsDoNotMatchItsElements) {
    auto array = ArrayObject::MakeSingle(MemberType::OfObject(), {nullptr, nullptr});
    // Claims three elements while two are stored; writing must throw instead of emitting a length
    // the records do not match.
    array->lengths = {3};
    EXPECT_THROW(Writer::Write(array), ArgumentException);
}

// Value types are written in place, not by reference, so one that contains itself would nest
// without end.
TEST(Writer, RefusesACycleOfValueTypes) {
    const auto info = std::make_shared<const ClassInfo>(
        ClassInfo{"S", "L", {{"self", MemberType::OfClass("S", "L")}}});
    auto s = ClassObject::Make(info, true);
    s->members[0] = s; // only possible by building it by hand
    auto root = ClassObject::Make(info);
    root->members[0] = s;
    EXPECT_THROW(Writer::Write(root), ArgumentException);
    // Reached even when the expectation fails, because EXPECT_THROW does not leave the test;
    // otherwise s would keep itself alive through its own shared pointer.
    s->members[0] = nullptr; // release the cycle
}

// The byte already in the buffer must survive, with the complete stream, header included, placed
// after it.
TEST(Writer, AppendsToAGivenBuffer) {
    std::vector<std::uint8_t> buffer{0xAA};
    Writer::WriteTo(Value::String("x"), buffer);
    EXPECT_EQ(ToHex(FromNotation(R"(AA 00 01000000 FFFFFFFF 01000000 00000000
        06 01000000 01"x" 0B)")),
              ToHex(buffer));
}

TEST(Writer, WrittenGraphsReadBackTheSame) {
    for (const Value& graph : {test::EverythingGraph(), test::DocumentedExample("lib")}) {
        const auto bytes = Writer::Write(graph);
        // An empty string from CompareGraphs means no difference was found. Writing the graph that
        // was read must also reproduce the same bytes, which ties down ids and record choices as
        // well as values.
        EXPECT_EQ("", test::CompareGraphs(graph, Reader::Read(bytes)));
        EXPECT_EQ(ToHex(bytes), ToHex(Writer::Write(Reader::Read(bytes))));
    }
}

} // namespace
} // namespace tessivane::nrbf
