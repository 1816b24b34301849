#pragma once

// SaveRecordRules: the range of every stored value the game can run on, and
// how a loaded value outside it is repaired: to the nearest valid value, or
// to a fresh game's value where there is no nearest one (NaN, an absent
// amount, a time stamp that cannot be read).
//
// The rules that hold for a whole kind of value are written once over the
// record's layout: counts and levels are never negative, amounts of money
// are never negative or absent, times are finite, arrays have at least a
// fresh game's elements. Fields with a narrower range add a rule of their
// own.
//
// A subsystem adds the rules of its own fields by writing a function
// `std::vector<SaveRecordRule> <Subsystem>RecordRules()` in its folder
// (declared in its header) and listing it in RuleSets() in
// SaveRecordRules.cpp. Each rule reports every value it changes to the
// repairs, once per field, through SaveRecordRules' helpers.

#include "state/GameData.hpp"
#include "state/save/SaveRecordRepairs.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

struct SaveRecordRule {
    std::string_view field; // what it looks at, for the documentation and tests
    std::function<void(GameData&, SaveRecordRepairs&)> apply;
};

class SaveRecordRules {
public:
    SaveRecordRules() = delete;

    // Applies every rule to `data`, recording each repair.
    static void Apply(GameData& data, SaveRecordRepairs& repairs);

    // --- helpers for the rules of each subsystem
    // Holds `value` within [low, high].
    static void Clamp(std::string field, std::int32_t& value, std::int32_t low, std::int32_t high,
                      SaveRecordRepairs& repairs);
    // Holds `value` within [low, high]; NaN becomes `fallback`, and so does
    // +infinity when `high` is not given.
    static void Clamp(std::string field, float& value, float low, std::optional<float> high,
                      float fallback, SaveRecordRepairs& repairs);
    // An index into `array`: within its elements (0 when it has none).
    template <typename Array>
    static void IndexInto(std::string field, std::int32_t& index, const Array& array,
                          SaveRecordRepairs& repairs) {
        const std::size_t size = array ? array->size() : 0;
        const auto last = static_cast<std::int32_t>(size == 0 ? 0 : size - 1);
        Clamp(std::move(field), index, 0, last, repairs);
    }
};

} // namespace tessivane
