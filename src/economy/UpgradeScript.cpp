/*
 * Sells the menu's upgrades for money or diamonds and moves the staged rows up a level. A purchase
 * checks the balance and any limit it has, then pays, changes the shared GameData record and
 * refreshes the screen; a refusal leaves the record as it was. Prices are fields of this menu set
 * beforehand from the price rule, apart from the fixed price of the first production level.
 * BuyStaged serves the staged money rows and only counts purchases, while ResetCounter, run by
 * Update, turns a full count into a level.
 */
#include "economy/UpgradeScript.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "state/UpgradeStage.hpp"
#include "ui/AudioManager.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>
#include <string>

namespace tessivane {

namespace {

constexpr std::int32_t kTopManualLevel = 6;
constexpr std::int32_t kTopDiscountLevel = 6;

GameData& State() {
    return GameData::dataInstance();
}

} // namespace

// --- engine moments ----------------------------------------------------------

void UpgradeScript::Awake() {
    isOne = true;
    isTen = false;
    isHundred = false;
}

void UpgradeScript::Start() {
    VisualUnlock(State().floorInfo.UnlockedUpgrades);
    if (_gManager != nullptr) {
        _gManager->CheckEverything();
    }
}

void UpgradeScript::Update() {
    if (_gManager != nullptr) {
        _gManager->CheckEverything();
    }
    // Runs every frame because a full stage can be waiting for tap income: once that level rises,
    // the row follows without another purchase.
    ResetCounter();
}

// --- the two outcomes --------------------------------------------------------

bool UpgradeScript::Affords(const BigInt& price) {
    // A price that has not been set is null and counts as out of reach, not as free. A balance
    // equal to the price is enough.
    return !price.IsNull() && State().gameInfo.totalCash >= price;
}

UpgradeScript::Outcome UpgradeScript::Refuse(Outcome why) {
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayIndex(AudioManager::Refused);
    }
    return why;
}

void UpgradeScript::PaidWithMoney(const BigInt& price) {
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayPurchaseRandom();
    }
    // Neither this nor PaidWithDiamonds checks the balance; the callers compare it with the price
    // first, which keeps it from going below zero.
    State().gameInfo.totalCash -= price;
}

void UpgradeScript::PaidWithDiamonds(std::int32_t price) {
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayDiamondPurchaseRandom();
    }
    State().gameInfo.resetCurrency -= price;
}

void UpgradeScript::RefreshScreen() const {
    if (_autoProduction != nullptr) {
        _autoProduction->CheckFillValue();
    }
    if (_gManager != nullptr) {
        _gManager->CheckEverything();
    }
    if (_textManager != nullptr) {
        _textManager->CheckText();
    }
}

// --- money purchases ---------------------------------------------------------

// The four staged money upgrades: each purchase takes the price, applies the
// row's effect, keeps the price rule's next base and counts one of the five
// purchases of the level.
struct UpgradeScript::StagedRow {
    BigInt UpgradeScript::*price;
    std::int32_t FloorInformation::*stage; // purchases made on this level
    std::int32_t FloorInformation::*level; // nullptr: no level of its own
    BigInt FloorInformation::*priceBase;   // the price rule's base ...
    BigInt FormulaManager::*nextPriceBase; // ... and where the rule left the next one
    void (*effect)(GameData& data, const UpgradeScript& menu);
};

namespace {

// Tap income stops at level 6; the other staged rows follow its level.
bool AtLimit(const FloorInformation& floor, std::int32_t FloorInformation::*stage,
             std::int32_t FloorInformation::*level) {
    // A missing level pointer marks tap income, which has a fixed top instead of a level to
    // follow. Level 5 may still buy, level 6 may not.
    if (level == nullptr) {
        return floor.ManualProductionLevel > kTopManualLevel - 1;
    }
    // A row may buy while its level is no higher than tap income's: with tap income at 3, a row at
    // 3 still sells and a row at 4 is refused. A row whose stage is not open is refused at any
    // level.
    return !UpgradeStage::Open(floor.*stage) || floor.ManualProductionLevel < floor.*level;
}

} // namespace

UpgradeScript::Outcome UpgradeScript::BuyStaged(const StagedRow& row) {
    GameData& data = State();
    FloorInformation& floor = data.floorInfo;
    // The price rule is needed after the payment for the next base, so a missing one is refused
    // here, before money is taken, under the same outcome.
    if (AtLimit(floor, row.stage, row.level) || _fManager == nullptr) {
        return Refuse(Outcome::AtLimit);
    }
    const BigInt& price = this->*row.price;
    if (!Affords(price)) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithMoney(price);
    row.effect(data, *this);
    // The rule left this base along with the price just paid. It is taken over before the refresh,
    // since a new run of the rule may replace it.
    floor.*row.priceBase = _fManager->*row.nextPriceBase;
    floor.*row.stage = SaturatingAdd(floor.*row.stage, 1);
    data.CheckUpgradeMissionProgress();
    RefreshScreen();
    return Outcome::Bought;
}

