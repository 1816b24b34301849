/*
 * Builds the sample graphs the reader and writer tests share, directly from objects and without
 * parsing. Class metadata is made first, then instances that hold their values in the order of
 * that metadata, then the root that ties them together. Using one Value or pointer in several
 * places makes a shared object, and tests compare those identities, so replacing a reuse with an
 * equal copy changes what the graph covers. One graph also exists as a hand-written stream, which
 * has to be kept in step with the built one.
 */
#include "nrbf/SampleGraphs.hpp"

#include <memory>

namespace tessivane::nrbf::test {

namespace {

using Info = std::shared_ptr<const ClassInfo>;

// The metadata is shared and constant, so the instances made from one Info all point to the same
// ClassInfo.
Info MakeInfo(std::string name, std::string library, std::vector<ClassInfo::Member> members) {
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::move(library), std::move(members)});
}

// Values are matched to members by position alone and nothing here checks the count, so the list
// has to follow the order given to MakeInfo. Each call makes a new object; sharing comes from
// reusing the returned pointer.
std::shared_ptr<ClassObject> Instance(const Info& info, std::vector<Value> members,
                                      bool valueType = false) {
    auto object = std::make_shared<ClassObject>();
    object->classInfo = info;
    object->members = std::move(members);
    object->valueType = valueType;
    return object;
}

} // namespace

// With the library text used in DocumentedExampleNotation, this builds the same graph as that
// stream, with the same sharing. Other library names give the same shape under another name.
Value DocumentedExample(const std::string& library) {
    const Info digitsInfo =
        MakeInfo("DigitsArray", library,
                 {{"m_data", MemberType::OfPrimitiveArray(PrimitiveType::UInt32)},
                  {"m_dataUsed", MemberType::OfPrimitive(PrimitiveType::Int32)}});
    // Classes refer to each other by name and library text, not through the Info pointers, so the
    // strings here must match those passed to MakeInfo.
    const Info bigIntInfo = MakeInfo("BigInt", library,
                                     {{"m_digits", MemberType::OfClass("DigitsArray", library)},
                                      {"m_StringWrapper", MemberType::OfString()}});
    const Info recInfo = MakeInfo("Rec", library,
                                  {{"Name", MemberType::OfString()},
                                   {"A", MemberType::OfClass("BigInt", library)},
                                   {"B", MemberType::OfClass("BigInt", library)},
                                   {"flags", MemberType::OfPrimitiveArray(PrimitiveType::Boolean)},
                                   {"unset", MemberType::OfString()}});
    const Info rootInfo = MakeInfo(
        "Root", library,
        {{"r", MemberType::OfClass("Rec", library)}, {"s", MemberType::OfClass("Rec", library)}});

    // Makes a fresh digits object, word array and string on each call. The used count is passed
    // separately because it may be smaller than the number of words.
    auto bigInt = [&](std::vector<std::uint32_t> words, std::int32_t used, std::string side) {
        auto digits = Instance(
            digitsInfo,
            {ArrayObject::MakePrimitive<std::uint32_t>(PrimitiveType::UInt32, words), used});
        return Instance(bigIntInfo, {digits, Value::String(std::move(side))});
    };
    const Value name = Value::String("userHasNoNameYet");
    // Read as two's complement with the low word first, these words are -2. Only two of the three
    // count as used, so the array length and the count differ.
    const Value minusTwo = bigInt({0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFF}, 2, "DigitsArray");
    const Value flags =
        ArrayObject::MakePrimitive<bool>(PrimitiveType::Boolean, std::vector<bool>{true, false});
    // Passing minusTwo twice makes A and B one object, and name and flags are used again in s
    // below. The trailing nullptr is the member "unset".
    auto r = Instance(recInfo, {name, minusTwo, minusTwo, flags, nullptr}, true);
    // Has its own number in A and null in B, so both kinds of member value occur for the same
    // class.
    auto s = Instance(recInfo, {name, bigInt({1, 0}, 1, "0"), nullptr, flags, nullptr}, true);
    return Instance(rootInfo, {r, s});
}

