#include "state/GameData.hpp"

#include "base/DateTime.hpp"
#include "state/MissionInfo.hpp"
#include "state/MissionKind.hpp"
#include "state/SaturatingInt32.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace tessivane {

namespace {

constexpr std::size_t FloorCount = 6;
constexpr std::size_t ColorCount = 12;
constexpr std::size_t MissionSlots = 3;

std::optional<std::string> NowStamp() {
    return DateTime::Now().ToString();
}

// Only the first entry (the first floor, the first colour scheme) is open.
BoolArray FirstOpen(std::size_t count) {
    auto array = std::make_shared<std::vector<bool>>(count, false);
    (*array)[0] = true;
    return array;
}

// The slots that exist: a loaded record may hold no array or a short one,
// and the progress rules then count what is there.
std::size_t SlotCount(const MissionArray& missions) {
    return missions ? std::min(missions->size(), MissionSlots) : 0;
}

// Founding clears a slot but keeps its variant and its reward text.
void ClearForFounding(MissionInfo& mission) {
    MissionInfo cleared;
    cleared.missionIndex = mission.missionIndex;
    cleared.missionReward = mission.missionReward;
    cleared.cashThatPlayerHas = BigInt(0);
    cleared.cashToComplete = BigInt(0);
    mission = cleared;
}

} // namespace

// --- construction

GameData::GameData() {
    const auto now = NowStamp();
    gameInfo.firstLogin = now;
    gameInfo.lastResetTime = now;
    lastLogin = now;
    gameInfo.isFloorOpen = FirstOpen(FloorCount);
    gameInfo.isColorOpen = FirstOpen(ColorCount);
    gameInfo.missionList = std::make_shared<std::vector<MissionInfo>>(MissionSlots);
}

GameData::GameData(GameInformation sessionData, FloorInformation floorData,
                   std::optional<std::string> lastLog)
    : gameInfo(std::move(sessionData)), floorInfo(std::move(floorData)),
      lastLogin(std::move(lastLog)) {}

