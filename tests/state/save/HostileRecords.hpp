#pragma once

// HostileRecords: edits that turn a game state into one no game writes but
// that the record intake admits or repairs: every count at the ends of its
// range, non-finite times, negative amounts, amounts and texts at the size
// limits. Shared by the scene's own test and the end-to-end run of the
// executable, so that both meet the same records.

#include "numbers/BigInt.hpp"
#include "state/GameData.hpp"
#include "state/MissionInfo.hpp"
#include "state/save/RecordField.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordLimits.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tessivane::test {

struct HostileEdit {
    const char* name;
    std::function<void(GameData&)> make;
};

namespace hostile {

template <typename Record, typename Value>
void SetEvery(Record& record, std::span<const RecordField<Record>> fields, const Value& value) {
    for (const auto& field : fields) {
        std::visit(
            [&](auto Record::*member) {
                if constexpr (std::is_same_v<std::remove_reference_t<decltype(record.*member)>,
                                             Value>) {
                    record.*member = value;
                }
            },
            field.member);
    }
}

// Every member of `value`'s type in the record, its missions included.
template <typename Value>
void SetEveryField(GameData& data, const Value& value) {
    SetEvery(data.gameInfo, SaveRecordLayout::GameInformationFields(), value);
    SetEvery(data.floorInfo, SaveRecordLayout::FloorInformationFields(), value);
    for (MissionInfo& mission : *data.gameInfo.missionList) {
        SetEvery(mission, SaveRecordLayout::MissionInfoFields(), value);
    }
}

// The largest amount whose storage stays within the word limit.
inline BigInt AtTheWordLimit() {
    const BigInt one(1);
    return (one << (32 * (SaveRecordLimits::MaxBigIntWords - 4))) - one;
}

} // namespace hostile

// The records the intake admits, repairing what is out of range.
inline std::vector<HostileEdit> AdmittedHostileRecords() {
    using hostile::SetEveryField;
    return {
        {"every count at its largest",
         [](GameData& d) { SetEveryField(d, std::numeric_limits<std::int32_t>::max()); }},
        {"every count at its smallest",
         [](GameData& d) { SetEveryField(d, std::numeric_limits<std::int32_t>::min()); }},
        {"every time NaN",
         [](GameData& d) { SetEveryField(d, std::numeric_limits<float>::quiet_NaN()); }},
        {"every time infinite",
         [](GameData& d) { SetEveryField(d, std::numeric_limits<float>::infinity()); }},
        {"every amount negative", [](GameData& d) { SetEveryField(d, BigInt(-12345)); }},
        {"every amount at the word limit",
         [](GameData& d) { SetEveryField(d, hostile::AtTheWordLimit()); }},
        {"every text at the size limit",
         [](GameData& d) {
             SetEveryField(
                 d, std::optional<std::string>(std::string(SaveRecordLimits::MaxTextBytes, 'W')));
         }},
    };
}

} // namespace tessivane::test
