/*
 * Builds a table that pairs a field's path in GameData with one function that reads it as text and
 * one that overwrites it. Overloads of Describe and ScrambleValue, picked by the field's C++ type,
 * do the work, and the macros bind them to a path. Snapshot and Scramble both walk the single
 * table held by AllStateFields, so a field missing from MakeFields is neither compared nor
 * changed. A field's position in the table decides the seed it gets from Scramble, and its name is
 * its key in a snapshot.
 */
#include "StateFields.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>

namespace tessivane::test {

namespace {

// Overload choice follows the declared type of the field. A double field, say, would convert
// equally well to bool, int or float, and the call would not compile until it had an overload of
// its own.
std::string Describe(bool value) {
    return value ? "true" : "false";
}
std::string Describe(std::int32_t value) {
    return std::to_string(value);
}
// A stream prints 5.5 as "5.5", where std::to_string would give "5.500000". The default precision
// is six significant digits, so floats that differ only beyond that read as the same text.
std::string Describe(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
// Null is kept apart from zero: a BigInt without a value reads "null", not "0".
std::string Describe(const BigInt& value) {
    return value.IsNull() ? "null" : value.ToString();
}
// The quotes keep an absent text (null) apart from an empty one ("") and from the word "null"
// stored as text. Quotes inside the value are not escaped.
std::string Describe(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "null";
}
// A missing array reads "null" and an empty one "[]", so the two stay distinct in a snapshot.
std::string Describe(const BoolArray& value) {
    if (!value) {
        return "null";
    }
    std::string text = "[";
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The comma goes before every element but the first: {true, false, false} becomes
        // "[1,0,0]".
        text += (i ? "," : "");
        text += (*value)[i] ? "1" : "0";
    }
    return text + "]";
}

// The new value depends on the old one, not on the seed, because a fixed value could equal the
// default. Scrambling the same state twice therefore brings the flags back to where they were.
void ScrambleValue(bool& value, int /*seed*/) {
    value = !value;
}
// These overloads take non-const references, so the field's type must match exactly and a new
// field type needs its own overload. Seed 29 gives 1029.
void ScrambleValue(std::int32_t& value, int seed) {
    value = 1000 + seed;
}
// Halves are exact in a float at this size, so seed 68 gives exactly 168.5 and prints without
// rounding.
void ScrambleValue(float& value, int seed) {
    value = 100.5f + static_cast<float>(seed);
}
// The base lies far above those used for int and float fields, so a number that ends up in a field
// of another type is easy to spot: seed 53 gives 700053.
void ScrambleValue(BigInt& value, int seed) {
    value = BigInt(700000 + seed);
}
void ScrambleValue(std::optional<std::string>& value, int seed) {
    value = "text" + std::to_string(seed);
}
// Only the seed's parity matters: an even seed gives [0,1,1], an odd one [0,0,1], so neighbouring
// array fields differ. A new vector is assigned instead of editing the old one, because the
// pointer is shared and another state may hold the same array.
void ScrambleValue(BoolArray& value, int seed) {
    value = std::make_shared<std::vector<bool>>(std::vector<bool>{false, seed % 2 == 0, true});
}

// Nothing is checked here: missionList must be set and must hold an element at this index.
MissionInfo& Slot(GameData& data, std::size_t slot) {
    return (*data.gameInfo.missionList)[slot];
}
// The const overload serves the read functions, which receive a const GameData.
const MissionInfo& Slot(const GameData& data, std::size_t slot) {
    return (*data.gameInfo.missionList)[slot];
}

// The path is used three times, as the name (#path) and as the member in both lambdas, so the name
// cannot drift from the field it stands for. Nested paths such as gameInfo.bestReset.Name work
// too, since the path is pasted after "d.".
#define STATE_FIELD(path)                                                                          \
    StateField {                                                                                   \
#path, [](const GameData&                                                                  \
                      d) { return Describe(d.path); },                                             \
                                                    [](GameData & d,                               \
                                                       int seed) { ScrambleValue(d.path, seed); }  \
    }

// The adjacent literals join into names such as "mission[1].isDone". The slot must be a plain
// literal: it becomes part of the name, and the lambdas capture nothing, so a local variable would
// not compile.
#define MISSION_FIELD(slot, member)                                                                \
    StateField {                                                                                   \
        "mission[" #slot "]." #member,                                                             \
            [](const GameData& d) { return Describe(Slot(d, slot).member); },                      \
            [](GameData& d, int seed) { ScrambleValue(Slot(d, slot).member, seed); }               \
    }

// Expands to 23 comma-separated entries with no comma at the end, so that one use can stand in the
// initializer list like a single element.
#define MISSION_FIELDS(slot)                                                                       \
    MISSION_FIELD(slot, tierIndex), MISSION_FIELD(slot, missionIndex),                             \
        MISSION_FIELD(slot, rewardIndex), MISSION_FIELD(slot, missionType),                        \
        MISSION_FIELD(slot, missionTitle), MISSION_FIELD(slot, missionReward),                     \
        MISSION_FIELD(slot, cashThatPlayerHas), MISSION_FIELD(slot, levelThatPlayerHas),           \
        MISSION_FIELD(slot, clickThatPlayerHas), MISSION_FIELD(slot, upgradeThatPlayerHas),        \
        MISSION_FIELD(slot, spinThatPlayerHas), MISSION_FIELD(slot, freeThatPlayerHas),            \
        MISSION_FIELD(slot, cashToComplete), MISSION_FIELD(slot, levelToComplete),                 \
        MISSION_FIELD(slot, clickToComplete), MISSION_FIELD(slot, upgradeToComplete),              \
        MISSION_FIELD(slot, spinToComplete), MISSION_FIELD(slot, freeToComplete),                  \
        MISSION_FIELD(slot, cashReward), MISSION_FIELD(slot, diamondReward),                       \
        MISSION_FIELD(slot, taskPointsReward), MISSION_FIELD(slot, isDone),                        \
        MISSION_FIELD(slot, freeMissionCounter)

// Order matters: the first entry gets seed 1 and the last, lastLogin, seed 208. An entry inserted
// in the middle shifts the scrambled values of those after it, so tests should not hard-code them.
// Names must be unique, and they are case-sensitive: DroneCounter and droneCounter are two
// separate fields. With 208 entries the scrambled ints (1001 to 1208), floats (101.5 to 308.5) and
// BigInts (from 700001) do not overlap.
std::vector<StateField> MakeFields() {
    return {
        STATE_FIELD(gameInfo.resetMission),
        STATE_FIELD(gameInfo.RemindLater),
        STATE_FIELD(gameInfo.PlayerAvatar),
        STATE_FIELD(gameInfo.PlayerProduct),
        STATE_FIELD(gameInfo.tutorialFinised),
        STATE_FIELD(gameInfo.resetTutorialMiddleFinished),
        STATE_FIELD(gameInfo.resetTutorialFinised),
        STATE_FIELD(gameInfo.hasName),
        STATE_FIELD(gameInfo.PlayerName),
        STATE_FIELD(gameInfo.FranchisesUnlocked),
        STATE_FIELD(gameInfo.FranchiseOneLevel),
        STATE_FIELD(gameInfo.FranchiseTwoLevel),
        STATE_FIELD(gameInfo.FranchiseThreeLevel),
        STATE_FIELD(gameInfo.FranchiseFourLevel),
        STATE_FIELD(gameInfo.FranchiseFiveLevel),
        STATE_FIELD(gameInfo.FranchiseOneMutiplier),
        STATE_FIELD(gameInfo.FranchiseTwoMutiplier),
        STATE_FIELD(gameInfo.FranchiseThreeMutiplier),
        STATE_FIELD(gameInfo.FranchiseFourMutiplier),
        STATE_FIELD(gameInfo.FranchiseFiveMutiplier),
        STATE_FIELD(gameInfo.TaskPoints),
        STATE_FIELD(gameInfo.TaskPointsToReward),
        STATE_FIELD(gameInfo.TaskMilestone),
        STATE_FIELD(gameInfo.DroneCounter),
        STATE_FIELD(gameInfo.DroneMilestone),
        STATE_FIELD(gameInfo.LetterMilestone),
        STATE_FIELD(gameInfo.LetterReward),
        STATE_FIELD(gameInfo.whichLetterReward),
        STATE_FIELD(gameInfo.ClickCounter),
        STATE_FIELD(gameInfo.ClickMilestone),
        STATE_FIELD(gameInfo.ClickMilestoneMultiplier),
        STATE_FIELD(gameInfo.FloorMilestone),
        STATE_FIELD(gameInfo.FloorMilestoneMultiplier),
        STATE_FIELD(gameInfo.availableRollCount),
        STATE_FIELD(gameInfo.rollTimer),
        STATE_FIELD(gameInfo.shouldLogin),
        STATE_FIELD(gameInfo.positionOnBoard),
        STATE_FIELD(gameInfo.playerColorChoice),
        STATE_FIELD(gameInfo.playerFloorChoice),
        STATE_FIELD(gameInfo.wheelCounter),
        STATE_FIELD(gameInfo.diamondMenuCounter),
        STATE_FIELD(gameInfo.droneCounter),
        STATE_FIELD(gameInfo.customizationCounter),
        STATE_FIELD(gameInfo.adCounter),
        STATE_FIELD(gameInfo.playerSound),
        STATE_FIELD(gameInfo.playerMusic),
        STATE_FIELD(gameInfo.resetCount),
        STATE_FIELD(gameInfo.resetCurrency),
        STATE_FIELD(gameInfo.playerTickets),
        STATE_FIELD(gameInfo.thisResetCash),
        STATE_FIELD(gameInfo.lastResetCash),
        STATE_FIELD(gameInfo.allTimeResetCurrency),
        STATE_FIELD(gameInfo.totalCash),
        STATE_FIELD(gameInfo.bestResetCash),
        STATE_FIELD(gameInfo.allTimeCash),
        STATE_FIELD(gameInfo.resetOn),
        STATE_FIELD(gameInfo.cashAchievementCounter),
        STATE_FIELD(gameInfo.bestReset.Name),
        STATE_FIELD(gameInfo.bestReset.Image),
        STATE_FIELD(gameInfo.bestReset.totalCashEarned),
        STATE_FIELD(gameInfo.lastReset.Name),
        STATE_FIELD(gameInfo.lastReset.Image),
        STATE_FIELD(gameInfo.lastReset.totalCashEarned),
        STATE_FIELD(gameInfo.firstLogin),
        STATE_FIELD(gameInfo.lastResetTime),
        STATE_FIELD(gameInfo.isFloorOpen),
        STATE_FIELD(gameInfo.isColorOpen),
        STATE_FIELD(gameInfo.bonusTimeLeft),
        STATE_FIELD(gameInfo.bonusOne),
        STATE_FIELD(gameInfo.bonusTwo),
        STATE_FIELD(gameInfo.bonusThree),
        STATE_FIELD(gameInfo.fillPercentageToSet),
        STATE_FIELD(gameInfo.timeLeftToBuildFloor),
        STATE_FIELD(gameInfo.whichFloorBuilding),
        STATE_FIELD(gameInfo.AchievementsUnlocked),
        STATE_FIELD(gameInfo.bonusNumber),
        STATE_FIELD(gameInfo.TempBonusMaxedTimes),
        MISSION_FIELDS(0),
        MISSION_FIELDS(1),
        MISSION_FIELDS(2),
        STATE_FIELD(floorInfo.CompanyName),
        STATE_FIELD(floorInfo.ProductName),
        STATE_FIELD(floorInfo.FloorLevel),
        STATE_FIELD(floorInfo.SalesCounter),
        STATE_FIELD(floorInfo.ProfitCounter),
        STATE_FIELD(floorInfo.ProfitToReset),
        STATE_FIELD(floorInfo.SalesToReset),
        STATE_FIELD(floorInfo.LevelToReset),
        STATE_FIELD(floorInfo.ManualProductionCounter),
        STATE_FIELD(floorInfo.AutoProductionCounter),
        STATE_FIELD(floorInfo.MarketingCounter),
        STATE_FIELD(floorInfo.BoxPriceCounter),
        STATE_FIELD(floorInfo.OfflineIncomeCounter),
        STATE_FIELD(floorInfo.LevelFormulaAssist),
        STATE_FIELD(floorInfo.ManualProductionFormulaAssist),
        STATE_FIELD(floorInfo.AutoProductionFormulaAssist),
        STATE_FIELD(floorInfo.MarketingFormulaAssist),
        STATE_FIELD(floorInfo.OfflineIncomeFormulaAssist),
        STATE_FIELD(floorInfo.ManualProductionLevel),
        STATE_FIELD(floorInfo.AutoProductionLevel),
        STATE_FIELD(floorInfo.MarketingLevel),
        STATE_FIELD(floorInfo.BoxPriceLevel),
        STATE_FIELD(floorInfo.OfflineIncomeLevel),
        STATE_FIELD(floorInfo.UnlockedUpgrades),
        STATE_FIELD(floorInfo.ManualProductionResetLevel),
        STATE_FIELD(floorInfo.AutoProductionInstanceLevel),
        STATE_FIELD(floorInfo.BoxPriceResetLevel),
        STATE_FIELD(floorInfo.OfflineIncomeResetLevel),
        STATE_FIELD(floorInfo.DiscountResetLevel),
        STATE_FIELD(floorInfo.SpeedResetLevel),
        STATE_FIELD(floorInfo.ManualProduction),
        STATE_FIELD(floorInfo.AutoProduction),
        STATE_FIELD(floorInfo.Marketing),
        STATE_FIELD(floorInfo.BoxPrice),
        STATE_FIELD(floorInfo.SalesPerClick),
        STATE_FIELD(floorInfo.OfflineIncomeMultiplier),
        STATE_FIELD(floorInfo.MarketResearchBonus),
        STATE_FIELD(floorInfo.UpgradeManualProductionModifier),
        STATE_FIELD(floorInfo.UpgradeAutoProductionModifier),
        STATE_FIELD(floorInfo.UpgradeBoxPriceModifier),
        STATE_FIELD(floorInfo.UpgradeOfflineIncomeModifier),
        STATE_FIELD(floorInfo.TemporaryBoxPriceModifier),
        STATE_FIELD(floorInfo.ResetUpgradeManualProductionModifier),
        STATE_FIELD(floorInfo.ResetUpgradeAutoProductionModifier),
        STATE_FIELD(floorInfo.ResetUpgradeBoxPriceModifier),
        STATE_FIELD(floorInfo.ResetUpgradeOfflineIncomeModifier),
        STATE_FIELD(floorInfo.TimeToAutoClick),
        STATE_FIELD(floorInfo.TimeUpgradeNumber),
        STATE_FIELD(floorInfo.TimeUpgradeAchievementNumber),
        STATE_FIELD(floorInfo.TimeUpgradeResetNumber),
        STATE_FIELD(floorInfo.CashUpgradeNumber),
        STATE_FIELD(floorInfo.FranchiseCountOne),
        STATE_FIELD(floorInfo.FranchiseCountTwo),
        STATE_FIELD(floorInfo.FranchiseCountThree),
        STATE_FIELD(floorInfo.FranchiseCountFour),
        STATE_FIELD(floorInfo.FranchiseCountFive),
        STATE_FIELD(floorInfo.TimeDiscountNumber),
        STATE_FIELD(floorInfo.ProductionDiscountNumber),
        STATE_FIELD(floorInfo.EverythingDiscountNumber),
        STATE_FIELD(whichFloor),
        STATE_FIELD(onScreenFloor),
        STATE_FIELD(lastLogin),
    };
}

#undef MISSION_FIELDS
#undef MISSION_FIELD
#undef STATE_FIELD

} // namespace

// The table is built on the first call and then shared, so the returned reference stays valid and
// each caller sees the same order.
const std::vector<StateField>& AllStateFields() {
    static const std::vector<StateField> fields = MakeFields();
    return fields;
}

// The state must hold three mission slots here too, because the mission entries read through Slot.
std::map<std::string, std::string> Snapshot(const GameData& data) {
    std::map<std::string, std::string> values;
    for (const StateField& field : AllStateFields()) {
        // Assignment by key means that a repeated name would silently hide the earlier field. The
        // map sorts by name, so table order is lost in the result.
        values[field.name] = field.read(data);
    }
    return values;
}

void Scramble(GameData& data) {
    int seed = 1;
    for (const StateField& field : AllStateFields()) {
        // The seed rises once per entry whatever the field's type, even for flags that ignore it,
        // so no two fields share a seed.
        field.scramble(data, seed++);
    }
}

} // namespace tessivane::test
