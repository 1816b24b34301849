/*
 * Brings a stored mission list back to a length of kSlots and blanks the entries that fail its
 * checks. Repair first makes sure a list exists, then corrects its length, then passes each slot
 * to Unusable, which asks CounterOf for the fields of the integer-counted kinds. An existing
 * vector is edited in place, so records sharing it see the repair too.
 */
#include "state/MissionListRepair.hpp"

#include "state/MissionInfo.hpp"

#include <algorithm>
#include <optional>

namespace tessivane {

namespace {

constexpr std::int32_t kMoneyKind = 2;
constexpr std::int32_t kLastKind = 6;

std::string SlotName(std::size_t slot) {
    return "slot " + std::to_string(slot);
}

struct Counter {
    std::int32_t MissionInfo::*progress;
    std::int32_t MissionInfo::*target;
};

// Kinds 0 and 2 give nothing: an empty slot counts nothing, and money progress is held in BigInt
// fields.
std::optional<Counter> CounterOf(std::int32_t kind) {
    switch (kind) {
    case 1:
        return Counter{&MissionInfo::clickThatPlayerHas, &MissionInfo::clickToComplete};
    case 3:
        return Counter{&MissionInfo::upgradeThatPlayerHas, &MissionInfo::upgradeToComplete};
    case 4:
        return Counter{&MissionInfo::spinThatPlayerHas, &MissionInfo::spinToComplete};
    case 5:
        return Counter{&MissionInfo::levelThatPlayerHas, &MissionInfo::levelToComplete};
    case 6:
        return Counter{&MissionInfo::freeThatPlayerHas, &MissionInfo::freeToComplete};
    default:
        return std::nullopt;
    }
}

// Why the slot cannot be counted or paid, or nothing when it can.
std::optional<std::string> Unusable(const MissionInfo& m) {
    // This check and the early returns for 0 and 2 leave only kinds that CounterOf knows, which
    // its unchecked dereference below relies on. Add a case there before raising kLastKind.
    if (m.missionType < 0 || m.missionType > kLastKind) {
        return "unknown kind " + std::to_string(m.missionType);
    }
    if (m.missionType == 0) {
        return std::nullopt;
    }
    if (m.cashReward.IsNull() || m.cashReward < BigInt(0)) {
        return std::string("no money reward");
    }
    if (m.missionType == kMoneyKind) {
        if (m.cashToComplete.IsNull() || m.cashThatPlayerHas.IsNull() ||
            m.cashToComplete <= BigInt(0)) {
            return std::string("no money target or progress");
        }
        return std::nullopt;
    }
    if (m.*(CounterOf(m.missionType)->target) < 1) {
        return "target " + std::to_string(m.*(CounterOf(m.missionType)->target));
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> MissionListRepair::Repair(GameInformation& info) {
    std::vector<std::string> changes;
    // The new list has no slots yet, so the size step below fills it and reports that as a second
    // change.
    if (!info.missionList) {
        info.missionList = std::make_shared<std::vector<MissionInfo>>();
        changes.emplace_back("no mission list: three empty slots made");
    }
    std::vector<MissionInfo>& slots = *info.missionList;
    if (slots.size() < kSlots) {
        changes.push_back(std::to_string(kSlots - slots.size()) + " missing slot(s) added empty");
        slots.resize(kSlots);
    } else if (slots.size() > kSlots) {
        // Resizing cuts from the end: of five slots, 0 to 2 stay and two are reported as dropped.
        changes.push_back(std::to_string(slots.size() - kSlots) + " extra slot(s) dropped");
        slots.resize(kSlots);
    }
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        MissionInfo& mission = slots[slot];
        if (const auto why = Unusable(mission)) {
            changes.push_back(SlotName(slot) + " cleared (" + *why + ")");
            MissionInfo empty;
            // This counter outlives the clearing, held within 0 to 3 (7 becomes 3, -2 becomes 0),
            // and must be read before mission is overwritten.
            empty.freeMissionCounter = std::clamp(mission.freeMissionCounter, 0, 3);
            mission = empty;
        }
    }
    return changes;
}

} // namespace tessivane
