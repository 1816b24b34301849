/*
 * Holds four constant tables that pair the stored name of a member with a pointer to it, so that
 * other code can walk a record without spelling out its fields. Each accessor hands out a
 * read-only span over one table, and the caller applies an entry's member pointer to a record of
 * its own to reach the value. SaveRecordLimits walks the tables to measure a decoded record and
 * SaveRecordRules to repair one, and both build the paths in their messages from the names held
 * here. The tables contain no record data and are never changed, so one span serves any number of
 * records.
 */
#include "state/save/SaveRecordLayout.hpp"

#include <array>

namespace tessivane {

namespace {

// The stored name is the field's own name, so the two cannot drift apart.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): only a macro can stringize the name.
#define TESSIVANE_FIELD(Record, field)                                                             \
    RecordField<Record> {                                                                          \
#field, &Record::field                                                                     \
    }

// The count is written by hand and has to equal the number of lines. A longer list does not
// compile, while a shorter one leaves slots at the end that name no member. The count cannot tell
// a repeated line from a missing one either, so a new member needs its own line at its place in
// the declaration order and the count raised by one. Spelling is part of the stored format,
// capitals included: DroneCounter and droneCounter are two separate members, and renaming a member
// also renames what is stored.
const std::array<RecordField<GameInformation>, 74> kGameInformationFields{{
    TESSIVANE_FIELD(GameInformation, resetMission),
    TESSIVANE_FIELD(GameInformation, RemindLater),
    TESSIVANE_FIELD(GameInformation, PlayerAvatar),
    TESSIVANE_FIELD(GameInformation, PlayerProduct),
    TESSIVANE_FIELD(GameInformation, tutorialFinised),
    TESSIVANE_FIELD(GameInformation, resetTutorialMiddleFinished),
    TESSIVANE_FIELD(GameInformation, resetTutorialFinised),
    TESSIVANE_FIELD(GameInformation, hasName),
    TESSIVANE_FIELD(GameInformation, PlayerName),
    TESSIVANE_FIELD(GameInformation, FranchisesUnlocked),
    TESSIVANE_FIELD(GameInformation, FranchiseOneLevel),
    TESSIVANE_FIELD(GameInformation, FranchiseTwoLevel),
    TESSIVANE_FIELD(GameInformation, FranchiseThreeLevel),
    TESSIVANE_FIELD(GameInformation, FranchiseFourLevel),
    TESSIVANE_FIELD(GameInformation, FranchiseFiveLevel),
    TESSIVANE_FIELD(GameInformation, FranchiseOneMutiplier),
    TESSIVANE_FIELD(GameInformation, FranchiseTwoMutiplier),
    TESSIVANE_FIELD(GameInformation, FranchiseThreeMutiplier),
    TESSIVANE_FIELD(GameInformation, FranchiseFourMutiplier),
    TESSIVANE_FIELD(GameInformation, FranchiseFiveMutiplier),
    TESSIVANE_FIELD(GameInformation, TaskPoints),
    TESSIVANE_FIELD(GameInformation, TaskPointsToReward),
    TESSIVANE_FIELD(GameInformation, TaskMilestone),
    TESSIVANE_FIELD(GameInformation, DroneCounter),
    TESSIVANE_FIELD(GameInformation, DroneMilestone),
    TESSIVANE_FIELD(GameInformation, LetterMilestone),
    TESSIVANE_FIELD(GameInformation, LetterReward),
    TESSIVANE_FIELD(GameInformation, whichLetterReward),
    TESSIVANE_FIELD(GameInformation, ClickCounter),
    TESSIVANE_FIELD(GameInformation, ClickMilestone),
    TESSIVANE_FIELD(GameInformation, ClickMilestoneMultiplier),
    TESSIVANE_FIELD(GameInformation, FloorMilestone),
    TESSIVANE_FIELD(GameInformation, FloorMilestoneMultiplier),
    TESSIVANE_FIELD(GameInformation, availableRollCount),
    TESSIVANE_FIELD(GameInformation, rollTimer),
    TESSIVANE_FIELD(GameInformation, shouldLogin),
    TESSIVANE_FIELD(GameInformation, positionOnBoard),
    TESSIVANE_FIELD(GameInformation, playerColorChoice),
    TESSIVANE_FIELD(GameInformation, playerFloorChoice),
    TESSIVANE_FIELD(GameInformation, wheelCounter),
    TESSIVANE_FIELD(GameInformation, diamondMenuCounter),
    TESSIVANE_FIELD(GameInformation, droneCounter),
    TESSIVANE_FIELD(GameInformation, customizationCounter),
    TESSIVANE_FIELD(GameInformation, adCounter),
    TESSIVANE_FIELD(GameInformation, playerSound),
    TESSIVANE_FIELD(GameInformation, playerMusic),
    TESSIVANE_FIELD(GameInformation, resetCount),
    TESSIVANE_FIELD(GameInformation, resetCurrency),
    TESSIVANE_FIELD(GameInformation, playerTickets),
    TESSIVANE_FIELD(GameInformation, thisResetCash),
    TESSIVANE_FIELD(GameInformation, lastResetCash),
    TESSIVANE_FIELD(GameInformation, allTimeResetCurrency),
    TESSIVANE_FIELD(GameInformation, totalCash),
    TESSIVANE_FIELD(GameInformation, bestResetCash),
    TESSIVANE_FIELD(GameInformation, allTimeCash),
    TESSIVANE_FIELD(GameInformation, resetOn),
    TESSIVANE_FIELD(GameInformation, cashAchievementCounter),
    TESSIVANE_FIELD(GameInformation, bestReset),
    TESSIVANE_FIELD(GameInformation, lastReset),
    TESSIVANE_FIELD(GameInformation, firstLogin),
    TESSIVANE_FIELD(GameInformation, lastResetTime),
    TESSIVANE_FIELD(GameInformation, isFloorOpen),
    TESSIVANE_FIELD(GameInformation, isColorOpen),
    TESSIVANE_FIELD(GameInformation, bonusTimeLeft),
    TESSIVANE_FIELD(GameInformation, bonusOne),
    TESSIVANE_FIELD(GameInformation, bonusTwo),
    TESSIVANE_FIELD(GameInformation, bonusThree),
    TESSIVANE_FIELD(GameInformation, fillPercentageToSet),
    TESSIVANE_FIELD(GameInformation, timeLeftToBuildFloor),
    TESSIVANE_FIELD(GameInformation, whichFloorBuilding),
    TESSIVANE_FIELD(GameInformation, AchievementsUnlocked),
    TESSIVANE_FIELD(GameInformation, bonusNumber),
    TESSIVANE_FIELD(GameInformation, TempBonusMaxedTimes),
    TESSIVANE_FIELD(GameInformation, missionList),
}};

// Several of these names are also keys in SaveRecordRules.cpp, where the narrower ranges are found
// by comparing text. If FloorLevel were renamed here alone, the code would still compile, but the
// lookup in kIntRanges would find nothing and a stored 0 would pass instead of being raised to 1.
// The same holds for TimeToAutoClick in kFloatRanges, and in the table above for playerSound or
// firstLogin. The key is the bare field name without its record, so a name that occurs in two
// records shares one range.
const std::array<RecordField<FloorInformation>, 59> kFloorInformationFields{{
    TESSIVANE_FIELD(FloorInformation, CompanyName),
    TESSIVANE_FIELD(FloorInformation, ProductName),
    TESSIVANE_FIELD(FloorInformation, FloorLevel),
    TESSIVANE_FIELD(FloorInformation, SalesCounter),
    TESSIVANE_FIELD(FloorInformation, ProfitCounter),
    TESSIVANE_FIELD(FloorInformation, ProfitToReset),
    TESSIVANE_FIELD(FloorInformation, SalesToReset),
    TESSIVANE_FIELD(FloorInformation, LevelToReset),
    TESSIVANE_FIELD(FloorInformation, ManualProductionCounter),
    TESSIVANE_FIELD(FloorInformation, AutoProductionCounter),
    TESSIVANE_FIELD(FloorInformation, MarketingCounter),
    TESSIVANE_FIELD(FloorInformation, BoxPriceCounter),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeCounter),
    TESSIVANE_FIELD(FloorInformation, LevelFormulaAssist),
    TESSIVANE_FIELD(FloorInformation, ManualProductionFormulaAssist),
    TESSIVANE_FIELD(FloorInformation, AutoProductionFormulaAssist),
    TESSIVANE_FIELD(FloorInformation, MarketingFormulaAssist),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeFormulaAssist),
    TESSIVANE_FIELD(FloorInformation, ManualProductionLevel),
    TESSIVANE_FIELD(FloorInformation, AutoProductionLevel),
    TESSIVANE_FIELD(FloorInformation, MarketingLevel),
    TESSIVANE_FIELD(FloorInformation, BoxPriceLevel),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeLevel),
    TESSIVANE_FIELD(FloorInformation, UnlockedUpgrades),
    TESSIVANE_FIELD(FloorInformation, ManualProductionResetLevel),
    TESSIVANE_FIELD(FloorInformation, AutoProductionInstanceLevel),
    TESSIVANE_FIELD(FloorInformation, BoxPriceResetLevel),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeResetLevel),
    TESSIVANE_FIELD(FloorInformation, DiscountResetLevel),
    TESSIVANE_FIELD(FloorInformation, SpeedResetLevel),
    TESSIVANE_FIELD(FloorInformation, ManualProduction),
    TESSIVANE_FIELD(FloorInformation, AutoProduction),
    TESSIVANE_FIELD(FloorInformation, Marketing),
    TESSIVANE_FIELD(FloorInformation, BoxPrice),
    TESSIVANE_FIELD(FloorInformation, SalesPerClick),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeMultiplier),
    TESSIVANE_FIELD(FloorInformation, MarketResearchBonus),
    TESSIVANE_FIELD(FloorInformation, UpgradeManualProductionModifier),
    TESSIVANE_FIELD(FloorInformation, UpgradeAutoProductionModifier),
    TESSIVANE_FIELD(FloorInformation, UpgradeBoxPriceModifier),
    TESSIVANE_FIELD(FloorInformation, UpgradeOfflineIncomeModifier),
    TESSIVANE_FIELD(FloorInformation, TemporaryBoxPriceModifier),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeManualProductionModifier),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeAutoProductionModifier),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeBoxPriceModifier),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeOfflineIncomeModifier),
    TESSIVANE_FIELD(FloorInformation, TimeToAutoClick),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeNumber),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeAchievementNumber),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeResetNumber),
    TESSIVANE_FIELD(FloorInformation, CashUpgradeNumber),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountOne),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountTwo),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountThree),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountFour),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountFive),
    TESSIVANE_FIELD(FloorInformation, TimeDiscountNumber),
    TESSIVANE_FIELD(FloorInformation, ProductionDiscountNumber),
    TESSIVANE_FIELD(FloorInformation, EverythingDiscountNumber),
}};

