// Differential fuzz target for the two readers of the save record: the fast
// scanner of the layout the game writes and the general codec behind it.
//
// They must agree on every input: the scanner may give up on a record the
// codec reads (it then falls back to the codec), but it must never take a
// record the codec refuses, and where both read a record they must read the
// same state. The reader the game calls (scanner first, codec after) must
// refuse exactly what the codec refuses.

#include "base/Exception.hpp"
#include "base/nrbf/Reader.hpp"
#include "state/save/GameDataJson.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordScanner.hpp"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

using namespace tessivane;

namespace {

std::optional<GameData> ReadByCodec(std::span<const std::uint8_t> bytes) {
    try {
        return GameDataRecordReader::FromGraph(nrbf::Reader::Read(bytes));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<GameData> ReadAsTheGameDoes(std::span<const std::uint8_t> bytes) {
    try {
        return GameDataRecordReader::Read(bytes);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool Same(const GameData& a, const GameData& b) {
    const auto exact = GameDataJson::BigIntForm::Exact;
    return GameDataJson::ToJson(a, exact) == GameDataJson::ToJson(b, exact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<GameData> fast = GameDataRecordScanner::TryRead(bytes);
    const std::optional<GameData> codec = ReadByCodec(bytes);
    const std::optional<GameData> game = ReadAsTheGameDoes(bytes);
    if (fast && !codec) {
        std::abort(); // the scanner took a record the codec refuses
    }
    if (fast && !Same(*fast, *codec)) {
        std::abort(); // both read it, as different states
    }
    if (game.has_value() != codec.has_value() || (game && !Same(*game, *codec))) {
        std::abort(); // the game's reader and the codec disagree
    }
    return 0;
}
