/*
 * Holds one constant table per record type, each row tying a stored name to a pointer to the C++
 * member and, for the two outer records, to what a company reset does with it. Code that writes,
 * reads or resets a record asks for its table as a span and visits the rows, so a member is
 * described in one place. The tables nest: a row whose member is a ProductInfo or a MissionArray
 * leads on to the table of that inner record. Nothing here changes at run time, so the accessors
 * can be called in any order and share no other state.
 */
#include "state/save/SaveRecordLayout.hpp"

#include <array>

namespace tessivane {

namespace {

// The stored name is the field's own name, so the two cannot drift apart.
// The third column is what a company reset does with the member (OnReset):
// Keep carries it into the next run, Clear starts it empty, NewRun takes
// the next run's starting value, which the reset sets (GameData).
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): only a macro can stringize the name.
#define TESSIVANE_FIELD(Record, field, onReset)                                                    \
    RecordField<Record> {                                                                          \
#field, &Record::field, OnReset::onReset                                                   \
    }
// A member of the records inside the two (a company reset keeps or clears
// them whole).
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): only a macro can stringize the name.
#define TESSIVANE_MEMBER(Record, field)                                                            \
    RecordField<Record> {                                                                          \
#field, &Record::field                                                                     \
    }

// The stated size must match the rows. One row too many does not compile, but one too few does:
// the last element is then filled in with an empty name and a null member pointer, so raise the 74
// together with the new row. Names are stored exactly as the fields are spelled, tutorialFinised
// and FranchiseOneMutiplier included, so correcting a field's spelling also renames the member in
// the record. DroneCounter and droneCounter are two separate members, which means names have to be
// compared with regard to case.
const std::array<RecordField<GameInformation>, 74> kGameInformationFields{{
    TESSIVANE_FIELD(GameInformation, resetMission, Keep),
    TESSIVANE_FIELD(GameInformation, RemindLater, Keep),
    TESSIVANE_FIELD(GameInformation, PlayerAvatar, Clear),
    TESSIVANE_FIELD(GameInformation, PlayerProduct, Keep),
    TESSIVANE_FIELD(GameInformation, tutorialFinised, Keep),
    TESSIVANE_FIELD(GameInformation, resetTutorialMiddleFinished, Keep),
    TESSIVANE_FIELD(GameInformation, resetTutorialFinised, Keep),
    TESSIVANE_FIELD(GameInformation, hasName, Keep),
    TESSIVANE_FIELD(GameInformation, PlayerName, Clear),
    TESSIVANE_FIELD(GameInformation, FranchisesUnlocked, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseOneLevel, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseTwoLevel, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseThreeLevel, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseFourLevel, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseFiveLevel, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseOneMutiplier, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseTwoMutiplier, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseThreeMutiplier, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseFourMutiplier, Keep),
    TESSIVANE_FIELD(GameInformation, FranchiseFiveMutiplier, Keep),
    TESSIVANE_FIELD(GameInformation, TaskPoints, Keep),
    TESSIVANE_FIELD(GameInformation, TaskPointsToReward, Keep),
    TESSIVANE_FIELD(GameInformation, TaskMilestone, Keep),
    TESSIVANE_FIELD(GameInformation, DroneCounter, Keep),
    TESSIVANE_FIELD(GameInformation, DroneMilestone, Keep),
    TESSIVANE_FIELD(GameInformation, LetterMilestone, Keep),
    TESSIVANE_FIELD(GameInformation, LetterReward, Keep),
    TESSIVANE_FIELD(GameInformation, whichLetterReward, Keep),
    TESSIVANE_FIELD(GameInformation, ClickCounter, Keep),
    TESSIVANE_FIELD(GameInformation, ClickMilestone, Keep),
    TESSIVANE_FIELD(GameInformation, ClickMilestoneMultiplier, Keep),
    TESSIVANE_FIELD(GameInformation, FloorMilestone, Keep),
    TESSIVANE_FIELD(GameInformation, FloorMilestoneMultiplier, Keep),
    TESSIVANE_FIELD(GameInformation, availableRollCount, Keep),
    TESSIVANE_FIELD(GameInformation, rollTimer, Clear),
    TESSIVANE_FIELD(GameInformation, shouldLogin, Keep),
    TESSIVANE_FIELD(GameInformation, positionOnBoard, Keep),
    TESSIVANE_FIELD(GameInformation, playerColorChoice, Keep),
    TESSIVANE_FIELD(GameInformation, playerFloorChoice, Keep),
    TESSIVANE_FIELD(GameInformation, wheelCounter, Keep),
    TESSIVANE_FIELD(GameInformation, diamondMenuCounter, Keep),
    TESSIVANE_FIELD(GameInformation, droneCounter, Keep),
    TESSIVANE_FIELD(GameInformation, customizationCounter, Keep),
    TESSIVANE_FIELD(GameInformation, adCounter, Keep),
    TESSIVANE_FIELD(GameInformation, playerSound, Keep),
    TESSIVANE_FIELD(GameInformation, playerMusic, Keep),
    TESSIVANE_FIELD(GameInformation, resetCount, NewRun),
    TESSIVANE_FIELD(GameInformation, resetCurrency, Keep),
    TESSIVANE_FIELD(GameInformation, playerTickets, Keep),
    TESSIVANE_FIELD(GameInformation, thisResetCash, NewRun),
    TESSIVANE_FIELD(GameInformation, lastResetCash, Clear),
    TESSIVANE_FIELD(GameInformation, allTimeResetCurrency, Keep),
    TESSIVANE_FIELD(GameInformation, totalCash, NewRun),
    TESSIVANE_FIELD(GameInformation, bestResetCash, Clear),
    TESSIVANE_FIELD(GameInformation, allTimeCash, Keep),
    TESSIVANE_FIELD(GameInformation, resetOn, Clear),
    TESSIVANE_FIELD(GameInformation, cashAchievementCounter, Keep),
    TESSIVANE_FIELD(GameInformation, bestReset, Keep),
    TESSIVANE_FIELD(GameInformation, lastReset, Keep),
    TESSIVANE_FIELD(GameInformation, firstLogin, Keep),
    TESSIVANE_FIELD(GameInformation, lastResetTime, Keep),
    TESSIVANE_FIELD(GameInformation, isFloorOpen, Keep),
    TESSIVANE_FIELD(GameInformation, isColorOpen, Keep),
    TESSIVANE_FIELD(GameInformation, bonusTimeLeft, Clear),
    TESSIVANE_FIELD(GameInformation, bonusOne, Keep),
    TESSIVANE_FIELD(GameInformation, bonusTwo, Keep),
    TESSIVANE_FIELD(GameInformation, bonusThree, Keep),
    TESSIVANE_FIELD(GameInformation, fillPercentageToSet, Clear),
    TESSIVANE_FIELD(GameInformation, timeLeftToBuildFloor, Clear),
    TESSIVANE_FIELD(GameInformation, whichFloorBuilding, Keep),
    TESSIVANE_FIELD(GameInformation, AchievementsUnlocked, Clear),
    TESSIVANE_FIELD(GameInformation, bonusNumber, Keep),
    TESSIVANE_FIELD(GameInformation, TempBonusMaxedTimes, Keep),
    TESSIVANE_FIELD(GameInformation, missionList, Keep),
}};