// These entries are applied to each element of a mission array in turn. SaveRecordLimits puts the
// element's index into the path, so the first field of the third mission is reported as
// "GameInformation.missionList[2].tierIndex". KindRules in SaveRecordRules.cpp does not walk this
// table, because mission slots are left to MissionListRepair. A field added here therefore comes
// under the size limits, but a range for it in kIntRanges would not reach it.
const std::array<RecordField<MissionInfo>, 23> kMissionInfoFields{{
    TESSIVANE_FIELD(MissionInfo, tierIndex),
    TESSIVANE_FIELD(MissionInfo, missionIndex),
    TESSIVANE_FIELD(MissionInfo, rewardIndex),
    TESSIVANE_FIELD(MissionInfo, missionType),
    TESSIVANE_FIELD(MissionInfo, missionTitle),
    TESSIVANE_FIELD(MissionInfo, missionReward),
    TESSIVANE_FIELD(MissionInfo, cashThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, levelThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, clickThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, upgradeThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, spinThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, freeThatPlayerHas),
    TESSIVANE_FIELD(MissionInfo, cashToComplete),
    TESSIVANE_FIELD(MissionInfo, levelToComplete),
    TESSIVANE_FIELD(MissionInfo, clickToComplete),
    TESSIVANE_FIELD(MissionInfo, upgradeToComplete),
    TESSIVANE_FIELD(MissionInfo, spinToComplete),
    TESSIVANE_FIELD(MissionInfo, freeToComplete),
    TESSIVANE_FIELD(MissionInfo, cashReward),
    TESSIVANE_FIELD(MissionInfo, diamondReward),
    TESSIVANE_FIELD(MissionInfo, taskPointsReward),
    TESSIVANE_FIELD(MissionInfo, isDone),
    TESSIVANE_FIELD(MissionInfo, freeMissionCounter),
}};

