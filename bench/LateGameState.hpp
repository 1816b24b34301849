/*
 * Overwrites chosen fields of a caller's GameData with fixed late-game values, so benchmarks that
 * share it work on numbers of the same size. Fields it does not name keep their values, so the
 * caller must pass a state that is already set up.
 */
#pragma once

// LateGameState: the late game that the frame and save benchmarks share:
// office level 150, a balance of 300 digits, every upgrade near its top.

#include "state/GameData.hpp"

#include <cstddef>
#include <string>

namespace tessivane::bench {

// Repeats one digit, so the decimal length is exact for '1' to '9': Digits(3, '7') is 777.
inline BigInt Digits(std::size_t count, char digit) {
    return BigInt(std::string(count, digit));
}

inline void MakeLateGameState(GameData& data) {
    FloorInformation& floor = data.floorInfo;
    GameInformation& info = data.gameInfo;
    info.resetCount = 12;
    // The lengths rise from 300 to 301 to 305 digits, so the balance stays below this reset's
    // cash, and that below the all-time cash.
    info.totalCash = Digits(300, '7');
    info.thisResetCash = Digits(301, '3');
    info.allTimeCash = Digits(305, '9');
    info.resetCurrency = 4000;
    // The shift is done on a BigInt because 2 to the power 200, a 61-digit number, fits no
    // built-in integer.
    info.ClickMilestoneMultiplier = BigInt(1) << 200;
    floor.FloorLevel = 150;
    floor.LevelFormulaAssist = Digits(240, '4');
    floor.ManualProductionLevel = 6;
    floor.ManualProductionCounter = 5;
    floor.ManualProduction = BigInt(1) << 60;
    floor.ManualProductionFormulaAssist = Digits(120, '2');
    floor.AutoProductionLevel = 6;
    floor.AutoProductionCounter = 4;
    floor.AutoProduction = Digits(40, '5');
    floor.AutoProductionFormulaAssist = Digits(90, '6');
    floor.MarketingLevel = 6;
    floor.MarketingCounter = 4;
    floor.Marketing = 30;
    floor.MarketingFormulaAssist = Digits(80, '1');
    floor.OfflineIncomeLevel = 6;
    floor.OfflineIncomeCounter = 3;
    floor.OfflineIncomeMultiplier = 59;
    floor.OfflineIncomeFormulaAssist = Digits(70, '8');
    floor.DiscountResetLevel = 6;
    floor.MarketResearchBonus = 40;
    floor.AutoProductionInstanceLevel = 35;
    floor.BoxPrice = 20;
    floor.BoxPriceLevel = 21;
    floor.ProfitToReset = Digits(60, '1');
    floor.ProfitCounter = Digits(60, '1');
    floor.SalesToReset = 2700;
    floor.SalesCounter = 2700;
    floor.LevelToReset = 67;
}

} // namespace tessivane::bench
