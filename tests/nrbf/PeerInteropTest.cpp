// The platform serializer (mono's BinaryFormatter) as the oracle: streams it
// writes are read and written back byte for byte, and streams we write are
// read by it as the same graphs. The peer program is compiled once per
// version of its source into the build folder.

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/StringObject.hpp"
#include "base/nrbf/Writer.hpp"
#include "nrbf/SampleGraphs.hpp"
#include "nrbf/StreamNotation.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace tessivane::nrbf {
namespace {

namespace fs = std::filesystem;

// Each name is a stream file "<name>.bin" written by the peer. Keep the array size in step with
// the list: with too few names the rest would be null pointers, which std::string cannot take.
const std::array<const char*, 9> kCases = {"example",    "primitives", "arrays",
                                           "nested",     "shapes",     "system",
                                           "stringroot", "arrayroot",  "objectarrayroot"};

// This text is stored inside the streams, so the byte comparison with the hand-built graph needs
// it exactly. The first part follows from the output name NrbfPeer.exe.
const char* const kPeerLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

// The stream is closed on return, so the bytes are on disk before the peer is started to read
// them.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The name goes into a shell command without quotes, so pass plain program names only.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// `status` is what pclose returns, or -1 when no pipe could be opened. It is a wait status, not
// the bare exit code (exit code 1 usually shows as 256), so compare it with 0 only.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    std::array<char, 512> buffer{};
    // Reads up to 511 characters at a time, and appending joins longer lines again. The output is
    // drained before pclose, as a child blocked on a full pipe would never end.
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    status = pclose(pipe);
    return output;
}

class PeerInterop : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. It leaves one of three states for SetUp:
    // s_dir set (ready), s_setupError set (the build failed), or both empty (no tools, so skip).
    static void SetUpTestSuite() {
#ifdef __EMSCRIPTEN__
        return; // WebAssembly cannot start the peer (no processes)
#endif
        if (!OnPath("mcs") || !OnPath("mono")) {
            return;
        }
        const fs::path source = fs::path(TESSIVANE_SOURCE_DIR) / "tests/nrbf/peer/NrbfPeer.cs";
        // The hash becomes part of the folder name, so an edited peer source gets a fresh build
        // instead of the streams of the old one.
        const std::size_t version = std::hash<std::string>{}(ReadText(source));
        const fs::path dir =
            fs::path(TESSIVANE_BINARY_DIR) / ("nrbf-peer-" + std::to_string(version));
        if (!fs::exists(dir / "streams")) {
            // Built aside and renamed, so that suites running at once never see half a folder.
            const fs::path scratch = dir.string() + ".tmp" + std::to_string(getpid());
            fs::create_directories(scratch);
            int status = 0;
            // With && the peer runs only after a successful compile, and the one status covers
            // both steps.
            const std::string log = RunCommand(
                "mcs -out:'" + (scratch / "NrbfPeer.exe").string() + "' '" + source.string() +
                    "' && mono '" + (scratch / "NrbfPeer.exe").string() + "' write '" +
                    (scratch / "streams").string() + "'",
                status);
            if (status != 0) {
                s_setupError = "building the peer failed:\n" + log;
                return;
            }
            // When another process has put its folder in place first, renaming onto that filled
            // folder fails. The error is ignored because the other build serves as well, and the
            // scratch folder is then removed. After a successful rename there is nothing left to
            // remove.
            std::error_code ignored;
            fs::rename(scratch, dir, ignored);
            fs::remove_all(scratch, ignored);
        }
        s_dir = dir;
    }

    void SetUp() override {
        // Must come before the skip: a failed build leaves s_dir empty too, and would otherwise
        // pass as a missing installation.
        if (!s_setupError.empty()) {
            FAIL() << s_setupError;
        }
        if (s_dir.empty()) {
            GTEST_SKIP() << "mono (mcs) is not installed, or cannot be started from here";
        }
    }

    static std::vector<std::uint8_t> PeerStream(const char* name) {
        return ReadBytes(s_dir / "streams" / (std::string(name) + ".bin"));
    }

    // Returns a reference, not a copy, so tests keep the decoded graph in a local for as long as
    // they use the result.
    static const ClassObject& Class(const Value& value) {
        const auto* object = value.AsClass();
        EXPECT_NE(object, nullptr);
        return **object;
    }

    // Takes a pointer so that the result of Member() can be passed straight in; elements of
    // another array are passed by address.
    static const ArrayObject& Array(const Value* value) {
        EXPECT_NE(value, nullptr);
        const auto* array = value->AsArray();
        EXPECT_NE(array, nullptr);
        return **array;
    }

    static inline fs::path s_dir;
    static inline std::string s_setupError;
};

