#pragma once

// SaveRecordIntake: the one way a record from outside becomes a state the
// game can run: the local store, an import, a restored backup, the cloud
// slot and the save tool all take records through it.
//
// Decoding proves only that the bytes are a record. Intake then refuses a
// record that holds more than SaveRecordLimits allows (as unreadable, like a
// malformed one) and repairs each value outside its range (SaveRecordRules),
// reporting every repair; the rest of the state is kept as stored.

#include "state/GameData.hpp"
#include "state/save/SaveRecordRepairs.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace tessivane {

class SaveRecordIntake {
public:
    SaveRecordIntake() = delete;

    struct Admitted {
        GameData data;             // repaired, ready to install
        SaveRecordRepairs repairs; // what was repaired, one entry per field
    };

    // A record as Base64 text (white space ignored) or as bytes. Throws an
    // Exception naming the fault when it cannot be read or is over a limit.
    [[nodiscard]] static Admitted FromText(std::string_view text);
    [[nodiscard]] static Admitted FromBytes(std::span<const std::uint8_t> bytes);
    // A state decoded another way: the limits, then the repairs.
    [[nodiscard]] static SaveRecordRepairs Admit(GameData& data);

    // For showing a record as it is stored: the state unrepaired, within
    // the limits (else it throws), with the repairs loading it would make.
    struct Inspected {
        GameData stored;
        SaveRecordRepairs repairs;
    };
    [[nodiscard]] static Inspected Inspect(std::string_view text);
};

} // namespace tessivane