GameData::GameData(std::int32_t newResetCount, std::optional<std::string> lastLog,
                   const FloorInformation& oldFloorInfo, const GameInformation& oldGameInfo)
    : lastLogin(std::move(lastLog)) {
    const std::int32_t n = newResetCount;
    GameInformation& g = gameInfo;
    FloorInformation& f = floorInfo;
    const GameInformation& og = oldGameInfo;
    const FloorInformation& of = oldFloorInfo;

    // The new run's targets and starting economy.
    g.resetCount = n;
    f.SalesCounter = 0;
    f.ProfitCounter = BigInt(0);
    f.SalesToReset = SaturateToInt32(300 + 200 * static_cast<std::int64_t>(n));
    f.LevelToReset = SaturateToInt32(7 + 5 * static_cast<std::int64_t>(n));
    f.ProfitToReset = BigInt(30000 + 15000 * static_cast<std::int64_t>(n));
    g.totalCash = BigInt(0);
    g.thisResetCash = BigInt(0);
    f.TimeToAutoClick = 5.0f;
    f.ManualProductionFormulaAssist = BigInt(3000);
    f.AutoProductionFormulaAssist = BigInt(100);
    f.MarketingFormulaAssist = BigInt(75);
    f.OfflineIncomeFormulaAssist = BigInt(60);
    f.ManualProduction = BigInt(2 * static_cast<std::int64_t>(n));
    f.AutoProduction = BigInt(5);
    f.Marketing = 1;
    f.OfflineIncomeMultiplier = BigInt(5);
    f.AutoProductionCounter = 0;
    f.MarketingCounter = 0;
    f.OfflineIncomeCounter = 0;
    f.FranchiseCountOne = 0;
    f.FranchiseCountTwo = 0;
    f.FranchiseCountThree = 0;
    f.FranchiseCountFour = 0;
    f.FranchiseCountFive = 0;
    // Production starts unlocked in every run after the first.
    f.ManualProductionLevel = 1;
    f.AutoProductionLevel = 1;
    f.MarketingLevel = 1;
    f.OfflineIncomeLevel = 1;

    // Meta-progress of the player carries over (arrays as the same objects).
    g.resetCurrency = og.resetCurrency;
    g.allTimeResetCurrency = og.allTimeResetCurrency;
    g.allTimeCash = og.allTimeCash;
    g.whichFloorBuilding = og.whichFloorBuilding;
    g.playerColorChoice = og.playerColorChoice;
    g.playerFloorChoice = og.playerFloorChoice;
    g.isFloorOpen = og.isFloorOpen;
    g.isColorOpen = og.isColorOpen;
    g.lastReset = og.lastReset;
    g.bestReset = og.bestReset;
    g.firstLogin = og.firstLogin;
    g.lastResetTime = og.lastResetTime;
    g.availableRollCount = og.availableRollCount;
    g.positionOnBoard = og.positionOnBoard;
    g.shouldLogin = og.shouldLogin;
    g.cashAchievementCounter = og.cashAchievementCounter;
    g.RemindLater = og.RemindLater;
    g.playerSound = og.playerSound;
    g.playerMusic = og.playerMusic;
    g.bonusNumber = og.bonusNumber;
    g.bonusOne = og.bonusOne;
    g.bonusTwo = og.bonusTwo;
    g.bonusThree = og.bonusThree;
    g.TempBonusMaxedTimes = og.TempBonusMaxedTimes;
    g.tutorialFinised = og.tutorialFinised;
    g.resetTutorialFinised = og.resetTutorialFinised;
    g.resetTutorialMiddleFinished = og.resetTutorialMiddleFinished;
    g.hasName = og.hasName;
    g.FranchisesUnlocked = og.FranchisesUnlocked;
    g.FranchiseOneLevel = og.FranchiseOneLevel;
    g.FranchiseTwoLevel = og.FranchiseTwoLevel;
    g.FranchiseThreeLevel = og.FranchiseThreeLevel;
    g.FranchiseFourLevel = og.FranchiseFourLevel;
    g.FranchiseFiveLevel = og.FranchiseFiveLevel;
    g.FranchiseOneMutiplier = og.FranchiseOneMutiplier;
    g.FranchiseTwoMutiplier = og.FranchiseTwoMutiplier;
    g.FranchiseThreeMutiplier = og.FranchiseThreeMutiplier;
    g.FranchiseFourMutiplier = og.FranchiseFourMutiplier;
    g.FranchiseFiveMutiplier = og.FranchiseFiveMutiplier;
    g.playerTickets = og.playerTickets;
    g.TaskPoints = og.TaskPoints;
    g.TaskPointsToReward = og.TaskPointsToReward;
    g.TaskMilestone = og.TaskMilestone;
    g.LetterMilestone = og.LetterMilestone;
    g.LetterReward = og.LetterReward;
    g.whichLetterReward = og.whichLetterReward;
    g.ClickCounter = og.ClickCounter;
    g.ClickMilestone = og.ClickMilestone;
    g.ClickMilestoneMultiplier = og.ClickMilestoneMultiplier;
    g.FloorMilestone = og.FloorMilestone;
    g.FloorMilestoneMultiplier = og.FloorMilestoneMultiplier;
    g.DroneCounter = og.DroneCounter;
    g.DroneMilestone = og.DroneMilestone;
    g.PlayerProduct = og.PlayerProduct;
    g.missionList = og.missionList;
    g.resetMission = og.resetMission;
    g.diamondMenuCounter = og.diamondMenuCounter;
    g.droneCounter = og.droneCounter;
    g.wheelCounter = og.wheelCounter;
    g.customizationCounter = og.customizationCounter;
    g.adCounter = og.adCounter;

    // The company's lasting progress carries over.
    f.TemporaryBoxPriceModifier = of.TemporaryBoxPriceModifier;
    f.FloorLevel = of.FloorLevel;
    f.LevelFormulaAssist = of.LevelFormulaAssist;
    f.UnlockedUpgrades = of.UnlockedUpgrades;
    f.MarketResearchBonus = of.MarketResearchBonus;
    f.AutoProductionInstanceLevel = of.AutoProductionInstanceLevel;
    f.BoxPriceLevel = of.BoxPriceLevel;
    f.BoxPrice = of.BoxPrice;
    f.SalesPerClick = of.SalesPerClick;
    f.DiscountResetLevel = of.DiscountResetLevel;

    // Everything else starts empty; the reset supplies names and avatar.
    g.PlayerAvatar = 0;
    g.PlayerName.reset();
    g.rollTimer = 0;
    g.lastResetCash = BigInt::Null();
    g.bestResetCash = BigInt::Null();
    g.resetOn = false;
    g.bonusTimeLeft = 0.0f;
    g.fillPercentageToSet = 0.0f;
    g.timeLeftToBuildFloor = 0.0f;
    g.AchievementsUnlocked.reset();
    f.CompanyName.reset();
    f.ProductName.reset();
    f.ManualProductionCounter = 0;
    f.BoxPriceCounter = 0;
    f.ManualProductionResetLevel = 0;
    f.BoxPriceResetLevel = 0;
    f.OfflineIncomeResetLevel = 0;
    f.SpeedResetLevel = 0;
    f.UpgradeManualProductionModifier = BigInt::Null();
    f.UpgradeAutoProductionModifier = BigInt::Null();
    f.UpgradeBoxPriceModifier = BigInt::Null();
    f.UpgradeOfflineIncomeModifier = BigInt::Null();
    f.ResetUpgradeManualProductionModifier = BigInt::Null();
    f.ResetUpgradeAutoProductionModifier = BigInt::Null();
    f.ResetUpgradeBoxPriceModifier = BigInt::Null();
    f.ResetUpgradeOfflineIncomeModifier = BigInt::Null();
    f.TimeUpgradeNumber = 0;
    f.TimeUpgradeAchievementNumber = 0;
    f.TimeUpgradeResetNumber = 0;
    f.CashUpgradeNumber = 0;
    f.TimeDiscountNumber = 0;
    f.ProductionDiscountNumber = 0;
    f.EverythingDiscountNumber = 0;
}

