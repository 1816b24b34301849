// Malformed and hostile streams: each is refused with a FormatError that
// names the problem and where it is, quickly and without allocating what
// the stream merely claims.

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/Writer.hpp"
#include "nrbf/SampleGraphs.hpp"
#include "nrbf/StreamNotation.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace tessivane::nrbf {
namespace {

using test::FromNotation;

// One record type byte and four Int32 fields, 17 bytes in all: root id 1, header id -1, version
// 1.0. The first record after it therefore starts at offset 17, and the offsets in the table below
// count from there. Changing the length of this header shifts them.
const std::string kHeader = "00 01000000 FFFFFFFF 01000000 00000000 ";

struct Hostile {
    const char* name;
    // An owning string, because most rows join kHeader with their own records at run time.
    std::string notation;
    const char* problem; // a part of the expected message
    std::size_t offset;  // where the problem is reported
};

// Passes only if reading throws a FormatError with both the expected text and the exact offset.
// The text is searched for as a part of what(), so a row may quote just the telling words, while
// the offset has to match to the byte.
void ExpectRefused(const Hostile& c) {
    const auto bytes = FromNotation(c.notation);
    try {
        static_cast<void>(Reader::Read(bytes));
        // Not fatal, so the table runs on to the next row.
        ADD_FAILURE() << c.name << ": accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
            << c.name << ": " << error.what();
        EXPECT_EQ(error.Offset(), c.offset) << c.name << ": " << error.what();
    }
}

TEST(ReaderHostileInput, RefusesMalformedStreamsNamingTheProblemAndOffset) {
    // The offset points at the item at fault, not at where reading stopped. In "duplicate id" the
    // first string record takes 1 + 4 + 2 = 7 bytes, so the second one starts at 17 + 7 = 24. In
    // "cycle of two" the closing reference sits at 17 + 9 + 5 + 9 = 40. "missing root" gives 1,
    // the root id field in the header, although the stream ends much later.
    const Hostile cases[] = {
        {"empty", "", "empty stream", 0},
        {"no header", R"(06 01000000 01"x" 0B)", "does not start with a SerializationHeader", 0},
        {"header cut short", "00 01000000 FF", "stream ends inside SerializationHeader", 5},
        {"version 2.0", "00 01000000 FFFFFFFF 02000000 00000000 0B", "format version 2.0", 9},
        {"no MessageEnd", kHeader + R"(06 01000000 01"x")", "stream ends inside record type", 24},
        {"trailing bytes", kHeader + R"(06 01000000 01"x" 0B 00)", "1 bytes follow the MessageEnd",
         25},
        {"missing root", "00 05000000 FFFFFFFF 01000000 00000000 06 01000000 01\"x\" 0B",
         "root object 5 is not in the stream", 1},
        {"unknown record", kHeader + "13", "unknown record type 0x13", 17},
        {"method call", kHeader + "15", "method call record 0x15", 17},
        {"reference at top level", kHeader + "09 01000000 0B", "0x09 is not allowed at top level",
         17},
        {"second header", kHeader + "00", "0x00 is not allowed at top level", 17},
        {"object id 0", kHeader + R"(06 00000000 01"x" 0B)", "object id 0", 17},
        {"duplicate id", kHeader + R"(06 01000000 01"x" 06 01000000 01"y" 0B)",
         "object id 1 is used twice", 24},
        {"dangling reference", kHeader + "10 01000000 01000000 09 07000000 0B",
         "reference to object 7 that is not in the stream", 26},
        {"self reference", kHeader + "10 01000000 01000000 09 01000000 0B", "closes a cycle", 26},
        {"cycle of two",
         kHeader + "10 01000000 01000000 09 02000000 10 02000000 01000000 "
                   "09 01000000 0B",
         "closes a cycle", 40},
        {"string length over 5 bytes", kHeader + "06 01000000 FFFFFFFFFF01", "longer than 5 bytes",
         22},
        {"string length over 2^31-1", kHeader + "06 01000000 FFFFFFFF0F", "exceeds 2^31-1", 22},
        {"huge string", kHeader + R"(06 01000000 FFFFFFFF07 "abc")",
         "length 2147483647 of string value exceeds the 3 bytes left", 22},
        {"2^31-1 primitive elements", kHeader + "0F 01000000 FFFFFF7F 08 00",
         "array of 2147483647 Int32 values exceeds the 1 bytes left", 27},
        {"2^31-1 object elements", kHeader + "10 01000000 FFFFFF7F 0E FFFFFF7F",
         "array of 2147483647 elements exceeds the 5 bytes left", 26},
        {"huge rectangular", kHeader + "07 01000000 02 03000000 FFFFFF7F FFFFFF7F FFFFFF7F 02 0B",
         "array dimensions exceed", 22},
        {"negative length", kHeader + "0F 01000000 FFFFFFFF 08", "negative array length -1", 22},
        {"rank 2 single array", kHeader + "07 01000000 00 02000000", "invalid rank 2", 23},
        {"rank 0", kHeader + "07 01000000 02 00000000", "invalid rank 0", 23},
        {"array type 6", kHeader + "07 01000000 06", "invalid array type 6", 22},
        {"primitive type 4", kHeader + "0F 01000000 01000000 04 00", "invalid primitive type 4",
         26},
        {"primitive type String", kHeader + "10 01000000 01000000 08 12",
         "invalid primitive type 18", 27},
        {"binary type 8", kHeader + R"(04 01000000 01"C" 01000000 01"a" 08 0B)",
         "invalid binary type 8 of member 'a'", 30},
        {"member count beyond stream", kHeader + R"(04 01000000 01"C" FFFFFF7F)",
         "member count 2147483647 exceeds", 24},
        {"undefined library", kHeader + R"(05 01000000 01"C" 00000000 09000000 0B)",
         "library id 9 was not defined", 28},
        {"duplicate library", kHeader + R"(0C 02000000 01"L" 0C 02000000 01"M")",
         "library id 2 is defined twice", 24},
        {"metadata not sent", kHeader + "01 01000000 05000000", "class metadata 5", 22},
        {"null run in a member", kHeader + R"(04 01000000 01"C" 01000000 01"a" 02 0D 02 0B)",
         "not allowed in a class member", 31},
        {"null run overruns", kHeader + "10 01000000 02000000 0D 03 0B",
         "run of 3 nulls overruns the 2 elements", 26},
        {"run of zero nulls", kHeader + "10 01000000 02000000 0E 00000000 0B", "run of 0 nulls",
         26},
        {"bad Boolean", kHeader + "0F 01000000 01000000 01 02 0B", "invalid Boolean value 2", 27},
        {"bad UTF-8 char", kHeader + "0F 01000000 01000000 03 FF 0B", "invalid UTF-8 lead byte",
         27},
        {"record inside primitive array slot", kHeader + "10 01000000 01000000 0B",
         "0x0B is not allowed as an array element", 26},
    };
    for (const auto& c : cases) {
        ExpectRefused(c);
    }
}

TEST(ReaderHostileInput, RefusesEveryTruncationOfAValidStream) {
    for (const Value& graph : {test::EverythingGraph(), test::DocumentedExample("lib")}) {
        const auto bytes = Writer::Write(graph);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::span<const std::uint8_t> prefix(bytes.data(), length);
            EXPECT_THROW(static_cast<void>(Reader::Read(prefix)), FormatError)
                << "prefix of " << length;
        }
        EXPECT_NO_THROW(static_cast<void>(Reader::Read(bytes)));
    }
}

