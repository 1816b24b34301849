// Streams found by fuzzing the reader, kept as regression cases: each must
// be refused with the same error, or (the accepted ones) read back the same
// after writing. New finds of the fuzz run go into these tables.

#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/Writer.hpp"
#include "nrbf/GraphComparison.hpp"
#include "nrbf/StreamNotation.hpp"

#include <gtest/gtest.h>

namespace tessivane::nrbf {
namespace {

// Both strings are compared in full by the test below, so rewording an error in the reader also
// means updating the matching row here.
struct Found {
    const char* hex;
    const char* problem;
};

TEST(ReaderFuzzRegression, RefusesTheMalformedStreamsTheFuzzerFound) {
    // The messages quote numbers decoded little-endian from the stream. In the first row the array
    // length 08000800 is 524296 and the null run 0E 01FFFF7E asks for 2130706177, so the run
    // cannot fit. In the fourth, the last bytes 04 66 69 0B are taken as a member count of
    // 191456772, which swallows the final 0B and leaves 0 bytes.
    const Found cases[] = {
        {"0001000000FFFFFFFF01000000000000001001000000080008000E01FFFF7E",
         "run of 2130706177 nulls overruns the 524296 elements left in the array"},
        {"0001000000FFFFFFFF0100000000000000100100000001C7FD00",
         "array of 16631553 elements exceeds the 0 bytes left"},
        {"0001180000FFFFFFFF01000000000000000701FF5D000001000000FFFF000801"
         "0B",
         "array dimensions exceed what the 1 bytes left can hold"},
        {"0001000000FFFFFFFF01000000000000000C02000000014C0300000000000466"
         "690B",
         "member count 191456772 exceeds the 0 bytes left"},
        {"000100000AFFFFFFFF0100000000000000100100000000000000100100000000"
         "002777",
         "object id 1 is used twice"},
        {"0001000000FFFFFFFF0100000000000000100100000002000000090200000009"
         "0200FF000B",
         "reference to object 2 that is not in the stream"},
        {"0001000000FFFFFFFF0100000000000000100100000002000000090100000006"
         "03000031000B",
         "reference to object 1 closes a cycle"},
        {"0001000000070000950100000000000000100100010000000F000F2900000007"
         "00000001000100000000EF",
         "invalid Boolean value 239"},
        {"0001000000FFFFFF3001000000000000000F0900000031000000033D01000100"
         "6C6C2C01000000F6AD9090F0B0F0F004000000F0F0F0F0F00808080808080808"
         "08080808080808022902006E535353",
         "invalid UTF-8 sequence in Char"},
        {"0001000000FFFFFFFF01000000000000000F09000000030000000C020000003D"
         "53616D706C652C2073696F6E05626F7800000004400F790000000200F8FF0701"
         "0000007E02000000006060000000080B",
         "negative member count -134217216"},
        {"0001000001FFFFFFFF01000000000000000C02000000397432FD890000606000"
         "003D6E302E302E302E302C2043756C747572653D6E65757472616C2C203B7562"
         "6C69634B6579546F6B656E2A0000016C050100000004526F6F74020000000000"
         "066D00",
         "invalid binary type 109 of member ''"},
        {"0001000000FFFFFF1201000000000000000C020000003D53616D706C652C2056"
         "657273696F6E3D07000000332E346D0043756C747572653D6E65757472616C2C"
         "21507500013F5B00FFFFFFFF01000000000000080C02000000133974FF000801"
         "006D2E6E745D5B5D5300000000",
         "library id 2 is defined twice"},
        {"000101000060FFFFFF010000000000000001005B00000268690B",
         "ClassWithId refers to class metadata 191457282 that was not sent"},
    };
    for (const auto& c : cases) {
        try {
            static_cast<void>(Reader::Read(test::FromNotation(c.hex)));
            // This failure is not fatal, so one accepted stream does not hide the results of the
            // rows after it.
            ADD_FAILURE() << c.hex << ": accepted";
        } catch (const FormatError& error) {
            // Only a FormatError counts as a refusal. Another exception type leaves the loop and
            // fails the test before the remaining rows run.
            EXPECT_EQ(error.Problem(), c.problem) << c.hex;
        }
    }
}

TEST(ReaderFuzzRegression, AcceptedStreamsReadBackTheSameAfterWriting) {
    // An empty array whose id is 2, matching the root id in its header, so the root need not be
    // object 1.
    const char* const accepted[] = {
        "00020000000035FFFF01000000000000001102000000000000000B",
    };
    for (const char* hex : accepted) {
        // A refusal here is not caught and fails the test by its exception.
        const Value graph = Reader::Read(test::FromNotation(hex));
        // The comparison is between graphs, not bytes, so the writer may number or lay out records
        // differently from the input as long as the second read gives the same graph.
        EXPECT_EQ("", test::CompareGraphs(graph, Reader::Read(Writer::Write(graph)))) << hex;
    }
}

} // namespace
} // namespace tessivane::nrbf