TEST_F(PeerInterop, ReadsEveryPeerStreamAndWritesItBackByteForByte) {
    for (const char* name : kCases) {
        const auto stream = PeerStream(name);
        // A missing stream reads as empty, so this stops the test before the reader is given
        // nothing.
        ASSERT_FALSE(stream.empty()) << name;
        const Value graph = Reader::Read(stream);
        EXPECT_EQ(test::ToHex(stream), test::ToHex(Writer::Write(graph))) << name;
    }
}

// Checks the writer without the reader. In a round trip, a mistake made the same way in both could
// cancel out; here the graph comes from code.
TEST_F(PeerInterop, WritesThePeersStreamForAHandBuiltGraph) {
    EXPECT_EQ(test::ToHex(PeerStream("example")),
              test::ToHex(Writer::Write(test::DocumentedExample(kPeerLibrary))));
}

TEST_F(PeerInterop, PeerReadsOurStreamsAsTheSameGraphs) {
    // The process id keeps test processes running at once from checking or deleting each other's
    // files.
    const fs::path ours = s_dir / ("ours" + std::to_string(getpid()));
    fs::create_directories(ours);
    for (const char* name : kCases) {
        // "example" is built by hand, so the peer also judges a graph that never came from one of
        // its own streams. The others are decoded and written again.
        const Value graph = std::string(name) == "example" ? test::DocumentedExample(kPeerLibrary)
                                                           : Reader::Read(PeerStream(name));
        WriteBytes(ours / (std::string(name) + ".bin"), Writer::Write(graph));
    }
    int status = 0;
    const std::string report = RunCommand(
        "mono '" + (s_dir / "NrbfPeer.exe").string() + "' check '" + ours.string() + "'", status);
    // Removed before the checks, so the folder goes away even when they fail; the report holds
    // what is needed to explain a failure.
    fs::remove_all(ours);
    EXPECT_EQ(status, 0) << report;
    std::istringstream lines(report);
    std::size_t ok = 0;
    for (std::string line; std::getline(lines, line);) {
        // Exit status 0 alone would also fit a run that checked nothing, so there must be one "ok
        // " line for each of the nine cases.
        ok += line.rfind("ok ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(ok, kCases.size()) << report;
}

TEST_F(PeerInterop, DecodesThePeersPrimitives) {
    const Value graph = Reader::Read(PeerStream("primitives"));
    const ClassObject& object = Class(graph);
    EXPECT_EQ(object.classInfo->name, "AllPrimitives");
    EXPECT_EQ(object.classInfo->libraryName, kPeerLibrary);
    EXPECT_EQ(*object.Member("b")->Get<bool>(), true);
    EXPECT_EQ(*object.Member("u8")->Get<std::uint8_t>(), 200);
    EXPECT_EQ(object.Member("c")->Get<CharValue>()->codePoint, U'\u00e9');
    // Compared as text because the decimal carries its scale: as a number, 12.50 and 12.5 would
    // look the same.
    EXPECT_EQ(object.Member("d")->Get<DecimalValue>()->Text(), "12.50");
    EXPECT_EQ(*object.Member("f64")->Get<double>(), -3.25);
    EXPECT_EQ(*object.Member("i16")->Get<std::int16_t>(), -300);
    EXPECT_EQ(*object.Member("i32")->Get<std::int32_t>(), -70000);
    EXPECT_EQ(*object.Member("i64")->Get<std::int64_t>(), std::int64_t{1} << 40);
    EXPECT_EQ(*object.Member("i8")->Get<std::int8_t>(), -5);
    EXPECT_EQ(*object.Member("f32")->Get<float>(), 1.5f);
    // A tick is 100 nanoseconds, so this is -3600 seconds, or minus one hour.
    EXPECT_EQ(object.Member("ts")->Get<TimeSpanValue>()->ticks, -36000000000);
    // 2020-01-02 03:04:05 UTC: ticks with kind Utc (1) in the top bits.
    EXPECT_EQ(object.Member("dt")->Get<DateTimeValue>()->raw,
              (std::uint64_t{1} << 62) | 637135310450000000ULL);
    // 65000, 4000000000 and 2^63 are all too large for the signed type of the same width, so a
    // signed decode could not produce them.
    EXPECT_EQ(*object.Member("u16")->Get<std::uint16_t>(), 65000);
    EXPECT_EQ(*object.Member("u32")->Get<std::uint32_t>(), 4000000000U);
    EXPECT_EQ(*object.Member("u64")->Get<std::uint64_t>(), std::uint64_t{1} << 63);
    // Mixes characters of one, two and three UTF-8 bytes: 6 characters in 9 bytes, so mistaking
    // one count for the other would show.
    EXPECT_EQ((*object.Member("s")->AsString())->value, "caf\u00e9 \u4e2d");
}

TEST_F(PeerInterop, DecodesThePeersArrayShapes) {
    const Value graph = Reader::Read(PeerStream("shapes"));
    const ClassObject& shapes = Class(graph);
    const ArrayObject& offset = Array(shapes.Member("offset"));
    EXPECT_EQ(offset.arrayType, BinaryArrayType::SingleOffset);
    EXPECT_EQ(offset.lowerBounds, std::vector<std::int32_t>{-2});
    // `elements` is flat and counts from 0 whatever the lower bound is: with bound -2, elements[2]
    // is the C# element at index 0.
    EXPECT_EQ(*offset.elements[2].Get<std::int32_t>(), 6);
    const ArrayObject& gridOffset = Array(shapes.Member("gridOffset"));
    EXPECT_EQ(gridOffset.arrayType, BinaryArrayType::RectangularOffset);
    EXPECT_EQ(gridOffset.lowerBounds, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ((*gridOffset.elements[3].AsString())->value, "y");
    const ArrayObject& grid = Array(shapes.Member("grid"));
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    // Elements lie row by row, so with 3 columns position 3 is row 1, column 0 (1 * 3 + 0).
    EXPECT_EQ(*grid.elements[3].Get<std::int32_t>(), 4);
    const ArrayObject& jagged = Array(shapes.Member("jagged"));
    EXPECT_EQ(jagged.arrayType, BinaryArrayType::Jagged);
    EXPECT_TRUE(jagged.elements[1].IsNull());
    EXPECT_EQ(*Array(&jagged.elements[0]).elements[1].Get<std::int32_t>(), 2);
    const ArrayObject& nodes = Array(shapes.Member("nodes"));
    // Compares identity, not content: both slots must lead to one shared object, and two equal
    // copies would fail.
    EXPECT_EQ(nodes.elements[0].ObjectIdentity(), nodes.elements[3].ObjectIdentity());
    const ArrayObject& structs = Array(shapes.Member("structs"));
    EXPECT_TRUE(Class(structs.elements[0]).valueType);
}

TEST_F(PeerInterop, DecodesThePeersSystemClasses) {
    const Value graph = Reader::Read(PeerStream("system"));
    const ClassObject& system = Class(graph);
    const ClassObject& numbers = Class(*system.Member("numbers"));
    EXPECT_TRUE(numbers.classInfo->IsSystemClass());
    EXPECT_EQ(*numbers.Member("_size")->Get<std::int32_t>(), 3);
    // The backing array may be longer than the list, so `_size` tells how many elements count.
    // With 3 of them, index 2 is the last.
    EXPECT_EQ(*Array(numbers.Member("_items")).elements[2].Get<std::int32_t>(), 4);
    const ClassObject& version = Class(*system.Member("version"));
    EXPECT_EQ(version.classInfo->name, "System.Version");
    EXPECT_EQ(*version.Member("_Build")->Get<std::int32_t>(), 3);
}

} // namespace
} // namespace tessivane::nrbf
