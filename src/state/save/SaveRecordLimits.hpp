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

    // Throws SaveRecordLimitError naming the first member over a limit.
    static void Check(const GameData& data);
    // Throws SaveRecordLimitError when a record of `bytes` bytes is too large.
    static void CheckRecordSize(std::size_t bytes);
};

} // namespace tessivane