// The reset choice belongs to the single member and cannot be inferred from its neighbours:
// BoxPrice and BoxPriceLevel are Keep while BoxPriceCounter is Clear, and AutoProductionCounter is
// NewRun while ManualProductionCounter is Clear. A NewRun row holds no value itself, so marking a
// new member that way also calls for setting its starting value in the reset. Keep on an array
// such as UnlockedUpgrades hands the same object to the next run, not a copy, so a later change in
// place shows through every holder. The 59 must grow with the rows here too.
const std::array<RecordField<FloorInformation>, 59> kFloorInformationFields{{
    TESSIVANE_FIELD(FloorInformation, CompanyName, Clear),
    TESSIVANE_FIELD(FloorInformation, ProductName, Clear),
    TESSIVANE_FIELD(FloorInformation, FloorLevel, Keep),
    TESSIVANE_FIELD(FloorInformation, SalesCounter, NewRun),
    TESSIVANE_FIELD(FloorInformation, ProfitCounter, NewRun),
    TESSIVANE_FIELD(FloorInformation, ProfitToReset, NewRun),
    TESSIVANE_FIELD(FloorInformation, SalesToReset, NewRun),
    TESSIVANE_FIELD(FloorInformation, LevelToReset, NewRun),
    TESSIVANE_FIELD(FloorInformation, ManualProductionCounter, Clear),
    TESSIVANE_FIELD(FloorInformation, AutoProductionCounter, NewRun),
    TESSIVANE_FIELD(FloorInformation, MarketingCounter, NewRun),
    TESSIVANE_FIELD(FloorInformation, BoxPriceCounter, Clear),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeCounter, NewRun),
    TESSIVANE_FIELD(FloorInformation, LevelFormulaAssist, Keep),
    TESSIVANE_FIELD(FloorInformation, ManualProductionFormulaAssist, NewRun),
    TESSIVANE_FIELD(FloorInformation, AutoProductionFormulaAssist, NewRun),
    TESSIVANE_FIELD(FloorInformation, MarketingFormulaAssist, NewRun),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeFormulaAssist, NewRun),
    TESSIVANE_FIELD(FloorInformation, ManualProductionLevel, NewRun),
    TESSIVANE_FIELD(FloorInformation, AutoProductionLevel, NewRun),
    TESSIVANE_FIELD(FloorInformation, MarketingLevel, NewRun),
    TESSIVANE_FIELD(FloorInformation, BoxPriceLevel, Keep),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeLevel, NewRun),
    TESSIVANE_FIELD(FloorInformation, UnlockedUpgrades, Keep),
    TESSIVANE_FIELD(FloorInformation, ManualProductionResetLevel, Clear),
    TESSIVANE_FIELD(FloorInformation, AutoProductionInstanceLevel, Keep),
    TESSIVANE_FIELD(FloorInformation, BoxPriceResetLevel, Clear),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeResetLevel, Clear),
    TESSIVANE_FIELD(FloorInformation, DiscountResetLevel, Keep),
    TESSIVANE_FIELD(FloorInformation, SpeedResetLevel, Clear),
    TESSIVANE_FIELD(FloorInformation, ManualProduction, NewRun),
    TESSIVANE_FIELD(FloorInformation, AutoProduction, NewRun),
    TESSIVANE_FIELD(FloorInformation, Marketing, NewRun),
    TESSIVANE_FIELD(FloorInformation, BoxPrice, Keep),
    TESSIVANE_FIELD(FloorInformation, SalesPerClick, Keep),
    TESSIVANE_FIELD(FloorInformation, OfflineIncomeMultiplier, NewRun),
    TESSIVANE_FIELD(FloorInformation, MarketResearchBonus, Keep),
    TESSIVANE_FIELD(FloorInformation, UpgradeManualProductionModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, UpgradeAutoProductionModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, UpgradeBoxPriceModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, UpgradeOfflineIncomeModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, TemporaryBoxPriceModifier, Keep),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeManualProductionModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeAutoProductionModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeBoxPriceModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, ResetUpgradeOfflineIncomeModifier, Clear),
    TESSIVANE_FIELD(FloorInformation, TimeToAutoClick, NewRun),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeAchievementNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, TimeUpgradeResetNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, CashUpgradeNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountOne, NewRun),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountTwo, NewRun),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountThree, NewRun),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountFour, NewRun),
    TESSIVANE_FIELD(FloorInformation, FranchiseCountFive, NewRun),
    TESSIVANE_FIELD(FloorInformation, TimeDiscountNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, ProductionDiscountNumber, Clear),
    TESSIVANE_FIELD(FloorInformation, EverythingDiscountNumber, Clear),
}};

