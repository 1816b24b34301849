/*
 * Builds the list of rules that hold the growth fields of a loaded record to the limits of the
 * running game. The limits are taken from FloorManager, FranchiseManager and FloorConstruction, so
 * a change to those tables moves the rules with it. Each rule is a field name with a function that
 * edits the GameData in place and is handed the shared repairs list. The order of the list matters
 * for the last two, since one reads what the other has settled.
 */
#include "growth/GrowthRecordRules.hpp"

#include "growth/FloorConstruction.hpp"
#include "growth/FloorManager.hpp"
#include "growth/FranchiseManager.hpp"

#include <array>
#include <string>
#include <utility>

namespace tessivane {

namespace {

// The counts become highest valid indexes: 6 floors give 5, and 12 schemes below give 11.
constexpr auto kLastFloor = static_cast<std::int32_t>(FloorManager::kFloorCount) - 1;
constexpr auto kLastColor = static_cast<std::int32_t>(FloorManager::kColorCount) - 1;

void RepairFloorUnderConstruction(GameInformation& game, SaveRecordRepairs& repairs) {
    // 0 means no construction and passes unreported. A 7 has no entry in the construction table,
    // so it is reported and set to 0.
    if (game.whichFloorBuilding != 0 && !FloorConstruction::ForFloor(game.whichFloorBuilding)) {
        repairs.Add("GameInformation.whichFloorBuilding", std::to_string(game.whichFloorBuilding),
                    "0");
        game.whichFloorBuilding = 0;
    }
}

// The franchises the game has, and the levels tickets buy them.
void BoundFranchises(GameInformation& game, SaveRecordRepairs& repairs) {
    SaveRecordRules::Clamp("GameInformation.FranchisesUnlocked", game.FranchisesUnlocked, 0,
                           FranchiseManager::kFranchises, repairs);
    // Member pointers let one loop bound five separate fields, each paired with the name used in
    // its report. The array size is kFranchises, so a sixth franchise needs its own entry here.
    const std::array<std::pair<const char*, std::int32_t GameInformation::*>,
                     FranchiseManager::kFranchises>
        levels{{{"FranchiseOneLevel", &GameInformation::FranchiseOneLevel},
                {"FranchiseTwoLevel", &GameInformation::FranchiseTwoLevel},
                {"FranchiseThreeLevel", &GameInformation::FranchiseThreeLevel},
                {"FranchiseFourLevel", &GameInformation::FranchiseFourLevel},
                {"FranchiseFiveLevel", &GameInformation::FranchiseFiveLevel}}};
    for (const auto& [name, level] : levels) {
        SaveRecordRules::Clamp(std::string("GameInformation.") + name, game.*level, 0,
                               FranchiseManager::kMaxLevel, repairs);
    }
}

void RepairTimeLeft(GameInformation& game, SaveRecordRepairs& repairs) {
    // Without a construction the length is 0, which leaves 0 as the only allowed time. With floor
    // 2 the range is 0 to 3600 seconds.
    const auto step = FloorConstruction::ForFloor(game.whichFloorBuilding);
    const float length = step ? static_cast<float>(step->seconds) : 0.0f;
    SaveRecordRules::Clamp("GameInformation.timeLeftToBuildFloor", game.timeLeftToBuildFloor, 0.0f,
                           length, 0.0f, repairs);
}

} // namespace

std::vector<SaveRecordRule> GrowthRecordRules() {
    return {
        {"GameInformation.playerFloorChoice",
         [](GameData& data, SaveRecordRepairs& repairs) {
             SaveRecordRules::Clamp("GameInformation.playerFloorChoice",
                                    data.gameInfo.playerFloorChoice, 0, kLastFloor, repairs);
         }},
        {"GameInformation.playerColorChoice",
         [](GameData& data, SaveRecordRepairs& repairs) {
             SaveRecordRules::Clamp("GameInformation.playerColorChoice",
                                    data.gameInfo.playerColorChoice, 0, kLastColor, repairs);
         }},
        {"GameInformation.FranchisesUnlocked",
         [](GameData& data, SaveRecordRepairs& repairs) {
             // This one rule covers the five franchise levels as well as the unlocked count.
             BoundFranchises(data.gameInfo, repairs);
         }},
        // The floor first: the time left is held to its construction.
        {"GameInformation.whichFloorBuilding",
         [](GameData& data, SaveRecordRepairs& repairs) {
             RepairFloorUnderConstruction(data.gameInfo, repairs);
         }},
        {"GameInformation.timeLeftToBuildFloor",
         [](GameData& data, SaveRecordRepairs& repairs) {
             RepairTimeLeft(data.gameInfo, repairs);
         }},
    };
}

} // namespace tessivane
