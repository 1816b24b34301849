/*
 * Takes a snapshot of the state and rule tables that prices depend on, so that two readings can be
 * compared to see whether anything changed. Read copies fields out of GameData and FormulaManager
 * without altering either, and the defaulted equality in the class then compares every member.
 */
#include "economy/PriceInputs.hpp"

#include "economy/FormulaManager.hpp"
#include "state/GameData.hpp"

namespace tessivane {

PriceInputs PriceInputs::Read(const GameData& data, const FormulaManager& rules) {
    const FloorInformation& floor = data.floorInfo;
    const GameInformation& info = data.gameInfo;
    // Members start from their defaults, so one that is not assigned below would be equal in every
    // reading and its changes would go unnoticed. A new price input therefore needs both a member
    // and a line here.
    PriceInputs in;
    in.m_manualLevel = floor.ManualProductionLevel;
    in.m_autoLevel = floor.AutoProductionLevel;
    in.m_marketingLevel = floor.MarketingLevel;
    in.m_offlineIncomeLevel = floor.OfflineIncomeLevel;
    in.m_floorLevel = floor.FloorLevel;
    in.m_manualCounter = floor.ManualProductionCounter;
    in.m_autoCounter = floor.AutoProductionCounter;
    in.m_marketingCounter = floor.MarketingCounter;
    in.m_offlineIncomeCounter = floor.OfflineIncomeCounter;
    in.m_discountLevel = floor.DiscountResetLevel;
    in.m_marketResearchBonus = floor.MarketResearchBonus;
    in.m_autoInstanceLevel = floor.AutoProductionInstanceLevel;
    in.m_boxPriceLevel = floor.BoxPriceLevel;
    in.m_timeToAutoClick = floor.TimeToAutoClick;
    in.m_manualBase = floor.ManualProductionFormulaAssist;
    in.m_autoBase = floor.AutoProductionFormulaAssist;
    in.m_marketingBase = floor.MarketingFormulaAssist;
    in.m_offlineIncomeBase = floor.OfflineIncomeFormulaAssist;
    in.m_levelBase = floor.LevelFormulaAssist;
    in.m_manualProduction = floor.ManualProduction;
    in.m_autoProduction = floor.AutoProduction;
    in.m_boxPrice = floor.BoxPrice;
    in.m_temporaryBoxPriceModifier = floor.TemporaryBoxPriceModifier;
    in.m_offlineIncomeMultiplier = floor.OfflineIncomeMultiplier;
    in.m_clickMilestoneMultiplier = info.ClickMilestoneMultiplier;
    in.m_floorMilestoneMultiplier = info.FloorMilestoneMultiplier;
    in.m_resetCount = info.resetCount;
    // The tables are held in the snapshot's own vectors, so a later change in the rules shows up
    // as a difference instead of altering an earlier reading.
    in.m_discountLevelReference = rules.discountLevelReference;
    in.m_levelPrice = rules.LevelPrice;
    return in;
}

} // namespace tessivane
