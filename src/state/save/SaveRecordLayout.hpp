#pragma once

// SaveRecordLayout: the members of the four value records of the save
// record, in their stored (declaration) order.
//
// The order and the names are the record format: a member written out of
// order or under another name is a record the platform serializer reads
// differently. GameData itself (five members) and BigInt/DigitsArray (two
// each) are small enough to be spelled out where they are written and read.

#include "state/FloorInformation.hpp"
#include "state/GameInformation.hpp"
#include "state/MissionInfo.hpp"
#include "state/ProductInfo.hpp"
#include "state/save/RecordField.hpp"

#include <span>

namespace tessivane {

class SaveRecordLayout {
public:
    SaveRecordLayout() = delete;

    static std::span<const RecordField<GameInformation>> GameInformationFields();
    static std::span<const RecordField<FloorInformation>> FloorInformationFields();
    static std::span<const RecordField<MissionInfo>> MissionInfoFields();
    static std::span<const RecordField<ProductInfo>> ProductInfoFields();
};

} // namespace tessivane