// A product is a record inside another record. Both walkers come back to this table when the
// member they visit is a ProductInfo, and they append these names to the path of the member that
// holds it. An amount in totalCashEarned is thus checked and repaired like one that stands
// directly in the outer record. Another table built with the macro has to stand above the #undef
// that follows.
const std::array<RecordField<ProductInfo>, 3> kProductInfoFields{{
    TESSIVANE_FIELD(ProductInfo, Name),
    TESSIVANE_FIELD(ProductInfo, Image),
    TESSIVANE_FIELD(ProductInfo, totalCashEarned),
}};
#undef TESSIVANE_FIELD

} // namespace

// The span points into the static table and owns nothing, so a caller may keep it for the whole
// run. Its type carries no length, so the count of 74 can change without touching the header or
// the callers.
std::span<const RecordField<GameInformation>> SaveRecordLayout::GameInformationFields() {
    return kGameInformationFields;
}

// Both SaveRecordLimits::Check and the first state rule walk these fields after the game's own, so
// floor repairs made by that rule are listed after its game repairs.
std::span<const RecordField<FloorInformation>> SaveRecordLayout::FloorInformationFields() {
    return kFloorInformationFields;
}

// SaveRecordLimits asks for this span again for each mission. That copies no table, only a pointer
// and a length.
std::span<const RecordField<MissionInfo>> SaveRecordLayout::MissionInfoFields() {
    return kMissionInfoFields;
}

// Called in the middle of a walk over another record's fields. The nested walk cannot disturb the
// outer one, since the tables are constant and each loop keeps its own position.
std::span<const RecordField<ProductInfo>> SaveRecordLayout::ProductInfoFields() {
    return kProductInfoFields;
}

} // namespace tessivane
