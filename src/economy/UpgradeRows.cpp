/*
 * Holds the table of upgrade rows and hands out views of it. Each row stores member pointers and
 * captureless functions instead of live values, so one constant table serves whichever menu, price
 * rule, text manager and controller a caller applies it to. The order carries meaning: the money
 * rows come first and the diamond rows follow in unlocking order, and Money and Diamonds cut the
 * table by position, not by the currency field. ByControl leads from the name of a button to its
 * row.
 */
#include "economy/UpgradeRows.hpp"

#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "state/FloorInformation.hpp"
#include "ui/TextManager.hpp"

#include <array>

namespace tessivane {

namespace {

using Currency = UpgradeRow::Currency;
using Menu = UpgradeScript;

// The values follow the order of UpgradeRow's fields. Several neighbours share a type, so two
// swapped text fields would still compile and write to the wrong label. The lambdas capture
// nothing, as they must to become plain function pointers.
constexpr auto kRows = std::to_array<UpgradeRow>({
    // --- money ---
    {"Manual", Currency::Money, &Menu::ProductLevelUpgrade,
     [](const Menu& menu) { return menu.productLevelFormula(); },
     [](Menu& menu, FormulaManager& rules) { menu.SetManualFormula(rules.ProductLevelFormula()); },
     &FormulaManager::canUpManual, &FloorInformation::ManualProductionCounter,
     &TextManager::manualLevel, &TextManager::manualFormula, &TextManager::manualDescription,
     &TextManager::manualNext, &GameManager::manualBuyBt, nullptr},
    {"Auto", Currency::Money, &Menu::AutoProductionUpgrade,
     [](const Menu& menu) { return menu.autoProductionFormula(); },
     [](Menu& menu, FormulaManager& rules) { menu.SetAutoFormula(rules.AutoProductionFormula()); },
     &FormulaManager::canUpAuto, &FloorInformation::AutoProductionCounter, &TextManager::autoLevel,
     &TextManager::autoFormula, &TextManager::autoDescription, &TextManager::autoNext,
     &GameManager::autoBuyBt, &GameManager::autoBar},
    {"Marketing", Currency::Money, &Menu::MarketingUpgrade,
     [](const Menu& menu) { return menu.marketingFormula(); },
     [](Menu& menu, FormulaManager& rules) { menu.SetMarketingFormula(rules.MarketingFormula()); },
     &FormulaManager::canUpMarketing, &FloorInformation::MarketingCounter,
     &TextManager::marketingLevel, &TextManager::marketingFormula,
     &TextManager::marketingDescription, &TextManager::marketingNext, &GameManager::marketingBuyBt,
     &GameManager::marketingBar},
    {"OfflineIncome", Currency::Money, &Menu::OfflineIncomeUpgrade,
     [](const Menu& menu) { return menu.offlineIncomeFormula(); },
     [](Menu& menu, FormulaManager& rules) {
         // The price goes into the menu, and OfflineIncomeUpgrade later charges what the menu
         // holds.
         menu.SetOfflineIncomeFormula(rules.OfflineIncomeFormula());
     },
     &FormulaManager::canUpOfflineIncome, &FloorInformation::OfflineIncomeCounter,
     &TextManager::offlineIncomeLevel, &TextManager::offlineIncomeFormula,
     &TextManager::offlineIncomeDescription, &TextManager::offlineNext,
     &GameManager::offlineIncomeBuyBt, &GameManager::offlineIncomeBar},
    {"Level", Currency::Money, &Menu::LevelUpgrade,
     [](const Menu& menu) { return menu.floorLevelFormula(); },
     [](Menu& menu, FormulaManager& rules) { menu.SetLevelFormula(rules.LevelFormula()); },
     &FormulaManager::canUpLevel, nullptr, &TextManager::floorLevel, &TextManager::floorFormula,
     nullptr, nullptr, &GameManager::levelBuyBt, nullptr},
    // --- diamonds, in unlocking order ---
    {"ManualReset", Currency::Diamonds, &Menu::MarketResearchUpgrade,
     [](const Menu& menu) { return BigInt(menu.marketResearchFormula()); },
     [](Menu& menu, FormulaManager& rules) {
         // The getter above wraps the diamond price in BigInt, so both currencies fit the one
         // price signature. With no kept price and no button group, this row's button is not faded
         // by the balance.
         menu.SetManualResetFormula(rules.ManualProductionResetFormula());
     },
     nullptr, nullptr, &TextManager::manualResetLevel, &TextManager::manualResetFormula,
     &TextManager::manualResetDescription, &TextManager::manualResetNextLevel, nullptr, nullptr},
    {"AutoReset", Currency::Diamonds, &Menu::AutoInstanceResetUpgrade,
     [](const Menu& menu) { return BigInt(menu.autoResetFormula()); },
     [](Menu& menu, FormulaManager& rules) {
         menu.SetAutoResetFormula(rules.AutoProductionResetFormula());
     },
     nullptr, nullptr, &TextManager::autoResetLevel, &TextManager::autoResetFormula,
     &TextManager::autoResetDescription, &TextManager::autoResetNextLevel, nullptr, nullptr},
    {"DiscountReset", Currency::Diamonds, &Menu::DiscountResetUpgrade,
     [](const Menu& menu) { return BigInt(menu.discountResetFormula()); },
     [](Menu& menu, FormulaManager& rules) {
         menu.SetDiscountResetFormula(rules.DiscountResetFormula());
     },
     nullptr, nullptr, &TextManager::discountResetLevel, &TextManager::discountResetFormula,
     &TextManager::discountResetDescription, &TextManager::discountResetNextLevel, nullptr,
     nullptr},
    {"BoxPriceReset", Currency::Diamonds, &Menu::BoxPriceResetUpgrade,
     [](const Menu& menu) { return BigInt(menu.boxPriceResetFormula()); },
     [](Menu& menu, FormulaManager& rules) {
         // The one diamond row that also has a kept price, a stage counter and a button to fade;
         // like the others it has no bar.
         menu.SetBoxPriceResetFormula(rules.BoxPriceResetFormula());
     },
     &FormulaManager::canUpBoxPrice, &FloorInformation::BoxPriceCounter,
     &TextManager::boxPriceResetLevel, &TextManager::boxPriceResetFormula,
     &TextManager::boxPriceResetDescription, &TextManager::boxPriceResetNextLevel,
     &GameManager::boxPriceBuyBt, nullptr},
});

// Has to match the number of money rows in the table. At 4 the Level row would turn up on the
// diamond page, at 6 ManualReset on the money page.
constexpr std::size_t kMoneyRows = 5;

} // namespace

std::span<const UpgradeRow> UpgradeRows::Money() {
    return std::span(kRows).first(kMoneyRows);
}

std::span<const UpgradeRow> UpgradeRows::Diamonds() {
    // Of the nine rows this leaves indexes 5 to 8. The span points into a constant of static
    // lifetime, so callers may keep it.
    return std::span(kRows).subspan(kMoneyRows);
}

std::span<const UpgradeRow> UpgradeRows::All() {
    return kRows;
}

const UpgradeRow* UpgradeRows::ByControl(std::string_view control) {
    for (const UpgradeRow& row : kRows) {
        // The whole name has to match: "ManualResetBuyButton" is not taken for the Manual row,
        // whose control is "ManualBuyButton".
        if (row.control() == control) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace tessivane
