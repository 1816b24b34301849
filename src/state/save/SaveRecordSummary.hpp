#pragma once

// SaveRecordSummary: the summary of a record (names, office level, money)
// taken through the intake, so a record that would not load gives none.

#include "platform/SavedGameSummary.hpp"
#include "state/GameData.hpp"

#include <cstdint>
#include <span>

namespace tessivane {

class SaveRecordSummary {
public:
    SaveRecordSummary() = delete;

    static SavedGameSummary Of(const GameData& data);
    // Throws an Exception naming the fault when the bytes do not load.
    static SavedGameSummary Of(std::span<const std::uint8_t> record);
};

} // namespace tessivane