// --- the live state

GameData& GameData::dataInstance() {
    static GameData instance;
    return instance;
}

void GameData::ResetDataInstance() {
    dataInstance() = GameData();
}

void GameData::CopyRecordsIntoDataInstance(const GameData& data) {
    GameData& live = dataInstance();
    if (&live == &data) {
        return;
    }
    live.gameInfo = data.gameInfo;
    live.floorInfo = data.floorInfo;
    live.lastLogin = data.lastLogin;
}

void GameData::SetDataToDataInstance(const GameData& data) {
    CopyRecordsIntoDataInstance(data);
}

void GameData::SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name) {
    CopyRecordsIntoDataInstance(data);
    GameData& live = dataInstance();
    live.gameInfo.PlayerName = name;
    live.floorInfo.CompanyName = name;
}

void GameData::SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name,
                                     const std::optional<std::string>& company,
                                     const std::optional<std::string>& product,
                                     std::int32_t avatarNo) {
    CopyRecordsIntoDataInstance(data);
    GameData& live = dataInstance();
    live.gameInfo.PlayerAvatar = avatarNo;
    live.gameInfo.PlayerName = name;
    live.floorInfo.CompanyName = company;
    live.floorInfo.ProductName = product;
}

void GameData::SetProfileAndCheckValues(const GameData& /*data*/, std::int32_t avatarNo,
                                        const std::optional<std::string>& name,
                                        const std::optional<std::string>& company,
                                        const std::optional<std::string>& product) {
    GameData& live = dataInstance();
    const GameInformation& old = live.gameInfo;
    const FloorInformation& oldFloor = live.floorInfo;

    // A fresh record, with the player's choices ...
    GameInformation g;
    g.PlayerAvatar = avatarNo;
    g.hasName = true;
    g.PlayerName = name;
    g.FranchiseOneMutiplier = 1;
    g.FranchiseTwoMutiplier = 1;
    g.FranchiseThreeMutiplier = 1;
    g.FranchiseFourMutiplier = 1;
    g.FranchiseFiveMutiplier = 1;
    g.isFloorOpen = FirstOpen(FloorCount);
    g.isColorOpen = FirstOpen(ColorCount);
    // ... and the fields founding keeps.
    g.PlayerProduct = old.PlayerProduct;
    g.shouldLogin = old.shouldLogin;
    g.firstLogin = old.firstLogin;
    g.lastResetTime = old.lastResetTime;
    g.bonusTimeLeft = old.bonusTimeLeft;
    g.fillPercentageToSet = old.fillPercentageToSet;
    g.timeLeftToBuildFloor = old.timeLeftToBuildFloor;
    g.whichFloorBuilding = old.whichFloorBuilding;
    // The slots are cleared in place; a record without its three slots gets them.
    g.missionList =
        old.missionList ? old.missionList : std::make_shared<std::vector<MissionInfo>>();
    if (g.missionList->size() < MissionSlots) {
        g.missionList->resize(MissionSlots);
    }
    for (std::size_t slot = 0; slot < MissionSlots; ++slot) {
        ClearForFounding((*g.missionList)[slot]);
    }

    FloorInformation f;
    f.CompanyName = company;
    f.ProductName = product;
    f.ManualProductionCounter = oldFloor.ManualProductionCounter;
    f.BoxPriceCounter = oldFloor.BoxPriceCounter;
    f.ManualProductionResetLevel = oldFloor.ManualProductionResetLevel;
    f.BoxPriceResetLevel = oldFloor.BoxPriceResetLevel;
    f.OfflineIncomeResetLevel = oldFloor.OfflineIncomeResetLevel;
    f.SpeedResetLevel = oldFloor.SpeedResetLevel;
    f.TimeUpgradeNumber = oldFloor.TimeUpgradeNumber;
    f.TimeUpgradeAchievementNumber = oldFloor.TimeUpgradeAchievementNumber;
    f.TimeUpgradeResetNumber = oldFloor.TimeUpgradeResetNumber;
    f.CashUpgradeNumber = oldFloor.CashUpgradeNumber;
    f.TimeDiscountNumber = oldFloor.TimeDiscountNumber;
    f.ProductionDiscountNumber = oldFloor.ProductionDiscountNumber;
    f.EverythingDiscountNumber = oldFloor.EverythingDiscountNumber;

    live.gameInfo = std::move(g);
    live.floorInfo = std::move(f);
    live.lastLogin = NowStamp();
}

