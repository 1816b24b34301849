/*
 * Keeps the size of a save record within bounds in two ways. Check walks a decoded record and
 * throws at the first number, text or array over its limit, changing nothing, while Saturate
 * replaces amounts of too many words with the largest that fits and reports each one. Both walks
 * follow the member pointers of the layouts, pick an overload by the member's type, and descend
 * into products and missions, extending the dotted name as they go. The two byte checks need no
 * record, only its length.
 */
#include "state/save/SaveRecordLimits.hpp"

#include "state/MissionInfo.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "state/save/SaveRecordLimitError.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace tessivane {

namespace {

// Does not return, so callers need no path for what follows. An array one element too long reads
// "GameData.whichFloor: 1025 elements, more than the 1024 a record may hold".
[[noreturn]] void Over(const std::string& member, std::size_t size, const char* unit,
                       std::size_t limit) {
    throw SaveRecordLimitError(member + ": " + std::to_string(size) + " " + unit +
                               ", more than the " + std::to_string(limit) + " a record may hold");
}

void CheckText(const std::string& member, const std::optional<std::string>& text) {
    if (text && text->size() > SaveRecordLimits::MaxTextBytes) {
        Over(member, text->size(), "bytes of text", SaveRecordLimits::MaxTextBytes);
    }
}

// A number is limited twice: by its words, then by the text stored beside it, which could be long
// even when the digits are few. A null number passes, and is tested for first so that its digits
// are not read.
void CheckNumber(const std::string& member, const BigInt& number) {
    if (number.IsNull()) {
        return;
    }
    const auto words = static_cast<std::size_t>(number.GetDigitsArray().Count());
    if (words > static_cast<std::size_t>(SaveRecordLimits::MaxBigIntWords)) {
        Over(member, words, "words", static_cast<std::size_t>(SaveRecordLimits::MaxBigIntWords));
    }
    CheckText(member, number.GetStringWrapper());
}

template <typename Array>
void CheckLength(const std::string& member, const Array& array) {
    if (array && array->size() > SaveRecordLimits::MaxArrayLength) {
        Over(member, array->size(), "elements", SaveRecordLimits::MaxArrayLength);
    }
}

// Declared ahead because products and missions are records themselves: CheckValue calls
// CheckRecord for them, and CheckRecord calls CheckValue for each member.
template <typename Record>
void CheckRecord(const std::string& name, const Record& record,
                 std::span<const RecordField<Record>> fields);

// Values of fixed size cannot be too large, but need overloads all the same, since the visit must
// compile for every member type a layout can hold.
void CheckValue(const std::string&, bool) {}
void CheckValue(const std::string&, std::int32_t) {}
void CheckValue(const std::string&, float) {}
void CheckValue(const std::string& member, const std::optional<std::string>& text) {
    CheckText(member, text);
}
void CheckValue(const std::string& member, const BigInt& number) {
    CheckNumber(member, number);
}
void CheckValue(const std::string& member, const BoolArray& flags) {
    CheckLength(member, flags);
}
void CheckValue(const std::string& member, const ProductInfo& product) {
    CheckRecord(member, product, SaveRecordLayout::ProductInfoFields());
}
void CheckValue(const std::string& member, const MissionArray& missions) {
    // The length is checked before the slots are walked, so an over-long list is refused without
    // visiting its elements.
    CheckLength(member, missions);
    if (!missions) {
        return;
    }
    for (std::size_t i = 0; i < missions->size(); ++i) {
        CheckRecord(member + "[" + std::to_string(i) + "]", (*missions)[i],
                    SaveRecordLayout::MissionInfoFields());
    }
}

// Stands after the CheckValue overloads, since a call with a plain type such as bool finds only
// those declared before the template.
template <typename Record>
void CheckRecord(const std::string& name, const Record& record,
                 std::span<const RecordField<Record>> fields) {
    for (const auto& field : fields) {
        std::visit(
            [&](auto Record::*member) {
                CheckValue(name + "." + std::string(field.name), record.*member);
            },
            field.member);
    }
}

// --- saturation

bool OverWords(const BigInt& number) {
    return !number.IsNull() && number.GetDigitsArray().Count() > SaveRecordLimits::MaxBigIntWords;
}

class Saturation {
public:
    template <typename Record>
    void Visit(const std::string& name, Record& record,
               std::span<const RecordField<Record>> fields) {
        for (const auto& field : fields) {
            std::visit(
                [&](auto Record::*member) {
                    Bound(name + "." + std::string(field.name), record.*member);
                },
                field.member);
        }
    }
    void Missions(const std::string& name, MissionArray& missions) {
        if (!missions) {
            return;
        }
        // Must name every amount a mission holds: one left out would stay unbounded whenever the
        // named ones fit, because the walk below is then skipped and the array is not copied.
        const auto over = [](const MissionInfo& m) {
            return OverWords(m.cashThatPlayerHas) || OverWords(m.cashToComplete) ||
                   OverWords(m.cashReward);
        };
        if (std::none_of(missions->begin(), missions->end(), over)) {
            return;
        }
        missions = std::make_shared<std::vector<MissionInfo>>(*missions);
        for (std::size_t i = 0; i < missions->size(); ++i) {
            Visit(name + "[" + std::to_string(i) + "]", (*missions)[i],
                  SaveRecordLayout::MissionInfoFields());
        }
    }
    std::vector<std::string> notes;

private:
    template <typename Other>
    void Bound(const std::string&, Other&) {}
    void Bound(const std::string& member, BigInt& number) {
        if (!OverWords(number)) {
            return;
        }
        // The note is written before the number is replaced, as it quotes the old word count.
        notes.push_back(member + ": " + std::to_string(number.GetDigitsArray().Count()) +
                        " words, more than the " +
                        std::to_string(SaveRecordLimits::MaxBigIntWords) +
                        " a record may hold; saved as the largest amount it may hold");
        const BigInt& largest = SaveRecordLimits::LargestAmount();
        number = number.IsNegative() ? -largest : largest;
    }
    void Bound(const std::string& member, ProductInfo& product) {
        Visit(member, product, SaveRecordLayout::ProductInfoFields());
    }
    void Bound(const std::string& member, MissionArray& missions) { Missions(member, missions); }
};

} // namespace