// These rows give no reset choice, so onReset stays at its default, NewRun, which has no meaning
// here: missionList in GameInformation is Keep, and its missions go into the next run whole with
// it. The six ThatPlayerHas rows and the six ToComplete rows run through the same prefixes in the
// same order, cash, level, click, upgrade, spin and free, so a new kind of goal needs a row in
// both groups. A field's type must be one of the alternatives of RecordField::Member; a double,
// for example, does not compile until the variant and its visitors know it.
const std::array<RecordField<MissionInfo>, 23> kMissionInfoFields{{
    TESSIVANE_MEMBER(MissionInfo, tierIndex),
    TESSIVANE_MEMBER(MissionInfo, missionIndex),
    TESSIVANE_MEMBER(MissionInfo, rewardIndex),
    TESSIVANE_MEMBER(MissionInfo, missionType),
    TESSIVANE_MEMBER(MissionInfo, missionTitle),
    TESSIVANE_MEMBER(MissionInfo, missionReward),
    TESSIVANE_MEMBER(MissionInfo, cashThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, levelThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, clickThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, upgradeThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, spinThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, freeThatPlayerHas),
    TESSIVANE_MEMBER(MissionInfo, cashToComplete),
    TESSIVANE_MEMBER(MissionInfo, levelToComplete),
    TESSIVANE_MEMBER(MissionInfo, clickToComplete),
    TESSIVANE_MEMBER(MissionInfo, upgradeToComplete),
    TESSIVANE_MEMBER(MissionInfo, spinToComplete),
    TESSIVANE_MEMBER(MissionInfo, freeToComplete),
    TESSIVANE_MEMBER(MissionInfo, cashReward),
    TESSIVANE_MEMBER(MissionInfo, diamondReward),
    TESSIVANE_MEMBER(MissionInfo, taskPointsReward),
    TESSIVANE_MEMBER(MissionInfo, isDone),
    TESSIVANE_MEMBER(MissionInfo, freeMissionCounter),
}};

