#pragma once

// PriceInputs: everything the upgrade prices and the upgrade menu's texts
// are computed from: the levels, counters and price bases of the office,
// the production figures and multipliers they show, the reset count and
// the price tables. The balance is not among them: it only decides which
// buy buttons fade. Two equal PriceInputs give the same prices and texts,
// so the controller recomputes them only when these change.
//
// BigInt values are shared, not copied, and an unchanged one compares by
// identity, so reading and comparing costs a few dozen word compares.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

class FormulaManager;
class GameData;

class PriceInputs {
public:
    static PriceInputs Read(const GameData& data, const FormulaManager& rules);

    bool operator==(const PriceInputs&) const = default;

private:
    // --- levels and counters of the office
    std::int32_t m_manualLevel = 0;
    std::int32_t m_autoLevel = 0;
    std::int32_t m_marketingLevel = 0;
    std::int32_t m_offlineIncomeLevel = 0;
    std::int32_t m_floorLevel = 0;
    std::int32_t m_manualCounter = 0;
    std::int32_t m_autoCounter = 0;
    std::int32_t m_marketingCounter = 0;
    std::int32_t m_offlineIncomeCounter = 0;
    std::int32_t m_discountLevel = 0;
    std::int32_t m_marketResearchBonus = 0;
    std::int32_t m_autoInstanceLevel = 0;
    std::int32_t m_boxPriceLevel = 0;
    float m_timeToAutoClick = 0.0f;
    // --- price bases
    BigInt m_manualBase;
    BigInt m_autoBase;
    BigInt m_marketingBase;
    BigInt m_offlineIncomeBase;
    BigInt m_levelBase;
    // --- production figures and multipliers the texts show
    BigInt m_manualProduction;
    BigInt m_autoProduction;
    BigInt m_boxPrice;
    BigInt m_temporaryBoxPriceModifier;
    BigInt m_offlineIncomeMultiplier;
    BigInt m_clickMilestoneMultiplier;
    std::int32_t m_floorMilestoneMultiplier = 0;
    std::int32_t m_resetCount = 0;
    // --- the price tables (scene data)
    std::vector<std::int32_t> m_discountLevelReference;
    std::vector<std::uint64_t> m_levelPrice;
};

} // namespace tessivane