// The depth limit is reached in two ways, each with its own message: by records nested inside each
// other while parsing, and by references that link flat records into a deep graph. Both use far
// more levels than the limit of 512, so a reader that recursed once per level would risk running
// out of stack.
TEST(ReaderHostileInput, RefusesDeepNestingWithoutDeepRecursion) {
    constexpr int kLevels = 100000;
    // Inline: each object array's only element is the next array record.
    std::vector<std::uint8_t> nested = FromNotation(kHeader);
    for (int id = 1; id <= kLevels; ++id) {
        const auto record = FromNotation("10 00000000 01000000");
        nested.insert(nested.end(), record.begin(), record.end());
        // The record is 9 bytes: type, id, length. Eight bytes back from the end is its id field,
        // just after the type byte. The int is copied in host byte order, so this relies on a
        // little-endian host with a four-byte int.
        std::memcpy(&nested[nested.size() - 8], &id, 4);
    }
    try {
        static_cast<void>(Reader::Read(nested));
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        // The nested stream has no MessageEnd, so the text check matters: a reader that ran to the
        // end would also throw, but for a different reason.
        EXPECT_NE(std::string(error.what()).find("nest deeper than 512"), std::string::npos)
            << error.what();
    }

    // By reference: flat records, but a graph 100000 levels deep.
    std::vector<std::uint8_t> chain = FromNotation(kHeader);
    // Each array holds one forward reference to the next id. The last one is empty, which ends the
    // chain without a dangling reference or a cycle.
    for (int id = 1; id <= kLevels; ++id) {
        const int next = id + 1;
        const auto record = FromNotation(id < kLevels ? "10 00000000 01000000 09 00000000"
                                                      : "10 00000000 00000000");
        // Taken before the insert, so that it is the start of the new record; records differ in
        // size, 14 bytes for a link and 9 for the last.
        const std::size_t at = chain.size();
        chain.insert(chain.end(), record.begin(), record.end());
        std::memcpy(&chain[at + 1], &id, 4);
        // The last record is only 9 bytes long and has no reference, so writing at offset 10 would
        // run past the end of the vector.
        if (id < kLevels) {
            // The referenced id follows type, id, length and the 09 byte: 1 + 4 + 4 + 1 = 10.
            std::memcpy(&chain[at + 10], &next, 4);
        }
    }
    // Completes the stream, so that depth is the only reason left to refuse it.
    chain.push_back(0x0B);
    try {
        static_cast<void>(Reader::Read(chain));
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("graph is deeper than 512"), std::string::npos)
            << error.what();
    }
}

TEST(ReaderHostileInput, BoundsTheNullsThatRunsMayAdd) {
    auto stream = [](std::int32_t count) {
        auto bytes = FromNotation(kHeader + "10 01000000 00000000 0E 00000000 0B");
        std::memcpy(&bytes[22], &count, 4);
        std::memcpy(&bytes[27], &count, 4);
        return bytes;
    };
    const Value small = Reader::Read(stream(1000));
    EXPECT_EQ((*small.AsArray())->elements.size(), 1000U);
    Reader::Options options;
    options.maxNullExpansion = 999;
    EXPECT_THROW(static_cast<void>(Reader::Read(stream(1000), options)), FormatError);
    EXPECT_THROW(static_cast<void>(Reader::Read(stream(0x7FFFFFFF))), FormatError);
}

} // namespace
} // namespace tessivane::nrbf
