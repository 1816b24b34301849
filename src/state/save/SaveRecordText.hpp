#pragma once

// SaveRecordText: the save record as the local store keeps it, the standard
// Base64 text of the record's bytes.
//
// Decoding accepts white space around and inside the text, as the
// platform's own decoder does, and is strict about everything else.

#include "state/GameData.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <string>
#include <string_view>

namespace tessivane {

class SaveRecordText {
public:
    SaveRecordText() = delete;

    static std::string Encode(const GameData& data,
                              std::string_view moduleName = SaveRecordSchema::DefaultModuleName);
    // Throws FormatException (not Base64), SaveRecordLimitError (a record
    // larger than SaveRecordLimits allows, before it is read),
    // nrbf::FormatError (not a well-formed stream) or SaveRecordError (not
    // a GameData record).
    [[nodiscard]] static GameData Decode(std::string_view text);

    // Empty or only white space: no record at all.
    static bool IsBlank(std::string_view text);
};

} // namespace tessivane