UpgradeScript::Outcome UpgradeScript::ProductLevelUpgrade() {
    static constexpr StagedRow kTapIncome{
        &UpgradeScript::_productLevelFormula,
        &FloorInformation::ManualProductionCounter,
        nullptr,
        &FloorInformation::ManualProductionFormulaAssist,
        &FormulaManager::auxManualFormula,
        [](GameData& data, const UpgradeScript&) { data.ProductLevelUpgrade(); }};
    return BuyStaged(kTapIncome);
}

UpgradeScript::Outcome UpgradeScript::AutoProductionUpgrade() {
    static constexpr StagedRow kProduction{
        &UpgradeScript::_autoProductionFormula,
        &FloorInformation::AutoProductionCounter,
        &FloorInformation::AutoProductionLevel,
        &FloorInformation::AutoProductionFormulaAssist,
        &FormulaManager::auxAutoFormula,
        [](GameData& data, const UpgradeScript&) { data.UpgradeAutoProduction(BigInt(1)); }};
    if (State().floorInfo.AutoProductionLevel == 0) {
        return SellFirstProductionLevel();
    }
    return BuyStaged(kProduction);
}

// While production is locked the price rule asks the fixed 50 and computes no
// next base, so this purchase only unlocks: production level 0 -> 1 and the
// cycle starts, as the first-run tutorial's purchase does.
UpgradeScript::Outcome UpgradeScript::SellFirstProductionLevel() {
    const BigInt price(FormulaManager::LockedProductionPrice);
    if (!Affords(price)) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithMoney(price);
    // The stage counter and the price base stay untouched, so this purchase is not one of the
    // level's five.
    State().floorInfo.AutoProductionLevel = SaturatingAdd(State().floorInfo.AutoProductionLevel, 1);
    if (_autoProduction != nullptr) {
        _autoProduction->StartRoutineAfterTutorial();
    }
    RefreshScreen();
    return Outcome::Bought;
}

UpgradeScript::Outcome UpgradeScript::MarketingUpgrade() {
    static constexpr StagedRow kSalesSpeed{&UpgradeScript::_marketingFormula,
                                           &FloorInformation::MarketingCounter,
                                           &FloorInformation::MarketingLevel,
                                           &FloorInformation::MarketingFormulaAssist,
                                           &FormulaManager::auxMarketingFormula,
                                           [](GameData& data, const UpgradeScript& menu) {
                                               // The cycle time is looked up after this call, so it
                                               // belongs to the step the purchase leaves, not to
                                               // the one before it.
                                               data.UpgradeMarketing();
                                               data.floorInfo.TimeToAutoClick =
                                                   menu.TimeChange(data.floorInfo.Marketing);
                                           }};
    return BuyStaged(kSalesSpeed);
}

UpgradeScript::Outcome UpgradeScript::OfflineIncomeUpgrade() {
    static constexpr StagedRow kOfflineIncome{
        &UpgradeScript::_offlineIncomeFormula,
        &FloorInformation::OfflineIncomeCounter,
        &FloorInformation::OfflineIncomeLevel,
        &FloorInformation::OfflineIncomeFormulaAssist,
        &FormulaManager::auxOfflineIncomeFormula,
        [](GameData& data, const UpgradeScript&) { data.UpgradeOfflineIncome(BigInt(2)); }};
    return BuyStaged(kOfflineIncome);
}

UpgradeScript::Outcome UpgradeScript::LevelUpgrade() {
    GameData& data = State();
    FloorInformation& floor = data.floorInfo;
    // This upgrade has no top level, so AtLimit is reported only for a missing price rule.
    if (_fManager == nullptr) {
        return Refuse(Outcome::AtLimit);
    }
    if (!Affords(_floorLevelFormula)) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithMoney(_floorLevelFormula);
    data.FloorUpgrade();
    // As with the staged rows, the next base is taken before the refreshes below; ResetCounter
    // ends with one as well.
    floor.LevelFormulaAssist = _fManager->auxLevelFormula;
    ResetCounter();
    RefreshScreen();
    if (_resetManagerNeedTimer) {
        _resetManagerNeedTimer(floor.FloorLevel); // levels 5, 15, 30, 50, 80 start a floor
    }
    VisualUnlock(floor.UnlockedUpgrades);
    return Outcome::Bought;
}

// --- diamond purchases -------------------------------------------------------

UpgradeScript::Outcome UpgradeScript::MarketResearchUpgrade() {
    // Diamond prices are plain integers, so there is no null price to rule out. With 3 diamonds
    // and a price of 3 the purchase goes through and leaves 0.
    if (State().gameInfo.resetCurrency < _marketResearchFormula) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithDiamonds(_marketResearchFormula);
    // The sum holds at the top of the 32-bit range, where plain signed addition would overflow,
    // which is undefined.
    State().floorInfo.MarketResearchBonus = SaturatingAdd(State().floorInfo.MarketResearchBonus, 1);
    RefreshScreen();
    return Outcome::Bought;
}