GameData GameData::ToCloudData() {
    const GameData& live = dataInstance();
    return {live.gameInfo, live.floorInfo, live.lastLogin};
}

// --- income

BigInt GameData::CalculateBoxPrice() const {
    BigInt factor(1);
    if (floorInfo.BoxPrice > BigInt(0)) {
        factor = floorInfo.BoxPrice * BigInt(2);
    }
    return factor * floorInfo.TemporaryBoxPriceModifier;
}

BigInt GameData::CalculateManualProduction() const {
    return CalculateManualProduction(floorInfo.ManualProduction);
}

BigInt GameData::CalculateManualProduction(const BigInt& next) const {
    return (next + BigInt(floorInfo.MarketResearchBonus)) * gameInfo.ClickMilestoneMultiplier *
           CalculateBoxPrice();
}

BigInt GameData::CalculateAutoProduction() const {
    return CalculateAutoProduction(floorInfo.AutoProduction);
}

BigInt GameData::CalculateAutoProduction(const BigInt& next) const {
    BigInt amount = next * CalculateBoxPrice() * BigInt(floorInfo.AutoProductionLevel);
    const std::int32_t instanceLevel = floorInfo.AutoProductionInstanceLevel;
    if (instanceLevel > 0) {
        // Each level adds a tenth, truncated before it is multiplied.
        amount = amount + (amount / BigInt(10)) * BigInt(instanceLevel);
    }
    return amount * BigInt(gameInfo.FloorMilestoneMultiplier);
}

