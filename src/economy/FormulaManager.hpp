#pragma once

// FormulaManager: the price rules of the upgrade menu.
//
// Every frame the controller asks for each price in a fixed order; each
// money rule reads its price base from the live state, works out the base
// that the next purchase will store (the aux values), the undiscounted
// price, takes the discount off and keeps the result in a canUp field that
// the controller compares with the balance to fade the buy buttons.
// Money is exact integer arithmetic and every division drops its remainder,
// so each rule's order of operations is part of the rule.
//
// The three tables are scene data; the scene fills them from data files.
// The defaults here are the game's own tables.

#include "economy/TimeRefTable.hpp"
#include "engine/Component.hpp"
#include "numbers/BigInt.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

class FormulaManager : public Component {
public:
    // Price of the first production level while production is locked.
    static constexpr std::int32_t LockedProductionPrice = 50;
    // Office levels up to this one take their price from LevelPrice.
    static constexpr std::int32_t LastTabledLevel = 8;

    // --- scene data
    TimeRefTable floorTimeTable = DefaultFloorTimeTable(); // by Marketing step
    std::vector<std::int32_t> discountLevelReference =
        DefaultDiscountLevelReference();                         // by level 1-6
    std::vector<std::uint64_t> LevelPrice = DefaultLevelPrice(); // by FloorLevel 1-8

    // --- the bases the next purchase stores
    BigInt auxManualFormula = BigInt::Null();
    BigInt auxAutoFormula = BigInt::Null();
    BigInt auxMarketingFormula = BigInt::Null();
    BigInt auxOfflineIncomeFormula = BigInt::Null();
    BigInt auxLevelFormula = BigInt::Null();
    BigInt auxNum = BigInt(0); // the base read by the last money rule

    // --- the last computed prices
    BigInt canUpManual = BigInt::Null();
    BigInt canUpAuto = BigInt::Null();
    BigInt canUpMarketing = BigInt::Null(); // stays absent until MarketingFormula runs
    BigInt canUpOfflineIncome = BigInt::Null();
    BigInt canUpLevel = BigInt::Null();
    BigInt canUpBoxPrice = BigInt::Null();

    void Start() override;

    // --- money prices, in the order the controller asks for them
    BigInt ProductLevelFormula();
    BigInt AutoProductionFormula();
    BigInt MarketingFormula();
    BigInt OfflineIncomeFormula();
    BigInt LevelFormula();

    // --- diamond prices (no discount)
    std::int32_t ManualProductionResetFormula() const;
    std::int32_t AutoProductionResetFormula() const;
    std::int32_t DiscountResetFormula() const;
    std::int32_t BoxPriceResetFormula() const;

    // The amount taken off Price at discount level `level` (0 outside 1-6).
    BigInt CalculateDiscount(const BigInt& Price, std::int32_t level) const;
    // Growth in percent of the office-level price from level 9 on.
    static std::int32_t GetLevelMultiplier(std::int32_t level);

    // --- the game's own tables
    // Steps 0-31: 5.0 s, then 5.0 down by 0.2 s to 3.0 s, then by 0.1 s to 1.0 s.
    static TimeRefTable DefaultFloorTimeTable();
    // Divisors that, with the multipliers of CalculateDiscount, take 15 % per level.
    static std::vector<std::int32_t> DefaultDiscountLevelReference();
    // Levels 1-8 grow by the same 30 % step (hundredth truncated) that level 9
    // applies, starting from the fresh game's base of 300.
    static std::vector<std::uint64_t> DefaultLevelPrice();

private:
    BigInt Discounted(const BigInt& price) const;
    BigInt TabledLevelPrice(std::int32_t floorLevel) const;
};

} // namespace tessivane