// Built once, at the first call. The shift is 32 * (256 - 8) = 7936 bits, so the amount is 2^7936
// - 1: 248 words of set bits, with 8 words to spare.
const BigInt& SaveRecordLimits::LargestAmount() {
    // Well below the limit: results are stored a word or more longer than
    // their digits, and a negation or a sum of two such amounts must fit.
    static const BigInt largest = (BigInt(1) << (32 * (MaxBigIntWords - 8))) - BigInt(1);
    return largest;
}

std::vector<std::string> SaveRecordLimits::Saturate(GameData& data) {
    Saturation saturation;
    saturation.Visit("GameInformation", data.gameInfo, SaveRecordLayout::GameInformationFields());
    saturation.Visit("FloorInformation", data.floorInfo,
                     SaveRecordLayout::FloorInformationFields());
    // The notes are a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(saturation.notes);
}

void SaveRecordLimits::Check(const GameData& data) {
    CheckRecord("GameInformation", data.gameInfo, SaveRecordLayout::GameInformationFields());
    CheckRecord("FloorInformation", data.floorInfo, SaveRecordLayout::FloorInformationFields());
    CheckLength("GameData.whichFloor", data.whichFloor);
    CheckText("GameData.lastLogin", data.lastLogin);
}

void SaveRecordLimits::CheckRecordSize(std::size_t bytes) {
    if (bytes > MaxRecordBytes) {
        Over("the record", bytes, "bytes", MaxRecordBytes);
    }
}

// The Base64 of a full record of 4,194,304 bytes takes 5,592,408 of the 6,291,456 allowed, which
// leaves 699,048 for white space.
void SaveRecordLimits::CheckTextSize(std::size_t bytes) {
    if (bytes > MaxSaveTextBytes) {
        Over("the save text", bytes, "bytes", MaxSaveTextBytes);
    }
}

} // namespace tessivane
