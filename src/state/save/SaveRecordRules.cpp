/*
 * Brings the values of a loaded record into the range the game runs on, changing the record in
 * place and logging each change in a SaveRecordRepairs. Apply runs a list of rules in a fixed
 * order on the same data, so a later rule sees what the earlier ones repaired. The first rule
 * walks the game and floor records by member type, with a default GameData as the reference; after
 * it come the two index fields, the mission slots and the growth rules. The two Clamp methods do
 * the number repairs and leave values already in range unlogged.
 */
#include "state/save/SaveRecordRules.hpp"

#include "base/DateTime.hpp"
#include "base/FloatText.hpp"
#include "base/ForeignText.hpp"
#include "growth/GrowthRecordRules.hpp"
#include "state/MissionInfo.hpp"
#include "state/MissionListRepair.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessivane {

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Counts and levels whose range is narrower than "not negative".
struct IntRange {
    // The bare member name, without a record's prefix, so one entry covers that name in whichever
    // walked record has it. It must match the layout's spelling exactly: an entry that matches
    // nothing has no effect, and the member gets the default range.
    std::string_view field;
    std::int32_t low;
    std::int32_t high;
};
// Both ends are inclusive. An integer not listed here may run from 0 to kInt32Max, so a stored 0
// is kept there but becomes 1 in FloorLevel.
constexpr std::array kIntRanges{
    // Levels, multipliers and targets start at 1 and only grow.
    IntRange{"FloorLevel", 1, kInt32Max},
    IntRange{"ManualProductionLevel", 1, kInt32Max},
    IntRange{"MarketingLevel", 1, kInt32Max},
    IntRange{"BoxPriceLevel", 1, kInt32Max},
    IntRange{"OfflineIncomeLevel", 1, kInt32Max},
    IntRange{"Marketing", 1, kInt32Max},
    IntRange{"SalesPerClick", 1, kInt32Max},
    IntRange{"FloorMilestoneMultiplier", 1, kInt32Max},
    IntRange{"TaskPointsToReward", 1, kInt32Max},
    // Switches.
    IntRange{"playerSound", 0, 1},
    IntRange{"playerMusic", 0, 1},
};

// Times and fractions; NaN becomes the fresh game's value.
struct FloatRange {
    std::string_view field;
    float low;
    // Without an upper end, finite values may grow freely, but +infinity is replaced by the fresh
    // game's value.
    std::optional<float> high;
};
// With both ends set, as for TimeToAutoClick, a stored 0 becomes 0.01 and both 9 and +infinity
// become 5.
constexpr std::array kFloatRanges{
    // The sales cycle starts at 5 s and upgrades only shorten it.
    FloatRange{"TimeToAutoClick", 0.01f, 5.0f},
    FloatRange{"bonusTimeLeft", 0.0f, std::nullopt},
    FloatRange{"fillPercentageToSet", 0.0f, std::nullopt},
    FloatRange{"timeLeftToBuildFloor", 0.0f, std::nullopt},
};

// Time stamps the game reads back as dates.
constexpr std::array<std::string_view, 2> kTimeStamps{"firstLogin", "lastResetTime"};

// Returns a pointer into the table itself, or null for a field without an entry, which the callers
// take as "use the default range".
template <typename Table>
auto Find(const Table& table, std::string_view field) -> const typename Table::value_type* {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const auto& entry) { return entry.field == field; });
    return it == table.end() ? nullptr : &*it;
}

std::string FloatValue(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return FloatText::General(value);
}

std::string NumberText(const BigInt& number) {
    return number.IsNull() ? "(none)" : ForeignText::Escaped(number.ToString());
}

// The quotes tell an empty text, shown as "", from an absent one, shown as (none).
std::string TextValue(const std::optional<std::string>& text) {
    return text ? "\"" + ForeignText::Escaped(*text) + "\"" : "(none)";
}

// An absent stamp and one that does not parse are treated alike: both become the current time. The
// old text is logged before it is overwritten.
void RepairTimeStamp(const std::string& field, std::optional<std::string>& stamp,
                     SaveRecordRepairs& repairs) {
    if (stamp && DateTime::TryParse(*stamp)) {
        return;
    }
    std::string now = DateTime::Now().ToString();
    repairs.Add(field, stamp ? "unreadable time stamp " + TextValue(stamp) : "(none)",
                "\"" + now + "\"");
    stamp = std::move(now);
}

// The rules for a whole kind of value, over the fields of one record,
// with a fresh record as the reference.
class KindRules {
public:
    explicit KindRules(SaveRecordRepairs& repairs) : m_repairs(repairs) {}

