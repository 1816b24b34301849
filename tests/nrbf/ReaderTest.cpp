/*
 * Checks that valid streams are read into the right graph: values, shared identity, class
 * metadata, null runs and the depth limit. Most tests write the stream by hand in notation, turn
 * it into bytes and read it through one helper; the last one reads back what the writer made from
 * a sample graph. The tests then walk from the root through members by name. The references they
 * take point into objects owned by the root Value, so that value has to stay alive to the end of
 * the test.
 */
#include "base/nrbf/Reader.hpp"

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/StringObject.hpp"
#include "base/nrbf/Writer.hpp"
#include "nrbf/SampleGraphs.hpp"
#include "nrbf/StreamNotation.hpp"

#include <gtest/gtest.h>

namespace tessivane::nrbf {
namespace {

using test::FromNotation;

// Names object 1 as the root, so each body joined to it has to define an object with id 1.
const std::string kHeader = "00 01000000 FFFFFFFF 01000000 00000000 ";

// The byte buffer is a temporary that is gone when this returns, so the tests also depend on the
// graph not pointing into its input.
Value ReadNotation(const std::string& notation, const Reader::Options& options = {}) {
    return Reader::Read(FromNotation(notation), options);
}

// The value must hold a class object, as the result is dereferenced without a check. The reference
// is valid only while something still owns that object.
const ClassObject& AsClass(const Value& value) {
    return **value.AsClass();
}

// In the sample, r refers to objects 4, 5 and 6 and s to 4, 6 and 9, several of them before their
// records appear. Comparing identities rather than contents shows that two references to one id
// give one object and not two equal copies.
TEST(Reader, ResolvesForwardReferencesAndKeepsSharedObjectsShared) {
    const Value root = ReadNotation(test::DocumentedExampleNotation());
    const ClassObject& object = AsClass(root);
    ASSERT_EQ(object.classInfo->name, "Root");
    const ClassObject& r = AsClass(*object.Member("r"));
    const ClassObject& s = AsClass(*object.Member("s"));
    EXPECT_TRUE(r.valueType);
    EXPECT_EQ(r.classInfo, s.classInfo) << "ClassWithId shares the first record's metadata";
    EXPECT_EQ(r.Member("A")->ObjectIdentity(), r.Member("B")->ObjectIdentity());
    EXPECT_EQ(r.Member("Name")->ObjectIdentity(), s.Member("Name")->ObjectIdentity());
    EXPECT_EQ(r.Member("flags")->ObjectIdentity(), s.Member("flags")->ObjectIdentity());
    EXPECT_TRUE(r.Member("unset")->IsNull());
    EXPECT_TRUE(s.Member("B")->IsNull());
    const ClassObject& minusTwo = AsClass(*r.Member("A"));
    // Object 5 was sent at top level with a positive id, while r was sent inline with id -3 and
    // reads as a value type.
    EXPECT_FALSE(minusTwo.valueType);
    EXPECT_EQ((*minusTwo.Member("m_StringWrapper")->AsString())->value, "DigitsArray");
    const ArrayObject& words = **AsClass(*minusTwo.Member("m_digits")).Member("m_data")->AsArray();
    // Fatal, because the next line indexes into the elements.
    ASSERT_EQ(words.elements.size(), 3U);
    EXPECT_EQ(*words.elements[0].Get<std::uint32_t>(), 0xFFFFFFFEU);
    // The used count is a member of its own, 2 here, and is not derived from the three words in
    // the array.
    EXPECT_EQ(*AsClass(*minusTwo.Member("m_digits")).Member("m_dataUsed")->Get<std::int32_t>(), 2);
}

TEST(Reader, ReadsClassesSentWithoutMemberTypes) {
    // ClassWithMembers: every member is a record; primitives come typed.
    const std::string stream = kHeader + R"(0C 02000000 01"L"
        03 01000000 01"C" 02000000 01"a" 01"b" 02000000
        08 08 05000000  06 03000000 02"hi" 0B)";
    // Member a is record 08 with primitive type 08 and the value 5; member b is a string record.
    const Value plain = ReadNotation(stream);
    // With no types in the stream, the metadata falls back to Object for a member.
    EXPECT_EQ(AsClass(plain).classInfo->members[0].type, MemberType::OfObject());
    EXPECT_EQ(*AsClass(plain).Member("a")->Get<std::int32_t>(), 5);
    EXPECT_EQ((*AsClass(plain).Member("b")->AsString())->value, "hi");

