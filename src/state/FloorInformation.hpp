#pragma once

// FloorInformation: the company's side of the game state.
//
// Names, office level, the production properties of the current run and the
// bases of their prices. A plain value record: a copy shares its BigInt
// values and texts with the original. The member order is the stored order;
// the initial values are those of a fresh game.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane {

struct FloorInformation {
    std::optional<std::string> CompanyName;
    std::optional<std::string> ProductName;
    std::int32_t FloorLevel = 1;
    std::int32_t SalesCounter = 0;
    BigInt ProfitCounter = BigInt(0);
    BigInt ProfitToReset = BigInt(15000);
    std::int32_t SalesToReset = 300;
    std::int32_t LevelToReset = 7;
    std::int32_t ManualProductionCounter = 0;
    std::int32_t AutoProductionCounter = 0;
    std::int32_t MarketingCounter = 0;
    std::int32_t BoxPriceCounter = 0;
    std::int32_t OfflineIncomeCounter = 0;
    BigInt LevelFormulaAssist = BigInt(300);
    BigInt ManualProductionFormulaAssist = BigInt(3000);
    BigInt AutoProductionFormulaAssist = BigInt(100);
    BigInt MarketingFormulaAssist = BigInt(75);
    BigInt OfflineIncomeFormulaAssist = BigInt(60);
    std::int32_t ManualProductionLevel = 1;
    std::int32_t AutoProductionLevel = 0;
    std::int32_t MarketingLevel = 1;
    std::int32_t BoxPriceLevel = 1;
    std::int32_t OfflineIncomeLevel = 1;
    std::int32_t UnlockedUpgrades = 0;
    std::int32_t ManualProductionResetLevel = 0;
    std::int32_t AutoProductionInstanceLevel = 0;
    std::int32_t BoxPriceResetLevel = 0;
    std::int32_t OfflineIncomeResetLevel = 0;
    std::int32_t DiscountResetLevel = 0;
    std::int32_t SpeedResetLevel = 0;
    BigInt ManualProduction = BigInt(1);
    BigInt AutoProduction = BigInt(5);
    std::int32_t Marketing = 1;
    BigInt BoxPrice = BigInt(0);
    std::int32_t SalesPerClick = 1;
    BigInt OfflineIncomeMultiplier = BigInt(5);
    std::int32_t MarketResearchBonus = 0;
    BigInt UpgradeManualProductionModifier = BigInt::Null();
    BigInt UpgradeAutoProductionModifier = BigInt::Null();
    BigInt UpgradeBoxPriceModifier = BigInt::Null();
    BigInt UpgradeOfflineIncomeModifier = BigInt::Null();
    BigInt TemporaryBoxPriceModifier = BigInt(1);
    BigInt ResetUpgradeManualProductionModifier = BigInt::Null();
    BigInt ResetUpgradeAutoProductionModifier = BigInt::Null();
    BigInt ResetUpgradeBoxPriceModifier = BigInt::Null();
    BigInt ResetUpgradeOfflineIncomeModifier = BigInt::Null();
    float TimeToAutoClick = 5.0f;
    std::int32_t TimeUpgradeNumber = 0;
    std::int32_t TimeUpgradeAchievementNumber = 0;
    std::int32_t TimeUpgradeResetNumber = 0;
    std::int32_t CashUpgradeNumber = 0;
    std::int32_t FranchiseCountOne = 0;
    std::int32_t FranchiseCountTwo = 0;
    std::int32_t FranchiseCountThree = 0;
    std::int32_t FranchiseCountFour = 0;
    std::int32_t FranchiseCountFive = 0;
    std::int32_t TimeDiscountNumber = 0;
    std::int32_t ProductionDiscountNumber = 0;
    std::int32_t EverythingDiscountNumber = 0;
};

} // namespace tessivane
