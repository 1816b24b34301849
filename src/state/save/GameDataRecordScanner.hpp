#pragma once

// GameDataRecordScanner: the fast way in for the save record: reads a
// record laid out as the game and the platform serializer write it (one
// library, each class's metadata once and the same as ours, value records
// inline, strings inline before they are referred to, reference objects
// after the record that refers to them) straight into a GameData.
//
// It decides nothing about bad input. Any byte it does not expect -- a
// damaged stream, another record order, records it has no use for -- makes
// it give up, and GameDataRecordReader then reads the stream with the
// general, hardened codec, which accepts every valid layout and names what
// is wrong with an invalid one. Every read is bounds-checked and nothing is
// allocated beyond what the bytes left can hold.

#include "state/GameData.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace tessivane {

class GameDataRecordScanner {
public:
    GameDataRecordScanner() = delete;

    // The state, or nothing when the stream is not in the expected layout.
    [[nodiscard]] static std::optional<GameData> TryRead(std::span<const std::uint8_t> bytes);
};

} // namespace tessivane
