/*
 * Condenses game data into a short summary; raw bytes first pass through the intake, so both
 * overloads fill the fields by the same rules.
 */
#include "state/save/SaveRecordSummary.hpp"

#include "state/save/SaveRecordIntake.hpp"

namespace tessivane {

SavedGameSummary SaveRecordSummary::Of(const GameData& data) {
    SavedGameSummary summary;
    summary.player = data.gameInfo.PlayerName.value_or("");
    summary.company = data.floorInfo.CompanyName.value_or("");
    summary.officeLevel = data.floorInfo.FloorLevel;
    // A null amount has no digits to print, so it shows as "0".
    summary.money = data.gameInfo.totalCash.IsNull() ? "0" : data.gameInfo.totalCash.ToString();
    return summary;
}

SavedGameSummary SaveRecordSummary::Of(std::span<const std::uint8_t> record) {
    return Of(SaveRecordIntake::FromBytes(record).data);
}

} // namespace tessivane