BigInt GameData::CalculateProfitPerSecond(float timeToAuto) const {
    // Exact single-precision matches: only these cycle times have a figure.
    if (timeToAuto == 1.0f) {
        return CalculateAutoProduction();
    }
    if (timeToAuto == 0.5f) {
        return CalculateAutoProduction() / BigInt(2);
    }
    constexpr std::array<std::pair<float, int>, 4> tenths = {
        {{0.9f, 9}, {0.8f, 8}, {0.7f, 7}, {0.6f, 6}}};
    for (const auto& [time, share] : tenths) {
        if (timeToAuto == time) {
            return (CalculateAutoProduction() / BigInt(10)) * BigInt(share);
        }
    }
    return {0};
}

BigInt GameData::CalculateOfflineIncome(const BigInt& totalOffCash) const {
    const BigInt& percent = floorInfo.OfflineIncomeMultiplier;
    if (percent == BigInt(0)) {
        return {0};
    }
    return (totalOffCash / BigInt(100)) * percent;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t GameData::CalculateNewDiamonds() const {
    return DiamondsPerReset;
}

// --- earned money

void GameData::AddEarnings(const BigInt& howMuch) {
    gameInfo.thisResetCash = gameInfo.thisResetCash + howMuch;
    gameInfo.totalCash = gameInfo.totalCash + howMuch;
    gameInfo.allTimeCash = gameInfo.allTimeCash + howMuch;
}

void GameData::AddCash(const BigInt& howMuch) {
    AddEarnings(howMuch);
    CheckCashMissionProgress(howMuch);
    FloorInformation& f = floorInfo;
    if (f.ProfitCounter < f.ProfitToReset) {
        f.ProfitCounter = f.ProfitCounter + howMuch;
        if (f.ProfitCounter > f.ProfitToReset) {
            f.ProfitCounter = f.ProfitToReset;
        }
    }
}

void GameData::AddClick() {
    AddCash(CalculateManualProduction());
    CheckClickMissionProgress();
    FloorInformation& f = floorInfo;
    if (f.SalesCounter < f.SalesToReset) {
        f.SalesCounter = SaturatingAdd(f.SalesCounter, f.SalesPerClick);
        if (f.SalesCounter > f.SalesToReset) {
            f.SalesCounter = f.SalesToReset;
        }
    }
    gameInfo.ClickCounter = SaturatingAdd(gameInfo.ClickCounter, 1);
}

// --- price bases

BigInt GameData::GetManualFormula() const {
    return floorInfo.ManualProductionFormulaAssist;
}
BigInt GameData::GetAutoFormula() const {
    return floorInfo.AutoProductionFormulaAssist;
}
BigInt GameData::GetMarketingFormula() const {
    return floorInfo.MarketingFormulaAssist;
}
BigInt GameData::GetOfflineIncomeFormula() const {
    return floorInfo.OfflineIncomeFormulaAssist;
}
BigInt GameData::GetLevelFormula() const {
    return floorInfo.LevelFormulaAssist;
}

// --- purchases

void GameData::AddAutoLevel() {
    floorInfo.AutoProductionLevel = SaturatingAdd(floorInfo.AutoProductionLevel, 1);
}
void GameData::AddMarketingLevel() {
    floorInfo.MarketingLevel = SaturatingAdd(floorInfo.MarketingLevel, 1);
}
void GameData::AddOfflineIncomeLevel() {
    floorInfo.OfflineIncomeLevel = SaturatingAdd(floorInfo.OfflineIncomeLevel, 1);
}

void GameData::ProductLevelUpgrade() {
    floorInfo.ManualProduction = floorInfo.ManualProduction * BigInt(2);
    floorInfo.ManualProductionLevel = SaturatingAdd(floorInfo.ManualProductionLevel, 1);
}

void GameData::UpgradeAutoProduction(const BigInt& numberToAdd) {
    floorInfo.AutoProduction = floorInfo.AutoProduction + numberToAdd;
}

void GameData::UpgradeMarketing() {
    floorInfo.Marketing = SaturatingAdd(floorInfo.Marketing, 1);
}

void GameData::UpgradeBoxPrice(const BigInt& numberToAdd) {
    floorInfo.BoxPrice = floorInfo.BoxPrice + numberToAdd;
    floorInfo.SalesPerClick = SaturatingMultiply(floorInfo.SalesPerClick, 2);
}

void GameData::UpgradeOfflineIncome(const BigInt& numberToAdd) {
    floorInfo.OfflineIncomeMultiplier = floorInfo.OfflineIncomeMultiplier + numberToAdd;
}

void GameData::FloorUpgrade() {
    floorInfo.FloorLevel = SaturatingAdd(floorInfo.FloorLevel, 1);
    CheckLevelMissionProgress();
}

void GameData::TimeResetUpgrader() {
    floorInfo.TimeUpgradeResetNumber = SaturatingAdd(floorInfo.TimeUpgradeResetNumber, 1);
}

// --- mission progress

void GameData::AddCashMission(const BigInt& howMuch) {
    AddEarnings(howMuch);
}

void GameData::CountUpMissions(std::int32_t missionType, bool lowerOvershoot) {
    const auto counter = MissionKind::CounterOf(missionType);
    if (!counter) {
        return;
    }
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        if (mission.missionType != missionType) {
            continue;
        }
        std::int32_t& progress = mission.*(counter->progress);
        const std::int32_t target = mission.*(counter->target);
        if (progress < target) {
            progress += 1;
        }
        if (lowerOvershoot && progress > target) {
            progress = target;
        }
        if (progress == target) {
            mission.isDone = true;
        }
    }
}

