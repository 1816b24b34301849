// Fuzz target for reading the save record, the game's untrusted input.
//
// Any input must be read or refused with one of our errors (whether the two
// readers agree is fuzz_save_readers' check). A state that was read must
// write and read back to the same bytes, and the intake (limits and repairs)
// must take it or refuse it with one of our errors; what it admits must need
// no further repair.

#include "base/Exception.hpp"
#include "base/nrbf/Reader.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordIntake.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

using namespace tessivane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::optional<GameData> general;
    try {
        general = GameDataRecordReader::FromGraph(nrbf::Reader::Read(bytes));
    } catch (const Exception&) {
        return 0;
    }
    const GameDataRecordWriter writer;
    const auto written = writer.Write(*general);
    if (writer.Write(GameDataRecordReader::Read(written)) != written) {
        std::abort(); // write, read, write is not stable
    }
    try {
        SaveRecordIntake::Admitted admitted = SaveRecordIntake::FromBytes(bytes);
        if (!SaveRecordIntake::Admit(admitted.data).Empty()) {
            std::abort(); // a repaired state still needs repairs
        }
    } catch (const Exception&) {
        return 0; // over a limit
    }
    return 0;
}