// The same graph as DocumentedExample, written as bytes in hex with quoted text. Integers are
// little-endian, and the byte before each text is its length: 39 is 57, the length of the library
// name. Editing a text means recounting that byte.
const char* DocumentedExampleNotation() {
    // The root has id 1, as the header says. Its members r and s follow inline with ids -3 and -7,
    // and s uses record 01 to take over the class metadata of -3. The rest is sent after the root
    // and reached by forward references: 5 is A and B of r, 9 is A of s, 0B and 0D are their
    // digits, 0F and 10 the word arrays, and 6 the shared flags.
    return R"(
00 01000000 FFFFFFFF 01000000 00000000
0C 02000000 39 "t2, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
05 01000000 04"Root" 02000000 01"r" 01"s"
   04 04  03"Rec" 02000000  03"Rec" 02000000  02000000
   05 FDFFFFFF 03"Rec" 05000000 04"Name" 01"A" 01"B" 05"flags" 05"unset"
      01 04 04 07 01  06"BigInt" 02000000  06"BigInt" 02000000  01  02000000
      06 04000000 10"userHasNoNameYet"
      09 05000000  09 05000000
      09 06000000
      0A
   01 F9FFFFFF FDFFFFFF
      09 04000000  09 09000000  0A  09 06000000  0A
05 05000000 06"BigInt" 02000000 08"m_digits" 0F"m_StringWrapper"
   04 01  0B"DigitsArray" 02000000  02000000
   09 0B000000  06 0C000000 0B"DigitsArray"
0F 06000000 02000000 01  01 00
01 09000000 05000000  09 0D000000  06 0E000000 01"0"
05 0B000000 0B"DigitsArray" 02000000 06"m_data" 0A"m_dataUsed"
   07 00  0F 08  02000000   09 0F000000  02000000
01 0D000000 0B000000  09 10000000  01000000
0F 0F000000 03000000 0F  FEFFFFFF FFFFFFFF FFFFFFFF
0F 10000000 02000000 0F  01000000 00000000
0B
)";
}

