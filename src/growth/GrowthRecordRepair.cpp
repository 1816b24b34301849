/*
 * Brings the office-growth fields of a loaded game back into the ranges the game uses, logging a
 * warning for each field it changes. The choices and the construction are repaired by separate
 * calls, and both return whether anything was changed.
 */
#include "growth/GrowthRecordRepair.hpp"

#include "base/FloatText.hpp"
#include "engine/Debug.hpp"
#include "growth/FloorConstruction.hpp"
#include "state/GameInformation.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tessivane {

namespace {

// Corrects the index in place and reports whether it had to: with a count of 6, -3 becomes 0 and 9
// becomes 5. The count must be at least 1, because std::clamp needs a lower bound that is not
// above the upper one.
bool HoldIndex(std::int32_t& index, std::size_t count, const char* field) {
    const std::int32_t last = static_cast<std::int32_t>(count) - 1;
    if (index >= 0 && index <= last) {
        return false;
    }
    const std::int32_t held = std::clamp(index, 0, last);
    Debug::LogWarning(std::string("Saved ") + field + " " + std::to_string(index) +
                      " is outside 0-" + std::to_string(last) + "; using " + std::to_string(held) +
                      ".");
    index = held;
    return true;
}

} // namespace

bool GrowthRecordRepair::RepairChoices(GameInformation& game) {
    // Both calls run before their results are combined; written inside the ||, a repaired floor
    // would keep the colour from being checked.
    const bool floor = HoldIndex(game.playerFloorChoice, kFloorCount, "playerFloorChoice");
    const bool colour = HoldIndex(game.playerColorChoice, kColorCount, "playerColorChoice");
    return floor || colour;
}

bool GrowthRecordRepair::RepairConstruction(GameInformation& game) {
    bool changed = false;
    if (game.whichFloorBuilding != 0 && !FloorConstruction::ForFloor(game.whichFloorBuilding)) {
        Debug::LogWarning("Saved whichFloorBuilding " + std::to_string(game.whichFloorBuilding) +
                          " is no floor under construction; using 0.");
        game.whichFloorBuilding = 0;
        changed = true;
    }
    // Looked up only after the floor is settled, so the time is measured against the construction
    // that is kept. Without one, 0 is the only time accepted.
    const auto step = FloorConstruction::ForFloor(game.whichFloorBuilding);
    const float length = step ? static_cast<float>(step->seconds) : 0.0f;
    const float left = game.timeLeftToBuildFloor;
    if (!(left >= 0.0f && left <= length)) { // also catches NaN
        // A full construction again: a broken record never finishes a floor early.
        Debug::LogWarning("Saved timeLeftToBuildFloor " + FloatText::General(left) +
                          " is outside 0-" + FloatText::General(length) + " seconds; using " +
                          FloatText::General(length) + ".");
        game.timeLeftToBuildFloor = length;
        changed = true;
    }
    return changed;
}

} // namespace tessivane
