#pragma once

// SaveRecordLimits: the sizes a save record may hold, set far above what
// any game reaches, so that a record that decodes cannot make the game
// slow or huge. Checked between decoding a record and installing it.
//
// A real record is a few kilobytes: its largest money values have a few
// dozen words, its texts are names of at most 24 characters and time
// stamps, its arrays have a dozen elements.

#include "state/GameData.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

class SaveRecordLimits {
public:
    SaveRecordLimits() = delete;

    // Storage words of one BigInt (32 bits each: about 2,460 decimal digits).
    static constexpr std::int32_t MaxBigIntWords = 256;
    // Bytes of one text (a name, a time stamp, a BigInt's side text).
    static constexpr std::size_t MaxTextBytes = 4096;
    // Elements of one array (open floors, colours, achievements, missions).
    static constexpr std::size_t MaxArrayLength = 1024;
    // Bytes of the whole record, checked before it is decoded.
    static constexpr std::size_t MaxRecordBytes = 4U << 20U;
    // Bytes of a save text (the record in Base64, white space and all),
    // checked before it is read from a file or decoded: the Base64 of the
    // largest record with room for line breaks.
    static constexpr std::size_t MaxSaveTextBytes = 6U << 20U;

    // Throws SaveRecordLimitError naming the first member over a limit.
    static void Check(const GameData& data);
    // The game's own sums and products can outgrow the word limit when a
    // record starts near it: such amounts are saved as the largest the
    // record may hold, of their sign, so that the game never writes a
    // record it would refuse. Returns one note per amount it bounded;
    // missions `data` shares with another state are copied first.
    static std::vector<std::string> Saturate(GameData& data);
    // The largest amount a record may hold.
    static const BigInt& LargestAmount();
    // Throws SaveRecordLimitError when a record of `bytes` bytes is too large.
    static void CheckRecordSize(std::size_t bytes);
    // Throws SaveRecordLimitError when a save text of `bytes` bytes is too large.
    static void CheckTextSize(std::size_t bytes);
};

} // namespace tessivane
