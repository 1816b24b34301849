#pragma once

// TextManager: writes the numbers and labels of the main screen and the
// menus from the live game state, and formats money for everyone else.
//
// It holds no game state of its own: every text is computed, at the moment
// it is written, from GameData::dataInstance() or from the arguments. Most
// texts are rewritten every frame by the controller's refresh, so each
// operation is cheap and writes only its own texts. A text reference left
// unset (nullptr) is skipped, so a partial scene still runs.
//
// Money goes through CashFormatting, which keeps the texts of the values
// shown lately (MoneyTexts): a price or balance that did not change since
// it was last shown costs a lookup, not a conversion to decimal. A new text
// that shows money gets this by formatting it with CashFormatting.
//
// References marked "by name" below are looked up in Awake by the scene
// object's name when the scene builder has not set them; all others are
// set by the scene builder.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "ui/MoneyTexts.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class BigInt;
class FranchiseManager;
class IBigIntParse;
class AchievementsManager;
class PlayService;
class TimeSpan;
class Text;

class TextManager : public Component {
public:
    // --- formatting -------------------------------------------------------
    const IBigIntParse* _textToParse = nullptr; // the short money notation

    // --- transient texts --------------------------------------------------
    std::vector<Text*> _colorPalleteText; // one hint per colour index; each has a CanvasGroup
    float _fadeOutTime = 1.0f;            // seconds over which the warning line fades
    Text* warningTextBox = nullptr;
    Text* _whenColorUnlock = nullptr; // the hint last shown

    // --- balance and shop -------------------------------------------------
    Text* cashTextBox = nullptr;      // by name "CashTextBox"
    Text* resetCurrencyBox = nullptr; // by name "ResetCurrencyBox"
    Text* ticketTextBox = nullptr;
    Text* textPriceOne = nullptr; // coin packs of the diamond shop
    Text* textPriceTwo = nullptr;
    Text* textPriceThree = nullptr;
    Text* profitBarText = nullptr; // by name "ProfitBarText"
    Text* _rollCount = nullptr;

    // --- dice board -------------------------------------------------------
    Text* _diceTextBox = nullptr;   // the die's face
    Text* _wheelHeader = nullptr;   // the prize pop-up's header
    Text* _wheelQuantity = nullptr; // and its amount

    // --- upgrade menu (money) ---------------------------------------------
    Text* floorLevel = nullptr;   // by name "FloorLevelTextBox"
    Text* floorFormula = nullptr; // by name "FloorFormula"
    Text* manualLevel = nullptr;  // by names "ManualLevel", "ManualFormula", "ManualDescription"
    Text* manualFormula = nullptr;
    Text* manualDescription = nullptr;
    Text* manualNext = nullptr;
    Text* autoLevel = nullptr; // by names "AutoLevel", "AutoFormula", "AutoDescription"
    Text* autoFormula = nullptr;
    Text* autoDescription = nullptr;
    Text* autoNext = nullptr;
    Text* marketingLevel = nullptr; // by names "Marketing{Level,Formula,Description}"
    Text* marketingFormula = nullptr;
    Text* marketingDescription = nullptr;
    Text* marketingNext = nullptr;
    Text* offlineIncomeLevel = nullptr; // by names "OfflineIncome{Level,Formula,Description}"
    Text* offlineIncomeFormula = nullptr;
    Text* offlineIncomeDescription = nullptr;
    Text* offlineNext = nullptr;

    // --- upgrade menu (diamonds), all by name ("ManualResetLevel", ...) ---
    Text* manualResetLevel = nullptr;
    Text* manualResetFormula = nullptr;
    Text* manualResetDescription = nullptr;
    Text* manualResetNextLevel = nullptr;
    Text* autoResetLevel = nullptr;
    Text* autoResetFormula = nullptr;
    Text* autoResetDescription = nullptr;
    Text* autoResetNextLevel = nullptr;
    Text* discountResetLevel = nullptr;
    Text* discountResetFormula = nullptr;
    Text* discountResetDescription = nullptr;
    Text* discountResetNextLevel = nullptr;
    Text* boxPriceResetLevel = nullptr;
    Text* boxPriceResetFormula = nullptr;
    Text* boxPriceResetDescription = nullptr;
    Text* boxPriceResetNextLevel = nullptr;

    // --- profile ----------------------------------------------------------
    Text* profileName = nullptr;
    Text* profileCompany = nullptr;
    Text* productName = nullptr;
    Text* productionText = nullptr;

    // --- reset window -----------------------------------------------------
    Text* newPrice = nullptr;
    Text* newDiamonds = nullptr;
    Text* rankBonusValue = nullptr;
    Text* whichRankBonus = nullptr;
    Text* whichColorBonus = nullptr;
    Text* whichFloorBonus = nullptr;

    // --- welcome-back window ----------------------------------------------
    Text* totalOffTime = nullptr; // the paid time away
    Text* totalOffCash = nullptr; // the money offered

    // --- drone pop-up -----------------------------------------------------
    Text* _droneValueRef = nullptr; // the present's value

    // --- tracker menu -----------------------------------------------------
    Text* trackerWheel = nullptr;
    Text* trackerDrone = nullptr;
    Text* trackerCustom = nullptr;
    Text* trackerDiamond = nullptr;
    Text* trackerAd = nullptr;