// A graph meant to touch many features at once: primitive members, two libraries, linked nodes,
// arrays of several kinds, runs of nulls and shared objects. ReaderTest checks parts of it by
// index and value, and the truncation test cuts its stream at each byte, so growing it makes that
// test slower by roughly the square of the size.
Value EverythingGraph() {
    const std::string lib = "Sample, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    const std::string other = "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const Info primitivesInfo = MakeInfo("Primitives", lib,
                                         {{"b", MemberType::OfPrimitive(PrimitiveType::Boolean)},
                                          {"u8", MemberType::OfPrimitive(PrimitiveType::Byte)},
                                          {"c", MemberType::OfPrimitive(PrimitiveType::Char)},
                                          {"d", MemberType::OfPrimitive(PrimitiveType::Decimal)},
                                          {"f64", MemberType::OfPrimitive(PrimitiveType::Double)},
                                          {"i16", MemberType::OfPrimitive(PrimitiveType::Int16)},
                                          {"i32", MemberType::OfPrimitive(PrimitiveType::Int32)},
                                          {"i64", MemberType::OfPrimitive(PrimitiveType::Int64)},
                                          {"i8", MemberType::OfPrimitive(PrimitiveType::SByte)},
                                          {"f32", MemberType::OfPrimitive(PrimitiveType::Single)},
                                          {"ts", MemberType::OfPrimitive(PrimitiveType::TimeSpan)},
                                          {"dt", MemberType::OfPrimitive(PrimitiveType::DateTime)},
                                          {"u16", MemberType::OfPrimitive(PrimitiveType::UInt16)},
                                          {"u32", MemberType::OfPrimitive(PrimitiveType::UInt32)},
                                          {"u64", MemberType::OfPrimitive(PrimitiveType::UInt64)}});
    // Lives in the other library, so that one graph needs two library names.
    const Info innerInfo = MakeInfo(
        "Inner", other,
        {{"x", MemberType::OfPrimitive(PrimitiveType::Int32)}, {"label", MemberType::OfString()}});
    // The member "next" names the class itself, which works because the type is only text.
    const Info nodeInfo = MakeInfo("Node", lib,
                                   {{"value", MemberType::OfPrimitive(PrimitiveType::Int64)},
                                    {"next", MemberType::OfClass("Node", lib)},
                                    {"inner", MemberType::OfClass("Inner", other)},
                                    {"any", MemberType::OfObject()}});
    // The order of these members is the order of the values in the return statement at the end.
    const Info holderInfo =
        MakeInfo("Holder", lib,
                 {{"primitives", MemberType::OfClass("Primitives", lib)},
                  {"title", MemberType::OfString()},
                  {"again", MemberType::OfString()},
                  {"nothing", MemberType::OfString()},
                  {"head", MemberType::OfClass("Node", lib)},
                  {"objects", MemberType::OfObjectArray()},
                  {"strings", MemberType::OfStringArray()},
                  {"doubles", MemberType::OfPrimitiveArray(PrimitiveType::Double)},
                  {"inners", MemberType::OfClass("Inner[]", other)},
                  {"jagged", MemberType::OfSystemClass("System.Int32[][]")},
                  {"grid", MemberType::OfSystemClass("System.String[,]")},
                  {"offset", MemberType::OfSystemClass("System.Int16[*]")},
                  {"version", MemberType::OfSystemClass("System.Version")},
                  {"boxed", MemberType::OfObject()}});
    const Info versionInfo = MakeInfo("System.Version", "",
                                      {{"_Major", MemberType::OfPrimitive(PrimitiveType::Int32)},
                                       {"_Minor", MemberType::OfPrimitive(PrimitiveType::Int32)}});

    // Many values lie outside the next smaller or the signed type: 200 is above 127, -300 needs
    // two bytes, -70000 more than two, and 1 << 40 more than four. A wrong width or sign therefore
    // shows up as a different value. The explicit types select the kind each Value holds, which
    // has to agree with primitivesInfo.
    auto primitives = Instance(
        primitivesInfo,
        {true, std::uint8_t{200}, CharValue{U'\u00e9'}, DecimalValue("-12.50"), 3.25,
         std::int16_t{-300}, std::int32_t{-70000}, std::int64_t{1} << 40, std::int8_t{-5}, 1.5f,
         TimeSpanValue{-36000000000}, DateTimeValue{(std::uint64_t{1} << 62) | 637134336000000000},
         std::uint16_t{65000}, std::uint32_t{4000000000U}, std::uint64_t{1} << 63},
        true);
    // One string reused across the graph: in two holder members, a node's label, and the object,
    // string, inner and grid arrays. In UTF-8 its 10 characters take 11 bytes, so a length counted
    // in characters would be wrong.
    const Value title = Value::String("title \u00fcber");
    // Gives a new value-type instance on each call, so equal contents never mean shared objects.
    auto inner = [&](std::int32_t x, Value label) {
        return Instance(innerInfo, {x, std::move(label)}, true);
    };
    // The nodes are built from the end, since each needs the next one to exist. Their "any"
    // members hold a double, a string and a class object in turn.
    auto tail = Instance(nodeInfo, {std::int64_t{3}, nullptr, inner(3, nullptr), 2.5});
    auto middle = Instance(nodeInfo, {std::int64_t{2}, tail, inner(2, title), Value::String("x")});
    // This Inner keeps the default valueType of false, so the same class occurs both with and
    // without that mark.
    auto head = Instance(nodeInfo, {std::int64_t{1}, middle, inner(1, Value::String("one")),
                                    Value(Instance(innerInfo, {std::int32_t{7}, nullptr}))});

    std::vector<Value> objects{std::int32_t{42}, title, nullptr, nullptr, nullptr, Value(tail)};
    // Adds 300 default-made values, which puts the second use of tail at index 306. Sent as one
    // null run, 300 is too many for the one-byte count of record 0D and needs record 0E.
    objects.resize(objects.size() + 300);
    objects.emplace_back(tail);
    objects.emplace_back(CharValue{U'z'});
    std::vector<Value> strings{Value::String("a"), nullptr, title, nullptr, nullptr,
                               Value::String("")};
    // 255 is the largest count that fits in one byte, the other side of the boundary from the 300
    // above. The empty string before it and the title after it keep the nulls from joining others.
    strings.resize(strings.size() + 255);
    strings.push_back(title);

    // Kept in a variable because the holder uses it twice, as "inners" and as "boxed".
    auto inners = ArrayObject::MakeSingle(MemberType::OfClass("Inner", other),
                                          {inner(10, nullptr), nullptr, inner(11, title)});
    auto row = [](std::vector<std::int32_t> values) {
        return Value(ArrayObject::MakePrimitive<std::int32_t>(PrimitiveType::Int32, values));
    };
    // Two rows, a gap of two nulls between them, and a last row with no elements, so null and
    // empty have to stay distinct.
    auto jagged = ArrayObject::MakeSingle(MemberType::OfPrimitiveArray(PrimitiveType::Int32),
                                          {row({1, 2}), nullptr, nullptr, row({})});
    // The elements are already arrays; only the kind has to be changed from what MakeSingle made.
    jagged->arrayType = BinaryArrayType::Jagged;
    auto grid = std::make_shared<ArrayObject>();
    grid->arrayType = BinaryArrayType::Rectangular;
    grid->elementType = MemberType::OfString();
    // Two by three, so elements must hold exactly 6 values, and lowerBounds needs one entry for
    // each dimension.
    grid->lengths = {2, 3};
    grid->lowerBounds = {0, 0};
    grid->elements = {Value::String("r0c0"), nullptr, nullptr, title, nullptr, Value::String("")};
    auto offset = std::make_shared<ArrayObject>();
    offset->arrayType = BinaryArrayType::SingleOffset;
    offset->elementType = MemberType::OfPrimitive(PrimitiveType::Int16);
    offset->lengths = {2};
    // With length 2 the valid indices are -5 and -4.
    offset->lowerBounds = {-5};
    offset->elements = {std::int16_t{7}, std::int16_t{-7}};

    // The values follow holderInfo one by one, 14 in all. Among the doubles, -0.0 equals 0.0 under
    // ==, so only a check of the bits or sign can tell whether it survived, and 1e300 is far too
    // large for a float.
    return Instance(holderInfo,
                    {primitives, title, title, nullptr, head,
                     ArrayObject::MakeSingle(MemberType::OfObject(), std::move(objects)),
                     ArrayObject::MakeSingle(MemberType::OfString(), std::move(strings)),
                     ArrayObject::MakePrimitive<double>(PrimitiveType::Double,
                                                        std::vector<double>{0.5, -0.0, 1e300}),
                     inners, jagged, grid, offset,
                     Instance(versionInfo, {std::int32_t{4}, std::int32_t{2}}), Value(inners)});
}

} // namespace tessivane::nrbf::test