UpgradeScript::Outcome UpgradeScript::AutoInstanceResetUpgrade() {
    if (State().gameInfo.resetCurrency < _autoResetFormula) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithDiamonds(_autoResetFormula);
    State().floorInfo.AutoProductionInstanceLevel =
        SaturatingAdd(State().floorInfo.AutoProductionInstanceLevel, 1);
    RefreshScreen();
    return Outcome::Bought;
}

UpgradeScript::Outcome UpgradeScript::DiscountResetUpgrade() {
    FloorInformation& floor = State().floorInfo;
    // The limit comes before the balance, so a finished row reports AtLimit even when the diamonds
    // are short too. Level 5 still sells the step to 6.
    if (floor.DiscountResetLevel > kTopDiscountLevel - 1) {
        return Refuse(Outcome::AtLimit);
    }
    if (State().gameInfo.resetCurrency < _discountResetFormula) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithDiamonds(_discountResetFormula);
    floor.DiscountResetLevel = SaturatingAdd(floor.DiscountResetLevel, 1);
    RefreshScreen();
    return Outcome::Bought;
}

UpgradeScript::Outcome UpgradeScript::BoxPriceResetUpgrade() {
    if (State().gameInfo.resetCurrency < _boxPriceResetFormula) {
        return Refuse(Outcome::Unaffordable);
    }
    PaidWithDiamonds(_boxPriceResetFormula);
    State().UpgradeBoxPrice(BigInt(1)); // box price + 1, sales per tap doubled
    State().floorInfo.BoxPriceLevel = SaturatingAdd(State().floorInfo.BoxPriceLevel, 1);
    RefreshScreen();
    return Outcome::Bought;
}

// --- the level-up step and the menu texts ------------------------------------

void UpgradeScript::ResetCounter() {
    GameData& data = State();
    FloorInformation& floor = data.floorInfo;
    // A row rises only while it is below tap income. With tap income at 4 and marketing at 3, a
    // full counter goes back to 0 and marketing levels up; with both at 3 the counter stays full
    // and waits. The other two rows follow the same rule.
    if (floor.MarketingLevel < floor.ManualProductionLevel &&
        UpgradeStage::Full(floor.MarketingCounter)) {
        // Without this the stage would still be full at the next call, and the row could climb
        // again without a purchase.
        floor.MarketingCounter = 0;
        data.AddMarketingLevel();
    }
    if (floor.AutoProductionLevel < floor.ManualProductionLevel &&
        UpgradeStage::Full(floor.AutoProductionCounter)) {
        floor.AutoProductionCounter = 0;
        data.AddAutoLevel();
    }
    if (floor.OfflineIncomeLevel < floor.ManualProductionLevel &&
        UpgradeStage::Full(floor.OfflineIncomeCounter)) {
        floor.OfflineIncomeCounter = 0;
        data.AddOfflineIncomeLevel();
    }
    RefreshScreen();
}

void UpgradeScript::MenuCheck() {
    if (_textManager != nullptr) {
        TextManager& texts = *_textManager;
        texts.LevelTextUpdate();
        texts.PriceUpdate(_productLevelFormula, _autoProductionFormula, _marketingFormula,
                          _offlineIncomeFormula, _floorLevelFormula);
        texts.DiamondPriceUpdate(BigInt(_marketResearchFormula), _autoResetFormula,
                                 _boxPriceResetFormula, _discountResetFormula);
        texts.ResetDescriptionUpdate(_marketResearchFormula, _autoResetFormula,
                                     _boxPriceResetFormula, _discountResetFormula);
        texts.ProfitTextChange();
    }
    MenuFillCheck();
}

void UpgradeScript::MenuFillCheck() {
    if (_autoProduction != nullptr) {
        _autoProduction->CheckFillValue();
    }
}

void UpgradeScript::VisualUnlock(std::int32_t whichToUnlock) {
    // The clamp comes before the cast: a negative count turned straight into std::size_t would be
    // huge and hide every image. A count of 2 hides images 0 and 1; none is shown again here.
    const auto count = static_cast<std::size_t>(std::max(whichToUnlock, 0));
    for (std::size_t i = 0; i < count && i < _unlockImage.size(); ++i) {
        if (_unlockImage[i] != nullptr) {
            _unlockImage[i]->SetActive(false);
        }
    }
}

float UpgradeScript::TimeChange(std::int32_t timeUpRef) const {
    // Needs the price rule and a table with at least one entry. BuyStaged refuses a missing rule
    // before the marketing effect gets here.
    const std::vector<float>& table = _fManager->floorTimeTable.timeRef;
    // A loaded record may hold any step: keep to the table instead of reading past it.
    const std::int32_t last = static_cast<std::int32_t>(table.size()) - 1;
    if (timeUpRef < 0 || timeUpRef > last) {
        Debug::LogWarning("Sales-speed step " + std::to_string(timeUpRef) +
                          " is outside the cycle-time table; using the nearest step.");
        // With 32 entries the last step is 31, so step 40 uses 31 and step -2 uses 0.
        timeUpRef = std::clamp(timeUpRef, 0, last);
    }
    return table[static_cast<std::size_t>(timeUpRef)];
}

} // namespace tessivane
