/*
 * Turns the live game state into upgrade prices, as exact BigInt money or int32 diamonds. A money
 * rule loads its stored base into the shared auxNum, derives the next base and the price from it,
 * and passes the price through Discounted, which relies on CalculateDiscount and its divisor
 * table. The office level is priced from a table at first and by percentage growth later. The
 * diamond rules are linear in a level and change no members. The functions at the end build the
 * default tables that the lookups index.
 */
#include "economy/FormulaManager.hpp"

#include "base/IndexOutOfRangeException.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace tessivane {

namespace {

// Multiplier of the discount at levels 1-6 (index 0 is unused).
constexpr std::array<std::int32_t, 7> DiscountShare = {0, 3, 3, 9, 3, 15, 9};
constexpr std::int32_t FirstDiscountLevel = 1;
constexpr std::int32_t LastDiscountLevel = 6;

// A table entry the state's index must reach; a table that is too short (or
// an index that no play can make) is a clear error instead of a stray read.
template <typename T>
const T& Entry(const std::vector<T>& table, std::int32_t index, const char* tableName) {
    // An index equal to size() is refused too, so a table of nine entries accepts 0 to 8. The
    // returned reference is good only while the table is neither resized nor destroyed.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        throw IndexOutOfRangeException(std::string(tableName) + " has no entry " +
                                       std::to_string(index));
    }
    return table[static_cast<std::size_t>(index)];
}

const GameData& Live() {
    return GameData::dataInstance();
}

} // namespace

void FormulaManager::Start() {
    canUpManual = BigInt(0);
    canUpAuto = BigInt(0);
    canUpBoxPrice = BigInt(0);
    canUpOfflineIncome = BigInt(0);
    canUpLevel = BigInt(0);
}

// --- money prices

BigInt FormulaManager::Discounted(const BigInt& price) const {
    // A level above 6 passes the test below, but CalculateDiscount then returns 0 and the full
    // price stands.
    const std::int32_t d = Live().floorInfo.DiscountResetLevel;
    if (d >= 1) {
        return price - CalculateDiscount(price, d);
    }
    return price;
}

BigInt FormulaManager::ProductLevelFormula() {
    const std::int64_t r = Live().gameInfo.resetCount;
    // With a base of 100 and one reset, the next base is 100 * 11 = 1100 and the price before
    // discount is 100 * 3 = 300.
    auxNum = Live().GetManualFormula();
    auxManualFormula = auxNum * BigInt(r + 10);
    const BigInt price = auxNum * BigInt(r + 2);
    canUpManual = Discounted(price);
    return canUpManual;
}

BigInt FormulaManager::AutoProductionFormula() {
    const std::int32_t level = Live().floorInfo.AutoProductionLevel;
    // While production is locked the price is flat and undiscounted, and auxNum, auxAutoFormula
    // and canUpAuto keep their earlier values.
    if (level == 0) {
        return {LockedProductionPrice};
    }
    const std::int64_t r = Live().gameInfo.resetCount;
    auxNum = Live().GetAutoFormula();
    // The base grows by three fifths plus the reset count. Dividing first drops the remainder:
    // base 103 with one reset gives 103 + 20 * 3 + 1 = 164. At level 2 the price is then 103 * 2 *
    // 3 = 618.
    auxAutoFormula = auxNum + ((auxNum / BigInt(5)) * BigInt(3) + BigInt(r));
    const BigInt price = auxNum * BigInt(level) * BigInt(r + 2);
    canUpAuto = Discounted(price);
    return canUpAuto;
}

BigInt FormulaManager::MarketingFormula() {
    const std::int64_t r = Live().gameInfo.resetCount;
    auxNum = Live().GetMarketingFormula();
    // Growth here is two fifths: base 103 with one reset becomes 103 + 20 * 2 + 1 = 144.
    auxMarketingFormula = auxNum + ((auxNum / BigInt(5)) * BigInt(2) + BigInt(r));
    const BigInt price = auxNum * BigInt(Live().floorInfo.MarketingLevel) * BigInt(r + 2);
    canUpMarketing = Discounted(price);
    return canUpMarketing;
}

BigInt FormulaManager::OfflineIncomeFormula() {
    const std::int64_t r = Live().gameInfo.resetCount;
    auxNum = Live().GetOfflineIncomeFormula();
    // Growth here is one fifth: base 103 with one reset becomes 103 + 20 + 1 = 124.
    auxOfflineIncomeFormula = auxNum + ((auxNum / BigInt(5)) * BigInt(1) + BigInt(r));
    const BigInt price = auxNum * BigInt(Live().floorInfo.OfflineIncomeLevel) * BigInt(r + 2);
    canUpOfflineIncome = Discounted(price);
    return canUpOfflineIncome;
}