    // With a resolver the members' types are known out of band: here a raw Int32.
    Reader::Options options;
    // The resolver gets the library's name, not its id 2, and returns one type per member in the
    // order of the names.
    options.memberTypeResolver =
        [](const std::string& name, const std::string& library,
           const std::vector<std::string>& members) -> std::optional<std::vector<MemberType>> {
        EXPECT_EQ(name, "C");
        EXPECT_EQ(library, "L");
        EXPECT_EQ(members.size(), 2U);
        return std::vector<MemberType>{MemberType::OfPrimitive(PrimitiveType::Int32),
                                       MemberType::OfString()};
    };
    // The bytes 07000000 are now the Int32 itself. Without the resolver the 07 would be taken for
    // a record type. The String member is still sent as a record, here the null record 0A.
    const Value typed = ReadNotation(kHeader + R"(0C 02000000 01"L"
        03 01000000 01"C" 02000000 01"a" 01"b" 02000000
        07000000  0A 0B)",
                                     options);
    EXPECT_EQ(*AsClass(typed).Member("a")->Get<std::int32_t>(), 7);
    EXPECT_TRUE(AsClass(typed).Member("b")->IsNull());
}

TEST(Reader, ReadsLibrariesAnnouncedBetweenMemberValues) {
    // Member v is an Object, but a library record comes before its value. That record has to be
    // registered and passed over, so that the class after it can name library 2 and become the
    // value.
    const Value root = ReadNotation(kHeader + R"(
        04 01000000 01"O" 01000000 01"v" 02
           0C 02000000 01"L"
           05 FEFFFFFF 01"S" 01000000 01"x" 00 02 02000000 2A
        0B)");
    const ClassObject& inner = AsClass(*AsClass(root).Member("v"));
    EXPECT_EQ(inner.classInfo->libraryName, "L");
    EXPECT_EQ(*inner.Member("x")->Get<std::uint8_t>(), 42);
}

TEST(Reader, ExpandsRunsOfNulls) {
    // Slot 0 comes from 0A, slots 1 to 3 from the short run 0D 03, slot 4 is the string, and slots
    // 5 to 7 come from 0E, whose count takes four bytes: 1 + 3 + 1 + 3 = 8.
    const Value root = ReadNotation(kHeader + R"(10 01000000 08000000
        0A 0D 03 06 02000000 01"s" 0E 03000000 0B)");
    const ArrayObject& array = **root.AsArray();
    ASSERT_EQ(array.elements.size(), 8U);
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7}) {
        EXPECT_TRUE(array.elements[i].IsNull()) << i;
    }
    EXPECT_EQ((*array.elements[4].AsString())->value, "s");
}

TEST(Reader, AcceptsAGraphExactlyAsDeepAsTheLimit) {
    // Arrays 1 -> 2 -> 3 -> 4 by reference: three levels below the root.
    const std::string chain = kHeader + R"(10 01000000 01000000 09 02000000
        10 02000000 01000000 09 03000000
        10 03000000 01000000 09 04000000
        10 04000000 00000000 0B)";
    Reader::Options options;
    // Reading the same chain with 3 and then 2 pins the limit as inclusive.
    options.maxDepth = 3;
    EXPECT_NO_THROW(ReadNotation(chain, options));
    options.maxDepth = 2;
    EXPECT_THROW(ReadNotation(chain, options), FormatError);
}

// The literals below repeat values and positions from EverythingGraph, so the two have to change
// together.
TEST(Reader, ReadsWhatTheWriterWritesForEveryRecordKind) {
    const Value graph = test::EverythingGraph();
    const auto bytes = Writer::Write(graph);
    const Value read = Reader::Read(bytes);
    const ClassObject& holder = AsClass(read);
    const ClassObject& primitives = AsClass(*holder.Member("primitives"));
    EXPECT_EQ(primitives.Member("c")->Get<CharValue>()->codePoint, U'\u00e9');
    EXPECT_EQ(primitives.Member("d")->Get<DecimalValue>()->Text(), "-12.50");
    EXPECT_EQ(holder.Member("title")->ObjectIdentity(), holder.Member("again")->ObjectIdentity());
    const ArrayObject& objects = **holder.Member("objects")->AsArray();
    // Six first elements, 300 added by resize and two appended ones make 308; the shared node sits
    // at 5 and again at 306.
    EXPECT_EQ(objects.elements.size(), 308U);
    EXPECT_EQ(*objects.elements[0].Get<std::int32_t>(), 42);
    EXPECT_EQ(objects.elements[5].ObjectIdentity(), objects.elements[306].ObjectIdentity());
    const ArrayObject& offset = **holder.Member("offset")->AsArray();
    EXPECT_EQ(offset.lowerBounds, std::vector<std::int32_t>{-5});
    // The two members have different declared types, yet must lead to the same array.
    EXPECT_EQ(holder.Member("inners")->ObjectIdentity(), holder.Member("boxed")->ObjectIdentity());
}

} // namespace
} // namespace tessivane::nrbf
