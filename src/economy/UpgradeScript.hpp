#pragma once

// UpgradeScript: the upgrade menu.
//
// It sells five things for money (tap income, production, marketing - the
// sales speed -, offline income and the office level) and four for diamonds
// (more tap income, more production, lower prices, a higher box price). It
// holds the prices the controller's refresh last stored, checks and makes
// purchases, levels the three staged upgrades up once their five purchases
// are done, uncovers the rows that are unlocked, and keeps the whole screen
// current every frame.
//
// Every purchase follows one pattern: check the price and the limits; on
// failure play the denial sound and change nothing; on success play a
// purchase sound, take the price, change the state, refresh. Each returns
// its outcome, so the button pressed can tell the player why nothing was
// bought.

#include "engine/Component.hpp"
#include "numbers/BigInt.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace tessivane {

class AutoProductionHandler;
class FormulaManager;
class GameManager;
class GameObject;
class TextManager;

class UpgradeScript : public Component {
public:
    // --- references, set by the scene builder ---
    GameManager* _gManager = nullptr;
    FormulaManager* _fManager = nullptr;
    TextManager* _textManager = nullptr;
    AutoProductionHandler* _autoProduction = nullptr;
    // The reset manager's floor check for a new office level (NeedTimer): wired
    // by the company-reset part; skipped while empty.
    std::function<void(std::int32_t floorLevel)> _resetManagerNeedTimer;
    std::vector<GameObject*> _unlockImage; // lock covers of the rows, in unlocking order

    // Buy-quantity selectors; nothing reads them.
    bool isOne = false;
    bool isTen = false;
    bool isHundred = false;

    // --- engine moments ---
    void Awake() override;
    void Start() override;
    void Update() override;

    enum class Outcome {
        Bought,
        Unaffordable, // the balance is short of the price
        AtLimit,      // the row cannot be bought now, whatever the balance
    };

    // --- purchases, bound to the menu's buttons ---
    Outcome ProductLevelUpgrade();
    Outcome AutoProductionUpgrade();
    Outcome MarketingUpgrade();
    Outcome OfflineIncomeUpgrade();
    Outcome LevelUpgrade();
    Outcome MarketResearchUpgrade();
    Outcome AutoInstanceResetUpgrade();
    Outcome DiscountResetUpgrade();
    Outcome BoxPriceResetUpgrade();

    // --- the rest of the menu ---
    void VisualUnlock(std::int32_t whichToUnlock);
    void ResetCounter();
    void MenuCheck();
    // The part of MenuCheck that does not depend on the prices: the
    // production bar's fill speed.
    void MenuFillCheck();
    // Cycle time in seconds of sales-speed step `timeUpRef`.
    float TimeChange(std::int32_t timeUpRef) const;

    // --- prices, written by the controller's refresh ---
    void SetManualFormula(const BigInt& price) { _productLevelFormula = price; }
    void SetAutoFormula(const BigInt& price) { _autoProductionFormula = price; }
    void SetMarketingFormula(const BigInt& price) { _marketingFormula = price; }
    void SetOfflineIncomeFormula(const BigInt& price) { _offlineIncomeFormula = price; }
    void SetLevelFormula(const BigInt& price) { _floorLevelFormula = price; }
    void SetManualResetFormula(std::int32_t price) { _marketResearchFormula = price; }
    void SetAutoResetFormula(std::int32_t price) { _autoResetFormula = price; }
    void SetDiscountResetFormula(std::int32_t price) { _discountResetFormula = price; }
    void SetBoxPriceResetFormula(std::int32_t price) { _boxPriceResetFormula = price; }

    const BigInt& productLevelFormula() const { return _productLevelFormula; }
    const BigInt& autoProductionFormula() const { return _autoProductionFormula; }
    const BigInt& marketingFormula() const { return _marketingFormula; }
    const BigInt& offlineIncomeFormula() const { return _offlineIncomeFormula; }
    const BigInt& floorLevelFormula() const { return _floorLevelFormula; }
    std::int32_t marketResearchFormula() const { return _marketResearchFormula; }
    std::int32_t autoResetFormula() const { return _autoResetFormula; }
    std::int32_t discountResetFormula() const { return _discountResetFormula; }
    std::int32_t boxPriceResetFormula() const { return _boxPriceResetFormula; }

private:
    // The two outcomes of every purchase.
    static Outcome Refuse(Outcome why);
    static void PaidWithMoney(const BigInt& price);
    static void PaidWithDiamonds(std::int32_t price);
    void RefreshScreen() const; // bar speed, full refresh, main texts
    static bool Affords(const BigInt& price);
    Outcome SellFirstProductionLevel();
    struct StagedRow;
    Outcome BuyStaged(const StagedRow& row);

    BigInt _productLevelFormula = BigInt::Null();
    BigInt _autoProductionFormula = BigInt::Null();
    BigInt _marketingFormula = BigInt::Null();
    BigInt _offlineIncomeFormula = BigInt::Null();
    BigInt _floorLevelFormula = BigInt::Null();
    std::int32_t _marketResearchFormula = 0;
    std::int32_t _autoResetFormula = 0;
    std::int32_t _discountResetFormula = 0;
    std::int32_t _boxPriceResetFormula = 0;
};

} // namespace tessivane