void GameData::CheckClickMissionProgress() {
    CountUpMissions(MissionKind::Taps, false);
}
void GameData::CheckUpgradeMissionProgress() {
    CountUpMissions(MissionKind::Upgrades, true);
}
void GameData::CheckSpinMissionProgress() {
    CountUpMissions(MissionKind::Rolls, false);
}
void GameData::CheckLevelMissionProgress() {
    CountUpMissions(MissionKind::Levels, false);
}

void GameData::CheckCashMissionProgress(const BigInt& value) {
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        if (mission.missionType != MissionKind::Money) {
            continue;
        }
        if (mission.cashThatPlayerHas < mission.cashToComplete) {
            mission.cashThatPlayerHas = mission.cashThatPlayerHas + value;
            if (mission.cashThatPlayerHas > mission.cashToComplete) {
                mission.cashThatPlayerHas = mission.cashToComplete;
            }
        }
        if (mission.cashThatPlayerHas == mission.cashToComplete) {
            mission.isDone = true;
        }
    }
}

void GameData::CheckFreeProgress() {
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        if (mission.missionType == MissionKind::Free &&
            mission.freeThatPlayerHas == mission.freeToComplete) {
            mission.isDone = true;
        }
    }
}

bool GameData::CheckIfMissionIsDone(std::int32_t index) const {
    const MissionArray& missions = gameInfo.missionList;
    if (index < 0 || static_cast<std::size_t>(index) >= SlotCount(missions)) {
        return false;
    }
    return (*missions)[static_cast<std::size_t>(index)].isDone;
}

// --- franchises

BigInt GameData::CalculateFranchisePayOut(std::int32_t which, std::int32_t howManyTimes,
                                          const BigInt& basePayOut) const {
    const GameInformation& g = gameInfo;
    const std::array<std::int32_t, 5> multipliers = {
        g.FranchiseOneMutiplier, g.FranchiseTwoMutiplier, g.FranchiseThreeMutiplier,
        g.FranchiseFourMutiplier, g.FranchiseFiveMutiplier};
    if (which < 1 || which > 5) {
        return {0};
    }
    const std::int32_t multiplier = multipliers[static_cast<std::size_t>(which - 1)];
    return basePayOut * BigInt(multiplier) * BigInt(howManyTimes);
}

void GameData::FranchisePayOut(const BigInt& howMuch) {
    AddEarnings(howMuch);
    CheckCashMissionProgress(howMuch);
}

} // namespace tessivane