    // --- statistics panel -------------------------------------------------
    Text* allTimeCash = nullptr;
    Text* totalReset = nullptr;
    Text* bestResetCash = nullptr;
    Text* bestResetName = nullptr;
    Text* lastResetCash = nullptr;
    Text* lastResetName = nullptr;
    Text* thisProductTime = nullptr;
    Text* allTimePlayed = nullptr;
    Text* thisProductTimeNameBox = nullptr;
    Text* thisResetCash = nullptr;
    Text* thisResetName = nullptr;
    Text* allTimeResetCurrency = nullptr;

    // --- settings ---------------------------------------------------------
    Text* SettingsVersionText = nullptr;

    // --- franchise menu ---------------------------------------------------
    FranchiseManager* _franchises = nullptr; // looked up by type when not set
    std::vector<Text*> _franchisePrice;      // each franchise's next level price, in order
    // Multiplier labels of levels 1-5, five per franchise, franchise after franchise.
    std::vector<Text*> _franchiseMultiplier;
    // --- sign-in label and achievements -----------------------------------
    PlayService* pServ = nullptr;
    AchievementsManager* _achievements =
        nullptr; // else AchievementsManager::achievementsInstance()
    Text* _serviceLoginText = nullptr;
    Text* _serviceLoginButtonText = nullptr; // the sign-in toggle's caption
    Text* _servicePlayerName = nullptr;      // the signed-in player's name

    // Looks up the named texts and writes the version label.
    void Awake() override;

    // --- formatting for other components ----------------------------------
    std::string CashFormatting(const BigInt& value) const; // short notation
    static std::string CashFormatting(std::int32_t value); // plain decimal
    static std::string CashFormatting(float value);        // general float form
    // "hh:mm:ss", the hours counted whole: a day and more reads "25:03:00",
    // never wrapped back to "01:03:00".
    static std::string DurationText(const TimeSpan& span);

    // --- names and balance ------------------------------------------------
    void CheckAllNames();
    void CashText(const BigInt& toStr);
    // The balance; then, while money achievements are left, CheckAchievements.
    void CheckText();
    void CheckAchievements();
    // "You are signed in with:" when signed in, else "Sign in with:".
    void CheckServiceLogin();
    void CheckResetCurrency();
    void RollCountUpdate();

    // --- dice board -------------------------------------------------------
    void SetDiceText(const std::string& text);
    void DiamondWhellPrizeText(const std::string& header, std::int32_t quantity);
    void DiamondWhellPrizeText(const std::string& header, const BigInt& quantity);

    // --- upgrade menu -----------------------------------------------------
    void LevelTextUpdate();
    void PriceUpdate(const BigInt& manual, const BigInt& autoPrice, const BigInt& marketing,
                     const BigInt& offlineIncome, const BigInt& floor);
    void DiamondPriceUpdate(const BigInt& manualReset, std::int32_t autoReset,
                            std::int32_t boxPriceReset, std::int32_t discountReset);
    // The arguments are the callers' diamond prices; the texts do not show them.
    void ResetDescriptionUpdate(std::int32_t manualReset = 0, std::int32_t autoReset = 0,
                                std::int32_t boxPriceReset = 0, std::int32_t discountReset = 0);
    void ProfitTextChange();

    // --- reset window -----------------------------------------------------
    void ResetTextUpdate();
    void NewFloorTextUpdate(const std::string& floorName);
    void NewColorTextUpdate(const std::string& colorName);
    void RankBonusTextUpdate(const std::string& valueText, const std::string& nameText);

    // --- welcome-back window ----------------------------------------------
    void SetOfflineMoneyText(float time, const BigInt& totalCash);
    void SetOfflineMoneyText(const BigInt& totalCash);

    // --- drone pop-up and tracker menu -------------------------------------
    // The present's value: `quantity` diamonds (index 1), or `quantity` per
    // cent of the last office-level price and never below 100 (index 2).
    void SetDronePopUp(std::int32_t quantity, std::int32_t index);
    // The counters of drones caught, dice prizes, customisations, diamond
    // menu visits and ads watched.
    void SetTrackerMenu();

    // --- statistics -------------------------------------------------------
    void StatisticsUpdate();

    // --- franchise menu ---------------------------------------------------
    void FranchiseMultiplierUpdate();
    void FranchisePriceUpdate();

    // --- colours ----------------------------------------------------------
    void ChangeTextColor(Color color);
    void ChangeProductionTextColor(Color color);

    // --- transient texts --------------------------------------------------
    // Shows `message` at full opacity; 5 s later it fades out over _fadeOutTime.
    void WarningText(const std::string& message);
    // Shows the hint of colour `index` for 3 s.
    void ColorUnlockText(std::int32_t index);

private:
    mutable MoneyTexts m_moneyTexts; // what CashFormatting wrote lately

    static Routine FadeOutText(float seconds, Text* text);
    static Routine FadeText(Text* text);
    void LookUpNamedTexts();
    void WriteManualResetRow() const;
    void WriteAutoResetRow() const;
    void WriteBoxPriceResetRow() const;
    void WriteDiscountResetRow() const;
};

} // namespace tessivane
