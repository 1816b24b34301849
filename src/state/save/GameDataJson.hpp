#pragma once

// GameDataJson: the save record as JSON, for people and tools.
//
// One object per record with the record's member names as keys in their
// stored order; absent values are null, bool[] and missionList are arrays,
// floats are numbers (NaN and the infinities, which JSON lacks, are the
// texts "NaN", "Infinity" and "-Infinity").
//
// A BigInt is its decimal text, or in the exact form the object
// {"value", "words", "used", "text"}: the decimal value, every allocated
// storage word, the used-word count and the side text m_StringWrapper, plus
// "ref": n when the same BigInt object is held by more than one member
// (numbered in order of first occurrence). Reading accepts either form for
// each BigInt, so an exact dump read back gives the same record bytes.

#include "state/GameData.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace tessivane {

class GameDataJson {
public:
    enum class BigIntForm { Decimal, Exact };

    GameDataJson() = delete;

    static nlohmann::ordered_json ToJson(const GameData& data,
                                         BigIntForm form = BigIntForm::Decimal);
    // ToJson as text, indented by two spaces. Texts that are not UTF-8
    // (only a foreign record has them) are shown with U+FFFD.
    static std::string ToText(const GameData& data, BigIntForm form = BigIntForm::Decimal);

    // Every member must be present with a value of its type; anything else
    // raises SaveJsonError naming the member.
    [[nodiscard]] static GameData FromJson(const nlohmann::ordered_json& json);
};

} // namespace tessivane
