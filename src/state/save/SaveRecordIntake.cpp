#include "state/save/SaveRecordIntake.hpp"

#include "state/save/GameDataRecordReader.hpp"
#include "state/save/SaveRecordLimits.hpp"
#include "state/save/SaveRecordRules.hpp"
#include "state/save/SaveRecordText.hpp"

#include <utility>

namespace tessivane {

namespace {

GameData DecodeWithinLimits(std::string_view text) {
    // A huge text is refused before it is decoded, whatever it holds; the
    // record it decodes to is checked before it is read.
    SaveRecordLimits::CheckTextSize(text.size());
    GameData data = SaveRecordText::Decode(text);
    SaveRecordLimits::Check(data);
    return data;
}

} // namespace

SaveRecordIntake::Admitted SaveRecordIntake::FromText(std::string_view text) {
    GameData data = DecodeWithinLimits(text);
    SaveRecordRepairs repairs;
    SaveRecordRules::Apply(data, repairs);
    return {std::move(data), std::move(repairs)};
}

SaveRecordIntake::Admitted SaveRecordIntake::FromBytes(std::span<const std::uint8_t> bytes) {
    SaveRecordLimits::CheckRecordSize(bytes.size());
    GameData data = GameDataRecordReader::Read(bytes);
    SaveRecordRepairs repairs = Admit(data);
    return {std::move(data), std::move(repairs)};
}

// Repairs data in place. A state over a limit throws before any repair is made.
SaveRecordRepairs SaveRecordIntake::Admit(GameData& data) {
    SaveRecordLimits::Check(data);
    SaveRecordRepairs repairs;
    SaveRecordRules::Apply(data, repairs);
    return repairs;
}

SaveRecordIntake::Inspected SaveRecordIntake::Inspect(std::string_view text) {
    GameData stored = DecodeWithinLimits(text);
    // Repairs change arrays in place, and a copy shares them: repair a
    // second decoding instead.
    GameData repaired = SaveRecordText::Decode(text);
    // The second decoding needs no limit check, as the same text has just passed. Only its repairs
    // are returned; the repaired state is dropped.
    SaveRecordRepairs repairs;
    SaveRecordRules::Apply(repaired, repairs);
    return {std::move(stored), std::move(repairs)};
}

} // namespace tessivane
