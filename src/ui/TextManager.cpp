/*
 * Turns game state into the strings that the main screen and the menus show. Awake fills the
 * references the scene builder left unset; after that, other components call the update methods,
 * which read GameData, format the value as shortened money or plain digits and hand it to Write.
 * Some labels are written twice in one pass, first with the ordinary value and then with "MAX" or
 * "Locked", so the order of those writes matters. LevelTextUpdate and PriceUpdate also share the
 * autoNext label. Warnings and colour hints run on after their call as coroutines, which hide the
 * text again later.
 */
#include "ui/TextManager.hpp"

#include "base/DateTime.hpp"
#include "base/FloatText.hpp"
#include "base/TimeSpan.hpp"
#include "engine/Application.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Debug.hpp"
#include "engine/NextFrame.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "growth/FranchiseManager.hpp"
#include "numbers/BigInt.hpp"
#include "numbers/IBigIntParse.hpp"
#include "services/AchievementsManager.hpp"
#include "services/PlayService.hpp"
#include "state/DronePresent.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "state/UpgradeStage.hpp"

#include <array>
#include <optional>
#include <utility>

namespace tessivane {

using wired::Write;

namespace {

// Seconds a warning stays fully visible before it fades, and a colour hint
// before it disappears.
constexpr float kWarningHoldSeconds = 5.0f;
constexpr float kColorHintSeconds = 3.0f;

// Full decimal digits for counts, levels and percentages, which are not shortened the way money
// is.
std::string Plain(std::int32_t value) {
    return std::to_string(value);
}

// Shows every digit of a BigInt, bypassing the short notation and the cache behind CashFormatting.
// Pick between the two by whether the label should abbreviate large values.
std::string Plain(const BigInt& value) {
    return value.ToString();
}

// Two digits at least, as the custom format "00" writes a component.
std::string TwoDigits(int value) {
    // The sign is taken off before the length is measured, so that it does not count as a digit: 7
    // gives "07", 12 stays "12" and -5 gives "-05".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// Time from a stored time stamp to now. An absent or unreadable stamp (a
// save record is outside input) has no span, and its text is left as it was.
std::optional<TimeSpan> SinceStamp(const std::optional<std::string>& stamp) {
    if (!stamp.has_value()) {
        return std::nullopt;
    }
    const std::optional<DateTime> then = DateTime::TryParse(*stamp);
    if (!then.has_value()) {
        return std::nullopt;
    }
    // Measured against the clock at the moment of the call, so repeated calls with the same stamp
    // give a growing span.
    return DateTime::Now() - *then;
}

// A name missing from the save reads as empty text, so a label built around it, such as "CEO of ",
// is still written with its fixed part.
std::string NameOf(const std::optional<std::string>& name) {
    return name.value_or(std::string());
}

} // namespace

// --- creation ---------------------------------------------------------------

void TextManager::Awake() {
    LookUpNamedTexts();
    // The version label is not in the lookup table, so it appears only if the scene builder set
    // it. No other method here writes it.
    Write(SettingsVersionText, "Version: " + Application::version());
}

// Pairs the address of each member with an object name, so that one loop can assign them all.
// Without an owning scene there is nothing to search, and the members stay as they are.
void TextManager::LookUpNamedTexts() {
    const Scene* owner = scene();
    if (owner == nullptr) {
        return;
    }
    // The size must equal the number of rows. With too few rows the array would be padded with
    // null field addresses, which the loop below dereferences; too many do not compile. Change the
    // count whenever a row is added or removed.
    const std::array<std::pair<Text**, std::string_view>, 33> named = {{
        {&cashTextBox, "CashTextBox"},
        {&resetCurrencyBox, "ResetCurrencyBox"},
        {&profitBarText, "ProfitBarText"},
        {&floorLevel, "FloorLevelTextBox"},
        {&floorFormula, "FloorFormula"},
        {&manualLevel, "ManualLevel"},
        {&manualFormula, "ManualFormula"},
        {&manualDescription, "ManualDescription"},
        {&autoLevel, "AutoLevel"},
        {&autoFormula, "AutoFormula"},
        {&autoDescription, "AutoDescription"},
        {&marketingLevel, "MarketingLevel"},
        {&marketingFormula, "MarketingFormula"},
        {&marketingDescription, "MarketingDescription"},
        {&offlineIncomeLevel, "OfflineIncomeLevel"},
        {&offlineIncomeFormula, "OfflineIncomeFormula"},
        {&offlineIncomeDescription, "OfflineIncomeDescription"},
        {&manualResetLevel, "ManualResetLevel"},
        {&manualResetFormula, "ManualResetFormula"},
        {&manualResetDescription, "ManualResetDescription"},
        {&manualResetNextLevel, "ManualResetNextLevel"},
        {&autoResetLevel, "AutoResetLevel"},
        {&autoResetFormula, "AutoResetFormula"},
        {&autoResetDescription, "AutoResetDescription"},
        {&autoResetNextLevel, "AutoResetNextLevel"},
        {&discountResetLevel, "DiscountResetLevel"},
        {&discountResetFormula, "DiscountResetFormula"},
        {&discountResetDescription, "DiscountResetDescription"},
        {&discountResetNextLevel, "DiscountResetNextLevel"},
        {&boxPriceResetLevel, "BoxPriceResetLevel"},
        {&boxPriceResetFormula, "BoxPriceResetFormula"},
        {&boxPriceResetDescription, "BoxPriceResetDescription"},
        {&boxPriceResetNextLevel, "BoxPriceResetNextLevel"},
    }};
    for (const auto& [field, name] : named) {
        if (*field != nullptr) {
            continue; // the scene builder set it already
        }
        // A name with no object in the scene leaves the member null, and Write skips null, so a
        // missing label costs only its own text.
        if (const GameObject* object = owner->Find(name)) {
            *field = object->GetComponent<Text>();
        }
    }
}

// --- formatting -------------------------------------------------------------

std::string TextManager::CashFormatting(const BigInt& value) const {
    // Without a notation the value is shown in full and the cache is not used, so money remains
    // readable even if the reference was never set.
    if (_textToParse == nullptr) {
        return value.ToString();
    }
    // The cache is a mutable member, which is what lets this const method add to it.
    return m_moneyTexts.Format(*_textToParse, value);
}

std::string TextManager::CashFormatting(std::int32_t value) {
    return Plain(value);
}

std::string TextManager::CashFormatting(float value) {
    return FloatText::General(value);
}

std::string TextManager::DurationText(const TimeSpan& span) {
    // Hours come from the total and are cut to a whole number, while minutes and seconds are the
    // parts left within the hour. A span of 9 h 5 min 7 s gives "09:05:07"; from 100 hours on the
    // first field simply grows wider.
    const auto hours = static_cast<std::int64_t>(span.TotalHours());
    return (hours < 10 ? "0" : "") + std::to_string(hours) + ":" + TwoDigits(span.Minutes()) + ":" +
           TwoDigits(span.Seconds());
}

// --- names and balance ------------------------------------------------------

void TextManager::CheckAllNames() {
    const GameData& data = GameData::dataInstance();
    Write(profileName, NameOf(data.gameInfo.PlayerName));
    Write(profileCompany, "CEO of " + NameOf(data.floorInfo.CompanyName));
    Write(productName, NameOf(data.floorInfo.ProductName));
    // The multiplier labels are refreshed together with the names, so a caller of this method gets
    // both.
    FranchiseMultiplierUpdate();
}

// The balance shown is the argument, not the stored one; the tickets and the pack prices are still
// read from GameData.
void TextManager::CashText(const BigInt& toStr) {
    const GameData& data = GameData::dataInstance();
    const BigInt& packBase = data.floorInfo.LevelFormulaAssist;
    Write(cashTextBox, CashFormatting(toStr));
    Write(ticketTextBox, Plain(data.gameInfo.playerTickets));
    // The three packs are worth half, one and two times LevelFormulaAssist: with a base of 1000
    // they read 500, 1000 and 2000 before shortening.
    Write(textPriceOne, CashFormatting(packBase / BigInt(2)));
    Write(textPriceTwo, CashFormatting(packBase));
    Write(textPriceThree, CashFormatting(packBase * BigInt(2)));
}

void TextManager::CheckText() {
    CashText(GameData::dataInstance().gameInfo.totalCash);
    // Once the counter reaches 5 the achievements are no longer asked, which spares a call on each
    // refresh. Nothing in this class advances the counter.
    if (GameData::dataInstance().gameInfo.cashAchievementCounter <= 4) {
        CheckAchievements();
    }
}

void TextManager::CheckAchievements() {
    AchievementsManager* achievements =
        _achievements != nullptr ? _achievements : AchievementsManager::achievementsInstance();
    // The global instance may be null too, in which case the check is skipped. The amount passed
    // on is allTimeCash, not the totalCash shown as the balance.
    if (achievements != nullptr) {
        achievements->CashAchievements(GameData::dataInstance().gameInfo.allTimeCash);
    }
}

void TextManager::CheckServiceLogin() {
    // An unset service counts as signed out. Because signedIn implies a non-null pServ, the player
    // name below can be read without another check, and signing out clears that name.
    const bool signedIn = pServ != nullptr && pServ->Authenticated();
    Write(_serviceLoginText, signedIn ? "You are signed in with:" : "Sign in with:");
    Write(_serviceLoginButtonText, signedIn ? "Sign out" : "Sign in");
    Write(_servicePlayerName, signedIn ? pServ->SignedInPlayerName() : std::string());
}

void TextManager::CheckResetCurrency() {
    Write(resetCurrencyBox, Plain(GameData::dataInstance().gameInfo.resetCurrency));
}

void TextManager::RollCountUpdate() {
    Write(_rollCount, "Rolls: " + Plain(GameData::dataInstance().gameInfo.availableRollCount));
}

// --- dice board -------------------------------------------------------------

void TextManager::SetDiceText(const std::string& text) {
    Write(_diceTextBox, text);
}

// The argument type picks the format: an int32 prize is written in plain digits, while the BigInt
// overload below goes through the short money notation.
void TextManager::DiamondWhellPrizeText(const std::string& header, std::int32_t quantity) {
    Write(_wheelHeader, header);
    Write(_wheelQuantity, Plain(quantity));
}

void TextManager::DiamondWhellPrizeText(const std::string& header, const BigInt& quantity) {
    Write(_wheelHeader, header);
    Write(_wheelQuantity, CashFormatting(quantity));
}

// --- upgrade menu -----------------------------------------------------------

void TextManager::LevelTextUpdate() {
    const GameData& data = GameData::dataInstance();
    const FloorInformation& floor = data.floorInfo;

    // "MAX" depends here on the level being exactly 6. PriceUpdate decides its own "MAX" from the
    // production counter, so a change to the cap has to consider both places.
    Write(manualLevel, floor.ManualProductionLevel == 6
                           ? std::string("Level: MAX")
                           : "Level: " + Plain(floor.ManualProductionLevel));
    Write(autoLevel, "Level: " + Plain(floor.AutoProductionLevel));
    Write(marketingLevel, "Level: " + Plain(floor.MarketingLevel));
    Write(offlineIncomeLevel, "Level: " + Plain(floor.OfflineIncomeLevel));
    Write(floorLevel, "Level: " + Plain(floor.FloorLevel));
    // Replaces the "Level: 0" written just above, so it has to stay after that write. PriceUpdate
    // leaves autoNext alone at level 0 unless the counter is full, and relies on the text set
    // here.
    if (floor.AutoProductionLevel == 0) {
        Write(autoLevel, "Locked");
        Write(autoNext, "Next: 1");
    }

    Write(manualDescription, "Rise and shine, butterfly!\nCoins per tap: " +
                                 CashFormatting(data.CalculateManualProduction()));
    Write(autoDescription, "Make it bigger and better!\nProduction: " +
                               CashFormatting(data.CalculateAutoProduction()) + " coins");
    Write(marketingDescription,
          "Spread the word!\nSales speed: " + CashFormatting(floor.TimeToAutoClick) + "s");
    // Each level adds 60 minutes, so level 3 reads "180 min". The multiplication saturates, so a
    // huge level from a save stops at the int32 limit instead of overflowing.
    Write(offlineIncomeDescription,
          "Max idle time: " + Plain(SaturatingMultiply(floor.OfflineIncomeLevel, 60)) +
              " min\nIdle production percentage: " + Plain(floor.OfflineIncomeMultiplier) + "%");
}

// Prices come from the caller, while the previews of the next level are computed here from
// GameData. Each row writes its price first and replaces it with "MAX" when its counter is full,
// so the two writes cannot be swapped.
void TextManager::PriceUpdate(const BigInt& manual, const BigInt& autoPrice,
                              const BigInt& marketing, const BigInt& offlineIncome,
                              const BigInt& floor) {
    const GameData& data = GameData::dataInstance();
    const FloorInformation& info = data.floorInfo;

    Write(manualFormula, CashFormatting(manual));
    if (UpgradeStage::Full(info.ManualProductionCounter)) {
        Write(manualFormula, "MAX");
        Write(manualNext, "");
    } else {
        // The preview runs the usual formula on a doubled base: with ManualProduction at 8 it
        // shows the result for 16.
        Write(manualNext, "Next level: " + CashFormatting(data.CalculateManualProduction(
                                               info.ManualProduction * BigInt(2))));
    }

    Write(autoFormula, CashFormatting(autoPrice));
    if (UpgradeStage::Full(info.AutoProductionCounter)) {
        Write(autoFormula, "MAX");
        Write(autoNext, "");
    } else if (info.AutoProductionLevel != 0) {
        // Level 0 is left out so that the "Next: 1" from LevelTextUpdate survives. Automatic
        // production is previewed one step up, not doubled like the manual one.
        Write(autoNext,
              "Next: " + CashFormatting(data.CalculateAutoProduction(info.AutoProduction + 1)));
    }

    Write(marketingFormula, CashFormatting(marketing));
    if (UpgradeStage::Full(info.MarketingCounter)) {
        Write(marketingFormula, "MAX");
        Write(marketingNext, "");
    } else {
        // Cycle times step by 0.2 s above 3 s and by 0.1 s below (single precision).
        const float step = info.TimeToAutoClick > 3.0f ? 0.2f : 0.1f;
        // A cycle of 3.2 s previews about 3.0 s, while exactly 3.0 s already takes the smaller
        // step and previews about 2.9 s.
        const float next = info.TimeToAutoClick - step;
        Write(marketingNext, "Next: " + CashFormatting(next) + "s");
    }

    Write(offlineIncomeFormula, CashFormatting(offlineIncome));
    if (UpgradeStage::Full(info.OfflineIncomeCounter)) {
        Write(offlineIncomeFormula, "MAX");
        Write(offlineNext, "");
    } else {
        // The next level is worth two percentage points more: 10 now reads "Next: 12%".
        Write(offlineNext, "Next: " + Plain(info.OfflineIncomeMultiplier + 2) + "%");
    }

    // The floor price is the one row without a "MAX" state or a preview.
    Write(floorFormula, CashFormatting(floor));
}

void TextManager::DiamondPriceUpdate(const BigInt& manualReset, std::int32_t autoReset,
                                     std::int32_t boxPriceReset, std::int32_t discountReset) {
    Write(manualResetFormula, CashFormatting(manualReset));
    Write(autoResetFormula, Plain(autoReset));
    Write(boxPriceResetFormula, Plain(boxPriceReset));
    // The limit of 5 is the same one WriteDiscountResetRow uses for "Max Level"; change both
    // together, or the price and the preview will disagree.
    Write(discountResetFormula, GameData::dataInstance().floorInfo.DiscountResetLevel > 5
                                    ? std::string("Max")
                                    : Plain(discountReset));
}

void TextManager::ResetDescriptionUpdate(std::int32_t /*manualReset*/, std::int32_t /*autoReset*/,
                                         std::int32_t /*boxPriceReset*/,
                                         std::int32_t /*discountReset*/) {
    WriteManualResetRow();
    WriteAutoResetRow();
    WriteBoxPriceResetRow();
    WriteDiscountResetRow();
}

// Each diamond row: description and preview only once bought; the level text
// always, except that a negative level leaves it as it was.
void TextManager::WriteManualResetRow() const {
    const std::int32_t bonus = GameData::dataInstance().floorInfo.MarketResearchBonus;
    if (bonus > 0) {
        Write(manualResetDescription,
              "Work hard! Play hard! Raise your new product price by " + Plain(bonus) + "!");
        // A bonus of 4 reads "Level: 4" and "Next Level: +5". The saturating add keeps a bonus
        // already at the int32 limit from overflowing.
        Write(manualResetNextLevel, "Next Level: +" + Plain(SaturatingAdd(bonus, 1)));
        Write(manualResetLevel, "Level: " + Plain(bonus));
    } else if (bonus == 0) {
        Write(manualResetLevel, "Locked");
        Write(manualResetNextLevel, "Next Level: +1");
    }
}

void TextManager::WriteAutoResetRow() const {
    // This is the level bought with diamonds, separate from the AutoProductionLevel shown in the
    // money menu. Each level is worth 10%: level 3 reads "More 30% Production!" and previews 40%.
    const std::int32_t level = GameData::dataInstance().floorInfo.AutoProductionInstanceLevel;
    if (level > 0) {
        Write(autoResetDescription, "Brand new machinery!\r\nMore " +
                                        Plain(SaturatingMultiply(level, 10)) + "% Production!");
        Write(autoResetNextLevel,
              "Next Level: " + Plain(SaturatingAdd(SaturatingMultiply(level, 10), 10)) + "%");
        Write(autoResetLevel, "Level: " + Plain(level));
    } else if (level == 0) {
        Write(autoResetLevel, "Locked");
        Write(autoResetNextLevel, "Next Level: 10%");
    }
}

void TextManager::WriteBoxPriceResetRow() const {
    const BigInt& boxPrice = GameData::dataInstance().floorInfo.BoxPrice;
    const BigInt zero(0);
    if (boxPrice > zero) {
        Write(boxPriceResetDescription,
              "New supervisor in the house!\r\nSales per tap: " + Plain(boxPrice));
        // With a box price of 4 the row shows 4 sales per tap and previews 100 * (4 + 1) = "500%".
        // The arithmetic is done in BigInt, so it needs no saturation as the int32 rows do.
        Write(boxPriceResetNextLevel, "Next Level: " + Plain(BigInt(100) * (boxPrice + 1)) + "%");
        Write(boxPriceResetLevel, "Level: " + CashFormatting(boxPrice));
    } else if (boxPrice == zero) {
        Write(boxPriceResetLevel, "Locked");
        Write(boxPriceResetNextLevel, "Next Level: 100%");
    }
}

void TextManager::WriteDiscountResetRow() const {
    const std::int32_t level = GameData::dataInstance().floorInfo.DiscountResetLevel;
    if (level > 0) {
        Write(discountResetDescription, "Guess what? New providers!\r\n" +
                                            Plain(SaturatingMultiply(level, 15)) +
                                            "% cost reduction!");
        // Levels up to 5 preview another 15%: level 2 shows a 30% reduction and previews 45%.
        // Level 5 still previews 90%, and from level 6 on there is no next step.
        Write(discountResetNextLevel,
              level > 5
                  ? std::string("Max Level")
                  : "Next Level: " + Plain(SaturatingAdd(SaturatingMultiply(level, 15), 15)) + "%");
        Write(discountResetLevel, "Level: " + Plain(level));
    } else if (level == 0) {
        Write(discountResetLevel, "Locked");
        Write(discountResetNextLevel, "Next Level: 15%");
    }
}

void TextManager::ProfitTextChange() {
    const GameData& data = GameData::dataInstance();
    const float cycle = data.floorInfo.TimeToAutoClick;
    // Cycles shorter than a second show the income per second, marked "/s". From exactly 1.0 s
    // upwards the bar shows the yield of CalculateAutoProduction, without a unit.
    if (cycle < 1.0f) {
        Write(profitBarText, "+ $" + CashFormatting(data.CalculateProfitPerSecond(cycle)) + "/s");
    } else {
        Write(profitBarText, "+ $" + CashFormatting(data.CalculateAutoProduction()));
    }
}

// --- reset window -----------------------------------------------------------

void TextManager::ResetTextUpdate() {
    const GameData& data = GameData::dataInstance();
    // resetCount is widened to 64 bits before it is doubled, so the doubling cannot overflow, and
    // the sum is then saturated to int32. A bonus of 5 after 3 resets gives 5 + (2 * 3 + 2) = 13.
    Write(newPrice,
          Plain(SaturatingAdd(data.floorInfo.MarketResearchBonus,
                              2 * static_cast<std::int64_t>(data.gameInfo.resetCount) + 2)));
    Write(newDiamonds, Plain(data.CalculateNewDiamonds()));
}

void TextManager::NewFloorTextUpdate(const std::string& floorName) {
    Write(whichFloorBonus, floorName);
}

void TextManager::NewColorTextUpdate(const std::string& colorName) {
    Write(whichColorBonus, colorName);
}

void TextManager::RankBonusTextUpdate(const std::string& valueText, const std::string& nameText) {
    Write(rankBonusValue, valueText);
    Write(whichRankBonus, nameText);
}

// --- statistics -------------------------------------------------------------

void TextManager::StatisticsUpdate() {
    const GameData& data = GameData::dataInstance();
    const GameInformation& game = data.gameInfo;
    const std::string product = NameOf(data.floorInfo.ProductName);

    Write(totalReset, Plain(game.resetCount));
    Write(allTimeCash, "$" + CashFormatting(game.allTimeCash));
    Write(allTimeResetCurrency, CashFormatting(game.allTimeResetCurrency));
    Write(bestResetCash, "$" + CashFormatting(game.bestReset.totalCashEarned));
    Write(bestResetName, NameOf(game.bestReset.Name));
    Write(thisResetCash, "$" + CashFormatting(game.thisResetCash));
    Write(thisResetName, product + "'s profit:");
    Write(lastResetCash, "$" + CashFormatting(game.lastReset.totalCashEarned));
    Write(lastResetName, NameOf(game.lastReset.Name));

    // Both durations are worked out afresh from their stored stamps, so they advance with each
    // refresh and no timer has to be kept here.
    if (const std::optional<TimeSpan> played = SinceStamp(game.firstLogin)) {
        Write(allTimePlayed, DurationText(*played));
    }
    Write(thisProductTimeNameBox, product + "'s time:");
    if (const std::optional<TimeSpan> run = SinceStamp(game.lastResetTime)) {
        Write(thisProductTime, DurationText(*run));
    }
}

// --- welcome-back window -----------------------------------------------------

void TextManager::SetOfflineMoneyText(float time, const BigInt& totalCash) {
    // An absence of 3661 seconds reads "01:01:01". The money is left to the overload below, which
    // can also be called alone to change the amount without touching the time.
    Write(totalOffTime, DurationText(TimeSpan::FromSeconds(static_cast<double>(time))));
    SetOfflineMoneyText(totalCash);
}

void TextManager::SetOfflineMoneyText(const BigInt& totalCash) {
    Write(totalOffCash, CashFormatting(totalCash));
}

// --- drone pop-up and tracker menu --------------------------------------------

void TextManager::SetDronePopUp(std::int32_t quantity, std::int32_t index) {
    // An index that is neither of the two kinds writes nothing, so the pop-up keeps its previous
    // value.
    if (index == DronePresent::kDiamonds) {
        Write(_droneValueRef, Plain(quantity));
    } else if (index == DronePresent::kMoney) {
        const FloorInformation& floor = GameData::dataInstance().floorInfo;
        // The minimum is tested first and written as a plain constant; Money is asked only when
        // the present pays more than that.
        Write(_droneValueRef, DronePresent::PaysLeast(floor, quantity)
                                  ? Plain(DronePresent::kLeastMoney)
                                  : CashFormatting(DronePresent::Money(floor, quantity)));
    }
}

void TextManager::SetTrackerMenu() {
    const GameInformation& game = GameData::dataInstance().gameInfo;
    Write(trackerDrone, Plain(game.droneCounter));
    Write(trackerWheel, Plain(game.wheelCounter));
    Write(trackerDiamond, Plain(game.diamondMenuCounter));
    Write(trackerCustom, Plain(game.customizationCounter));
    Write(trackerAd, Plain(game.adCounter));
}

// --- colours ----------------------------------------------------------------

void TextManager::ChangeTextColor(Color color) {
    // The colour is set directly on the text and not through Write, so the null check has to be
    // made here.
    if (productName != nullptr) {
        productName->color = color;
    }
}

void TextManager::ChangeProductionTextColor(Color color) {
    if (productionText != nullptr) {
        productionText->color = color;
    }
}

// --- transient texts --------------------------------------------------------

void TextManager::WarningText(const std::string& message) {
    // Returning early also protects the fade, which uses the pointer without checking it.
    if (warningTextBox == nullptr) {
        return;
    }
    // An earlier fade may have left the line transparent, so the opacity is restored before the
    // new message is set; the rest of the colour is kept.
    warningTextBox->color = warningTextBox->color.WithAlpha(1.0f);
    warningTextBox->text = message;
    // Every warning runs its own fade; earlier fades keep running.
    StartCoroutine(FadeOutText(_fadeOutTime, warningTextBox));
}

// Each frame takes off the share of the fade time that has passed: with a fade of 1 s and frames
// of 0.02 s, alpha drops by 0.02 and reaches zero after about 50 frames. `seconds` is a divisor
// and must be above zero, and the text must outlive the coroutine.
Routine TextManager::FadeOutText(float seconds, Text* text) {
    co_await WaitForSeconds{kWarningHoldSeconds};
    text->color = text->color.WithAlpha(1.0f);
    while (text->color.a > 0.0f) {
        text->color = text->color.WithAlpha(text->color.a - Time::deltaTime() / seconds);
        // Hands control back until the next frame; without it the whole loop would run within one
        // frame and the text would vanish at once.
        co_await NextFrame{};
    }
}

void TextManager::ColorUnlockText(std::int32_t index) {
    // The negative test comes first so that the cast to an unsigned index is meaningful. A bad
    // index or an empty slot is logged, and the hint shown last stays recorded.
    if (index < 0 || static_cast<std::size_t>(index) >= _colorPalleteText.size() ||
        _colorPalleteText[static_cast<std::size_t>(index)] == nullptr) {
        Debug::LogWarning("TextManager: no colour hint for colour " + Plain(index));
        return;
    }
    _whenColorUnlock = _colorPalleteText[static_cast<std::size_t>(index)];
    // Hints are shown and hidden through the alpha of their CanvasGroup, unlike the warning line,
    // which fades its text colour.
    if (auto* group = _whenColorUnlock->GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
    }
    StartCoroutine(FadeText(_whenColorUnlock));
}

// The hint is passed in and not read from _whenColorUnlock, because another hint shown during the
// wait replaces that member, and the first one must still be hidden.
Routine TextManager::FadeText(Text* text) {
    co_await WaitForSeconds{kColorHintSeconds};
    if (auto* group = text->GetComponent<CanvasGroup>()) {
        group->alpha = 0.0f;
    }
}

// --- franchise menu ----------------------------------------------------------

void TextManager::FranchiseMultiplierUpdate() {
    if (_franchises == nullptr) {
        return;
    }
    constexpr auto kLevels = static_cast<std::size_t>(FranchiseManager::kMaxLevel);
    for (std::size_t label = 0; label < _franchiseMultiplier.size(); ++label) {
        // Labels run franchise by franchise, so division gives the franchise and the remainder
        // gives the level. With five levels, label 7 belongs to franchise 1, counted from 0, and
        // shows level 7 % 5 + 1 = 3.
        const std::size_t franchise = label / kLevels;
        // Labels beyond the last franchise in the table are left as they are.
        if (franchise >= _franchises->_franchiseMultiplier.size()) {
            break;
        }
        const FranchiseManager::Multipliers& table = _franchises->_franchiseMultiplier[franchise];
        // The multiplier table is keyed by levels that start at 1, hence the + 1.
        Write(_franchiseMultiplier[label], "x" + CashFormatting(table.at(label % kLevels + 1)));
    }
}

void TextManager::FranchisePriceUpdate() {
    if (_franchises == nullptr) {
        return;
    }
    const GameInformation& info = GameData::dataInstance().gameInfo;
    // The order here must match that of the price labels and of the manager's price table, since
    // one index is used for all three.
    const std::array<std::int32_t, 5> levels = {info.FranchiseOneLevel, info.FranchiseTwoLevel,
                                                info.FranchiseThreeLevel, info.FranchiseFourLevel,
                                                info.FranchiseFiveLevel};
    for (std::size_t f = 0; f < levels.size() && f < _franchisePrice.size(); ++f) {
        const std::int32_t level = levels.at(f);
        if (level >= FranchiseManager::kMaxLevel) {
            Write(_franchisePrice.at(f), "max");
        } else if (level >= 0) {
            // The current level is itself the index of the next price: level 0 reads the first
            // entry, the cost of reaching level 1. At the top level there is no such entry, so
            // "max" is written instead, and a negative level leaves the label untouched.
            Write(_franchisePrice.at(f), CashFormatting(_franchises->_franchisePrice.at(f).at(
                                             static_cast<std::size_t>(level))));
        }
    }
}

} // namespace tessivane