    // Applies each member pointer to both records, so a value is always judged beside its own
    // counterpart in the fresh one. The dotted path goes into the log, while the bare name looks
    // up the range tables.
    template <typename Record>
    void Walk(const std::string& name, Record& record, const Record& fresh,
              std::span<const RecordField<Record>> fields) {
        for (const auto& field : fields) {
            std::visit(
                [&](auto Record::*member) {
                    Value(name + "." + std::string(field.name), field.name, record.*member,
                          fresh.*member);
                },
                field.member);
        }
    }

private:
    void Value(const std::string&, std::string_view, bool&, bool) {}

    // An integer out of range goes to the nearest end, not to the fresh value: -3 in SalesPerClick
    // becomes 1.
    void Value(const std::string& path, std::string_view field, std::int32_t& value, std::int32_t) {
        const IntRange* range = Find(kIntRanges, field);
        SaveRecordRules::Clamp(path, value, range ? range->low : 0, range ? range->high : kInt32Max,
                               m_repairs);
    }

    // A float without an entry keeps any finite value, as its lower end is the lowest finite
    // float. NaN and +infinity take the fresh value.
    void Value(const std::string& path, std::string_view field, float& value, float fresh) {
        const FloatRange* range = Find(kFloatRanges, field);
        SaveRecordRules::Clamp(path, value,
                               range ? range->low : std::numeric_limits<float>::lowest(),
                               range ? range->high : std::nullopt, fresh, m_repairs);
    }

    void Value(const std::string& path, std::string_view field, std::optional<std::string>& text,
               const std::optional<std::string>&) {
        if (std::find(kTimeStamps.begin(), kTimeStamps.end(), field) != kTimeStamps.end()) {
            RepairTimeStamp(path, text, m_repairs);
        }
    }

    // Amounts of money and their price bases are never negative, and never
    // absent where a fresh game has one.
    void Value(const std::string& path, std::string_view, BigInt& number, const BigInt& fresh) {
        // A null amount is legitimate where the fresh record has none either. The return below
        // keeps the sign test away from numbers without a value.
        if (number.IsNull()) {
            if (!fresh.IsNull()) {
                m_repairs.Add(path, "(none)", NumberText(fresh));
                number = fresh;
            }
            return;
        }
        if (number.IsNegative()) {
            m_repairs.Add(path, NumberText(number), "0");
            number = BigInt(0);
        }
    }

    // Arrays hold at least a fresh game's elements: the game indexes them
    // by its own tables.
    void Value(const std::string& path, std::string_view, BoolArray& flags,
               const BoolArray& fresh) {
        if (!fresh) {
            return;
        }
        const std::size_t had = flags ? flags->size() : 0;
        if (had >= fresh->size()) {
            return;
        }
        // Starts from the fresh array and lays the stored flags over its front. With 2 stored
        // flags and 4 fresh ones, the first two are the player's and the last two the fresh
        // game's. Arrays as long as the fresh one or longer never get here.
        auto padded = std::make_shared<std::vector<bool>>(*fresh);
        for (std::size_t i = 0; i < had; ++i) {
            (*padded)[i] = (*flags)[i];
        }
        m_repairs.Add(path, flags ? std::to_string(had) + " elements" : "(none)",
                      std::to_string(fresh->size()) + " elements");
        if (flags) {
            *flags = *padded; // the same array object, as other members may share it
        } else {
            flags = padded;
        }
    }

    // Mission slots are the missions' own rule (MissionListRepair).
    void Value(const std::string&, std::string_view, MissionArray&, const MissionArray&) {}

    void Value(const std::string& path, std::string_view, ProductInfo& product,
               const ProductInfo& fresh) {
        Walk(path, product, fresh, SaveRecordLayout::ProductInfoFields());
    }

    SaveRecordRepairs& m_repairs;
};

// The state's own fields with a range set by another field.
std::vector<SaveRecordRule> StateRecordRules() {
    // The walk by kind has to come first: it pads isColorOpen and isFloorOpen to at least the
    // fresh game's length, and the two index rules then hold the player's choices against those
    // arrays.
    return {
        {"GameInformation (every member by its kind)",
         [](GameData& data, SaveRecordRepairs& repairs) {
             const GameData fresh;
             KindRules kinds(repairs);
             kinds.Walk("GameInformation", data.gameInfo, fresh.gameInfo,
                        SaveRecordLayout::GameInformationFields());
             kinds.Walk("FloorInformation", data.floorInfo, fresh.floorInfo,
                        SaveRecordLayout::FloorInformationFields());
             RepairTimeStamp("GameData.lastLogin", data.lastLogin, repairs);
         }},
        {"GameInformation.playerColorChoice",
         [](GameData& data, SaveRecordRepairs& repairs) {
             SaveRecordRules::IndexInto("GameInformation.playerColorChoice",
                                        data.gameInfo.playerColorChoice, data.gameInfo.isColorOpen,
                                        repairs);
         }},
        {"GameInformation.playerFloorChoice",
         [](GameData& data, SaveRecordRepairs& repairs) {
             SaveRecordRules::IndexInto("GameInformation.playerFloorChoice",
                                        data.gameInfo.playerFloorChoice, data.gameInfo.isFloorOpen,
                                        repairs);
         }},
    };
}