BigInt FormulaManager::TabledLevelPrice(std::int32_t floorLevel) const {
    return {Entry(LevelPrice, floorLevel, "LevelPrice")};
}

BigInt FormulaManager::LevelFormula() {
    const std::int32_t floorLevel = Live().floorInfo.FloorLevel;
    auxNum = Live().GetLevelFormula();
    BigInt price;
    if (floorLevel <= LastTabledLevel) {
        price = TabledLevelPrice(floorLevel);
    } else {
        // A base of 1050 at level 9 gives 1050 + 10 * 30 = 1350; the odd 50 earns no growth.
        price = auxNum + (auxNum / BigInt(100)) * BigInt(GetLevelMultiplier(floorLevel));
    }
    // The next base is the price before discount, so a discount lowers this payment without
    // slowing later growth.
    auxLevelFormula = price;
    canUpLevel = Discounted(price);
    return canUpLevel;
}

// --- diamond prices

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t FormulaManager::ManualProductionResetFormula() const {
    // Widening before the multiplication keeps a large level from overflowing int32 before the
    // result is saturated. A bonus of 3 costs 40.
    return SaturateToInt32(10 * static_cast<std::int64_t>(Live().floorInfo.MarketResearchBonus) +
                           10);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t FormulaManager::AutoProductionResetFormula() const {
    return SaturateToInt32(
        15 * static_cast<std::int64_t>(Live().floorInfo.AutoProductionInstanceLevel) + 15);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t FormulaManager::DiscountResetFormula() const {
    return SaturateToInt32(12 * static_cast<std::int64_t>(Live().floorInfo.DiscountResetLevel) +
                           12);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t FormulaManager::BoxPriceResetFormula() const {
    // No constant is added here, so level 0 gives 0, unlike the three rules above.
    return SaturatingMultiply(Live().floorInfo.BoxPriceLevel, 25);
}

// --- discount and growth

BigInt FormulaManager::CalculateDiscount(const BigInt& Price, std::int32_t level) const {
    // This range test also protects the DiscountShare lookup below, whose operator[] has no bounds
    // check.
    if (level < FirstDiscountLevel || level > LastDiscountLevel) {
        return {0};
    }
    // With the default divisors, level 3 takes 9/20, or 45 %. Division comes first: a price of
    // 1019 gives 50 * 9 = 450 off, and a price below the divisor gets no discount.
    const std::int32_t divisor = Entry(discountLevelReference, level, "discountLevelReference");
    return (Price / BigInt(divisor)) * BigInt(DiscountShare[static_cast<std::size_t>(level)]);
}

std::int32_t FormulaManager::GetLevelMultiplier(std::int32_t level) {
    // Thresholds run from high to low and the first match wins, so a new band must keep that
    // order. Level 30 gives 33, level 29 gives 38.
    if (level >= 75) {
        return 15;
    }
    if (level >= 50) {
        return 21;
    }
    if (level >= 30) {
        return 33;
    }
    if (level >= 15) {
        return 38;
    }
    if (level >= 9) {
        return 30;
    }
    return 0;
}

// --- the game's own tables

TimeRefTable FormulaManager::DefaultFloorTimeTable() {
    // Held in tenths of a second so that each entry is the float nearest to
    // its decimal value, as an authored table holds it.
    std::vector<int> tenths = {50};
    // Eleven entries, 50 to 30, follow the initial 50, so steps 0 and 1 are both 5.0 s.
    for (int t = 50; t >= 30; t -= 2) {
        tenths.push_back(t);
    }
    // Starting at 29 avoids a second 3.0 s; these 20 entries bring the table to 32.
    for (int t = 29; t >= 10; --t) {
        tenths.push_back(t);
    }
    TimeRefTable table;
    for (const int t : tenths) {
        table.timeRef.push_back(static_cast<float>(t / 10.0));
    }
    return table;
}

std::vector<std::int32_t> FormulaManager::DefaultDiscountLevelReference() {
    return {1, 20, 10, 20, 5, 20, 10};
}

std::vector<std::uint64_t> FormulaManager::DefaultLevelPrice() {
    constexpr std::uint64_t freshBase = 300;
    constexpr std::uint64_t growthPercent = 30;
    std::vector<std::uint64_t> prices = {freshBase};
    // Index 0 holds the base, so the index equals the level: 300, 390, 480, 600, 780, 990, 1260,
    // 1620, 2100.
    for (int level = 1; level <= LastTabledLevel; ++level) {
        const std::uint64_t last = prices.back();
        prices.push_back(last + last / 100 * growthPercent);
    }
    return prices;
}

} // namespace tessivane
