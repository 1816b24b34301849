#pragma once

// RecordField: one member of a stored record: its name in the record and
// the field of the C++ struct that holds it.
//
// The member pointer's type is the member's kind, so the writer, the reader
// and the JSON form visit one table per record instead of naming every
// field three times; the company reset reads what it does with the member
// from the same table.

#include "numbers/BigInt.hpp"
#include "state/ProductInfo.hpp"
#include "state/StateArrays.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessivane {

// What a company reset does with a member of the two records of the state.
enum class OnReset : std::uint8_t {
    NewRun, // the next run's starting value, set by the reset itself
    Keep,   // carried into the next run (values and arrays as the same objects)
    Clear,  // empty: 0, false, an absent BigInt, text or array
};

template <typename Record>
struct RecordField {
    using Member = std::variant<bool Record::*, std::int32_t Record::*, float Record::*,
                                std::optional<std::string> Record::*, BigInt Record::*,
                                BoolArray Record::*, ProductInfo Record::*, MissionArray Record::*>;

    std::string_view name;
    Member member;
    OnReset onReset = OnReset::NewRun;
};

} // namespace tessivane