// A slot's counts, targets, indices and rewards are never negative, those
// its kind does not use as much as the others (the kind itself is the slot
// rule's: an unknown one clears the slot).
void RepairNegativeMissionFields(const MissionArray& missions, SaveRecordRepairs& repairs) {
    for (std::size_t slot = 0; missions && slot < missions->size(); ++slot) {
        // The array is const here only as a pointer; its missions are not, so the repairs reach
        // every holder of the same array.
        MissionInfo& mission = (*missions)[slot];
        for (const auto& field : SaveRecordLayout::MissionInfoFields()) {
            // Picks out the integer members by type: the result is null for a member of another
            // type, which is skipped. An integer added to the layout is therefore covered without
            // a change here.
            const auto* count = std::get_if<std::int32_t MissionInfo::*>(&field.member);
            if (count != nullptr && field.name != "missionType") {
                SaveRecordRules::Clamp("GameInformation.missionList[" + std::to_string(slot) +
                                           "]." + std::string(field.name),
                                       mission.*(*count), 0, kInt32Max, repairs);
            }
        }
    }
}

// The mission slots: three, each one the missions can count and pay.
std::vector<SaveRecordRule> MissionRecordRules() {
    return {{"GameInformation.missionList", [](GameData& data, SaveRecordRepairs& repairs) {
                 // The slots are repaired before their fields, so the clamping below works on the
                 // list as this step leaves it.
                 for (std::string& change : MissionListRepair::Repair(data.gameInfo)) {
                     repairs.AddNote("GameInformation.missionList", std::move(change));
                 }
                 RepairNegativeMissionFields(data.gameInfo.missionList, repairs);
             }}};
}

// Every subsystem's rules, the kinds first.
std::vector<SaveRecordRule> RuleSets() {
    std::vector<SaveRecordRule> rules = StateRecordRules();
    // The elements of a braced list are const, so the rules are copied, not moved. The order in
    // the braces is the order in which they run.
    for (auto&& more : {MissionRecordRules(), GrowthRecordRules()}) {
        rules.insert(rules.end(), more.begin(), more.end());
    }
    return rules;
}

} // namespace

// The list is built anew for each call and lives until the loop ends. Repairs add up in `repairs`,
// which is not cleared first.
void SaveRecordRules::Apply(GameData& data, SaveRecordRepairs& repairs) {
    for (const SaveRecordRule& rule : RuleSets()) {
        rule.apply(data, repairs);
    }
}

// Needs low <= high, as std::clamp does. A value on either end counts as in range and adds no
// entry.
void SaveRecordRules::Clamp(std::string field, std::int32_t& value, std::int32_t low,
                            std::int32_t high, SaveRecordRepairs& repairs) {
    const std::int32_t repaired = std::clamp(value, low, high);
    if (repaired != value) {
        repairs.Add(std::move(field), std::to_string(value), std::to_string(repaired));
        value = repaired;
    }
}

// The fallback stands in where no nearest end makes sense: for NaN, and for +infinity without an
// upper end. It is installed as given, without being clamped, so the caller must pass one within
// the range. Other values are raised to low first and then cut to high.
void SaveRecordRules::Clamp(std::string field, float& value, float low, std::optional<float> high,
                            float fallback, SaveRecordRepairs& repairs) {
    float repaired = value;
    if (std::isnan(value) || (std::isinf(value) && value > 0 && !high)) {
        repaired = fallback;
    } else {
        repaired = std::max(value, low);
        if (high) {
            repaired = std::min(repaired, *high);
        }
        if (std::isinf(repaired)) { // -infinity with no lower bound
            repaired = fallback;
        }
    }
    // NaN compares unequal even to itself, so a NaN is logged and replaced whatever the fallback
    // is.
    if (repaired != value || std::isnan(value)) {
        repairs.Add(std::move(field), FloatValue(value), FloatValue(repaired));
        value = repaired;
    }
}

} // namespace tessivane
