/*
 * Turns the mission JSON into a fixed table of draw ranges, tier by tier, then kind by kind, then
 * variant by variant. From() builds each field's dotted path from its loop counters, and
 * ReadRange() reads and checks the two-number ranges. The counters start at 1 to match the names
 * in the data, while the arrays are indexed from 0.
 */
#include "scene/MissionData.hpp"

#include <array>
#include <string>

namespace tessivane {

namespace {

// The order ties names to slots: the name at index kind - 1 fills that kind's entry in draws, so
// swapping two names would swap their ranges without an error.
constexpr std::array<const char*, MissionTable::kKinds> kKindNames = {"taps", "money", "upgrades",
                                                                      "rolls", "officeLevels"};
// A reward percentage times the largest small-value draw must stay a 32-bit number.
constexpr std::int32_t kHighestPercent = 1000000;

// Relies on Fail() not returning, since the length must be settled before values[0] and values[1]
// are read.
MissionTable::Range ReadRange(const DataFile& file, const std::string& field,
                              std::int32_t highest) {
    const std::vector<std::int32_t> values = file.IntArray(field);
    if (values.size() != 2) {
        file.Fail(field, file.At(field), "a range [low, high]");
    }
    // Equal ends pass, so [5, 5] is a fixed value, while [0, 5] fails on its low end and [9, 5] on
    // its order.
    if (values[0] < 1 || values[1] < values[0] || values[1] > highest) {
        file.Fail(field, file.At(field),
                  "a range [low, high] with 1 <= low <= high <= " + std::to_string(highest));
    }
    return {values[0], values[1]};
}

} // namespace

MissionData MissionData::From(const DataFile& file) {
    MissionData data;
    for (std::int32_t tier = 1; tier <= MissionTable::kTiers; ++tier) {
        const std::string tierField = "tiers.tier" + std::to_string(tier);
        const std::string freeField = tierField + ".freeRewardPercent";
        const std::int32_t freePercent = file.Int(freeField);
        if (freePercent < 1 || freePercent > kHighestPercent) {
            file.Fail(freeField, file.At(freeField),
                      "a percentage from 1 to " + std::to_string(kHighestPercent));
        }
        data.table.freeRewardPercent.at(static_cast<std::size_t>(tier - 1)) = freePercent;
        for (std::int32_t kind = 1; kind <= MissionTable::kKinds; ++kind) {
            for (std::int32_t variant = 1; variant <= MissionTable::kVariants; ++variant) {
                // Tier 2, kind 3, variant 1 gives "tiers.tier2.upgrades.variant1", stored at
                // draws[1][2][0].
                const std::string field = tierField + "." +
                                          kKindNames.at(static_cast<std::size_t>(kind - 1)) +
                                          ".variant" + std::to_string(variant);
                MissionTable::Draw& draw = data.table.draws.at(static_cast<std::size_t>(tier - 1))
                                               .at(static_cast<std::size_t>(kind - 1))
                                               .at(static_cast<std::size_t>(variant - 1));
                draw.target = ReadRange(file, field + ".target", kHighestPercent);
                draw.rewardPercent = ReadRange(file, field + ".rewardPercent", kHighestPercent);
            }
        }
    }
    return data;
}

} // namespace tessivane