// A ProductInfo is itself one of the member kinds, so these three rows describe a value nested in
// another record and not a record that stands alone. As with the missions, the default onReset is
// not a choice: the row of the outer member decides for the whole value. A field added to the
// struct but not here compiles without complaint and is simply unknown to every visitor of the
// table.
const std::array<RecordField<ProductInfo>, 3> kProductInfoFields{{
    TESSIVANE_MEMBER(ProductInfo, Name),
    TESSIVANE_MEMBER(ProductInfo, Image),
    TESSIVANE_MEMBER(ProductInfo, totalCashEarned),
}};
#undef TESSIVANE_FIELD
#undef TESSIVANE_MEMBER

} // namespace

// The span refers to the constant array above and copies nothing. The array lives as long as the
// program, so a caller may hold on to the span, the names and the member pointers. Rows come in
// the order written above, so moving one changes the order in which visitors meet the members.
std::span<const RecordField<GameInformation>> SaveRecordLayout::GameInformationFields() {
    return kGameInformationFields;
}

// The span takes its length from the array, so a visitor that loops over it picks up a new row
// without a count of its own to adjust.
std::span<const RecordField<FloorInformation>> SaveRecordLayout::FloorInformationFields() {
    return kFloorInformationFields;
}

// One table serves every element of a mission array: the member pointers are applied to each
// MissionInfo in turn and hold nothing of a particular mission.
std::span<const RecordField<MissionInfo>> SaveRecordLayout::MissionInfoFields() {
    return kMissionInfoFields;
}

// The row type is RecordField<ProductInfo>, so its pointers cannot be applied to the outer record
// by mistake; a visitor first takes the ProductInfo out of its owner and then applies these rows
// to it.
std::span<const RecordField<ProductInfo>> SaveRecordLayout::ProductInfoFields() {
    return kProductInfoFields;
}

} // namespace tessivane
