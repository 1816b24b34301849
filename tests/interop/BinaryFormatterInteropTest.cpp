// The platform serializer as the oracle for the save record. Mono's
// BinaryFormatter writes each built-in state of the C# program and our
// reader must load every field; our writer's records must be read back by
// the BinaryFormatter with every field equal; and for the same state our
// bytes should be the BinaryFormatter's bytes. States are compared whole,
// as the exact JSON that both sides dump.

#include "base/nrbf/Reader.hpp"
#include "state/save/GameDataJson.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordScanner.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveTestStates.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessivane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Runs the C# program; arguments are our own file names, quoted.
void Peer(const std::string& arguments) {
    const std::string command =
        std::string("'") + TESSIVANE_MONO + "' '" + TESSIVANE_INTEROP_PEER + "' " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Floats as 32-bit values: the peer prints a float widened to double, we
// print its shortest text; both must name the same float.
void NormaliseFloats(Json& json) {
    if (json.is_number_float()) {
        json = static_cast<double>(static_cast<float>(json.get<double>()));
    } else if (json.is_structured()) {
        for (auto& item : json) {
            NormaliseFloats(item);
        }
    }
}

Json PeerDump(const fs::path& record, const fs::path& dump) {
    Peer("dump " + Quoted(record) + " " + Quoted(dump));
    std::ifstream in(dump);
    Json json = Json::parse(in);
    NormaliseFloats(json);
    return json;
}

Json OurDump(const GameData& data) {
    Json json = test::Exact(data);
    NormaliseFloats(json);
    return json;
}

void ExpectSameState(const Json& ours, const Json& theirs) {
    EXPECT_TRUE(ours == theirs) << "differences (ours -> theirs): "
                                << Json::diff(nlohmann::json(ours), nlohmann::json(theirs)).dump(1);
}

class BinaryFormatterInterop : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A folder per test: ctest runs the tests of one state side by side.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        m_dir = fs::path(TESSIVANE_INTEROP_WORK) / GetParam() / test;
        fs::create_directories(m_dir);
        Peer("write " + GetParam() + " " + Quoted(PeerRecord()));
    }

    fs::path PeerRecord() const { return m_dir / "peer.bin"; }
    fs::path File(const std::string& name) const { return m_dir / name; }

private:
    fs::path m_dir;
};

TEST_P(BinaryFormatterInterop, OurReaderLoadsThePeersRecordWithEveryFieldEqual) {
    const GameData loaded = GameDataRecordReader::Read(ReadBytes(PeerRecord()));
    const Json theirs = PeerDump(PeerRecord(), File("peer.json"));
    ExpectSameState(OurDump(loaded), theirs);
    // Both ways in: the fast one for records laid out as the peer writes
    // them, and the general codec.
    const auto scanned = GameDataRecordScanner::TryRead(ReadBytes(PeerRecord()));
    ASSERT_TRUE(scanned.has_value());
    ExpectSameState(OurDump(*scanned), theirs);
    ExpectSameState(
        OurDump(GameDataRecordReader::FromGraph(nrbf::Reader::Read(ReadBytes(PeerRecord())))),
        theirs);
}

TEST_P(BinaryFormatterInterop, ThePeerLoadsOurRecordWithEveryFieldEqual) {
    const GameData state = GameDataRecordReader::Read(ReadBytes(PeerRecord()));
    WriteBytes(File("ours.bin"), GameDataRecordWriter().Write(state));
    ExpectSameState(OurDump(state), PeerDump(File("ours.bin"), File("ours.json")));
}

TEST_P(BinaryFormatterInterop, OurBytesAreThePeersBytesForTheSameState) {
    const auto peerBytes = ReadBytes(PeerRecord());
    const auto ourBytes = GameDataRecordWriter().Write(GameDataRecordReader::Read(peerBytes));
    ASSERT_EQ(ourBytes.size(), peerBytes.size());
    for (std::size_t i = 0; i < ourBytes.size(); ++i) {
        ASSERT_EQ(ourBytes[i], peerBytes[i]) << "first difference at byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(States, BinaryFormatterInterop,
                         ::testing::Values("fresh", "founded", "late", "odd"));

// States made by the game's own code, not by the C# program.
TEST(BinaryFormatterInteropOwnStates, ThePeerLoadsOurStatesWithEveryFieldEqual) {
    const fs::path dir = fs::path(TESSIVANE_INTEROP_WORK) / "own";
    fs::create_directories(dir);
    const std::vector<std::pair<std::string, GameData>> states = {{"fresh", test::FreshState()},
                                                                  {"late", test::LateState()}};
    for (const auto& [name, state] : states) {
        SCOPED_TRACE(name);
        WriteBytes(dir / (name + ".bin"), GameDataRecordWriter().Write(state));
        ExpectSameState(OurDump(state), PeerDump(dir / (name + ".bin"), dir / (name + ".json")));
    }
}

} // namespace
} // namespace tessivane
