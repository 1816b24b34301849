/*
 * Runs the company reset and keeps its window up to date. Each frame RefreshWindow reads the run's
 * counters from the shared GameData instance and opens or closes the reset control by the
 * controller's canReset. ResetWithRankBonus is the full path: ResetNow records the old run,
 * installs the next record and refreshes the other components, then ResetBonus changes the record
 * just installed. Other components are reached through the hooks in `later`, which the PlugIn
 * methods fill and CallIfWired skips while empty.
 */
#include "economy/ResetManager.hpp"

#include "base/DateTime.hpp"
#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"
#include "engine/Wired.hpp"
#include "goals/MissionHandler.hpp"
#include "growth/FloorManager.hpp"
#include "growth/FranchiseManager.hpp"
#include "growth/Timer.hpp"
#include "services/AchievementsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/TextManager.hpp"

#include <array>
#include <string>

namespace tessivane {

using wired::Show;
using wired::Write;

namespace {

constexpr std::int32_t kMissionSlots = 3;
constexpr std::int32_t kProfitSteps = 20;
constexpr float kProfitStep = 0.05f;

// What each rank's bonus (ResetBonus) brings: the kind for RankBonusSetString
// and the value shown before it; rank 2 brings a colour.
struct RankBonusShown {
    std::int32_t kind;
    const char* value;
};
// The index is the rank itself, so entries 0 and 1 only pad the table. It feeds the display alone;
// ResetBonus applies the effects from its own switch, so a change in one needs the same change in
// the other: entry 12 says x3 price, and case 12 multiplies the box price modifier by 3.
constexpr std::array<RankBonusShown, 21> kRankBonuses{{
    {0, ""},   {0, ""},   {0, ""},   {2, "x2"}, {1, "x2"}, {4, "+1"}, {2, "x2"},
    {1, "x2"}, {3, "x2"}, {2, "x2"}, {4, "+1"}, {1, "x2"}, {2, "x3"}, {3, "x2"},
    {1, "x2"}, {4, "+1"}, {1, "x2"}, {2, "x4"}, {3, "x2"}, {1, "x2"}, {4, "+1"},
}};

template <typename Hook, typename... Args>
void CallIfWired(const Hook& hook, Args... args) {
    // Calling an empty std::function throws std::bad_function_call, so a part that nobody plugged
    // in is passed over here.
    if (hook) {
        hook(args...);
    }
}

void Fill(Image* bar, float amount) {
    if (bar != nullptr) {
        bar->SetFillAmount(amount);
    }
}

// An unset multiplier starts at 1.
void MultiplyModifier(BigInt& modifier, std::int32_t factor) {
    // Factors build on what is already there: an unset modifier given 2 and then 3 ends at 6.
    modifier = (modifier.IsNull() ? BigInt(1) : modifier) * BigInt(factor);
}

// Takes its values from the live record, so it has to run before the next run is installed over
// them.
ProductInfo ThisRun(const GameData& data) {
    ProductInfo run;
    run.Name = data.floorInfo.ProductName;
    run.Image = data.gameInfo.PlayerProduct;
    run.totalCashEarned = data.gameInfo.thisResetCash;
    return run;
}

} // namespace

// --- engine moments ----------------------------------------------------------

void ResetManager::Awake() {
    if (resetButton != nullptr) {
        // Stays unusable until RefreshWindow finds a product name typed in, because ResetNow hands
        // that name to the next run.
        resetButton->interactable = false;
    }
    newIconNumber = GameData::dataInstance().gameInfo.PlayerProduct;
}

void ResetManager::PlugIn(FranchiseManager* franchises, MissionHandler* missions) {
    // A hook the scene has already set is kept. The lambda holds the bare pointer, so the
    // component has to live as long as the hook can be called.
    if (franchises != nullptr && !later.unlockFranchise) {
        later.unlockFranchise = [franchises](std::int32_t index) {
            franchises->UnlockFranchise(index);
        };
    }
    // newTask stands for the pair: while it is empty both mission hooks are set, even if
    // resetMissionData already had a value.
    if (missions != nullptr && !later.newTask) {
        later.resetMissionData = [missions](std::int32_t slot) {
            missions->ResetMissionData(slot);
        };
        later.newTask = [missions](std::int32_t slot, std::int32_t tier) {
            missions->NewTask(slot, tier);
        };
    }
}

void ResetManager::PlugInFloors(FloorManager* floors) {
    if (floors != nullptr && !later.unlockColor) {
        later.unlockColor = [floors](std::int32_t color) { floors->UnlockColor(color); };
    }
}

void ResetManager::PlugInServices(NotificationHandler* badges) {
    if (badges != nullptr && !later.menuNotification) {
        later.diamondMenuNotification = [badges] { badges->DiamondMenuNotification(); };
        later.buyGoldShopNotification = [badges] { badges->BuyGoldShopNotification(); };
        later.menuNotification = [badges] { badges->MenuNotification(); };
    }
    if (!later.rankAchievements) {
        // The achievements component is the scene's singleton, asked when a reset reports.
        later.rankAchievements = [](std::int32_t resets, std::int32_t which) {
            if (AchievementsManager* achievements = AchievementsManager::achievementsInstance()) {
                achievements->RankAchievements(resets, which);
            }
        };
    }
}

// The missions button comes with the first reset. A start after a reset
// whose tutorial was left unfinished shows it, as the reset itself did.
void ResetManager::Start() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    if (!info.resetTutorialFinised && info.resetCount == 0) {
        Show(missionBt, false);
    }
}

void ResetManager::Update() {
    RefreshWindow();
}

// --- the window --------------------------------------------------------------

void ResetManager::RefreshWindow() {
    if (newProductName != nullptr && !newProductName->text().empty() && resetButton != nullptr) {
        resetButton->interactable = true;
    }
    const FloorInformation& floor = GameData::dataInstance().floorInfo;
    Write(_sales, std::to_string(floor.SalesCounter) + "/" + std::to_string(floor.SalesToReset));
    if (_textManager != nullptr) {
        Write(_profit, _textManager->CashFormatting(floor.ProfitCounter) + "/" +
                           _textManager->CashFormatting(floor.ProfitToReset));
    }
    Write(_level, std::to_string(floor.FloorLevel) + "/" + std::to_string(floor.LevelToReset));

    // A level past the target just fills the bar: 12 of 10 gives 1.0, 3 of 10 gives 0.3. The casts
    // come first because whole-number division would give 0 for every level below the target.
    levelFloat = floor.FloorLevel > floor.LevelToReset ? 1.0f
                                                       : static_cast<float>(floor.FloorLevel) /
                                                             static_cast<float>(floor.LevelToReset);
    Fill(level, levelFloat);
    salesFloat = static_cast<float>(floor.SalesCounter) / static_cast<float>(floor.SalesToReset);
    Fill(sales, salesFloat);
    profitFloat = ProfitFloatCalculation();
    Fill(profit, profitFloat);

    // ResetNow makes the same test, so the control and its badge agree with what a press would do.
    const bool available = _gManager != nullptr && _gManager->canReset();
    if (resetUnlock != nullptr) {
        resetUnlock->interactable = available;
    }
    Show(resetNotification, available);
}

float ResetManager::ProfitFloatCalculation() {
    const FloorInformation& floor = GameData::dataInstance().floorInfo;
    if (floor.ProfitCounter == floor.ProfitToReset) {
        return 1.0f;
    }
    // Steps of 5 %: 95 % at most until the target is reached exactly.
    const BigInt twentieth = floor.ProfitToReset / BigInt(kProfitSteps);
    // Goes from the highest step down and stops at the first one passed. The comparison is strict:
    // with a target of 100 a step is 5, so a profit of 50 gives 0.45 and 51 gives 0.5. A profit of
    // one step or less gives 0.
    for (std::int32_t k = kProfitSteps - 1; k >= 1; --k) {
        if (floor.ProfitCounter > twentieth * BigInt(k)) {
            return kProfitStep * static_cast<float>(k);
        }
    }
    return 0.0f;
}

bool ResetManager::IsFirstReset() {
    return GameData::dataInstance().gameInfo.resetCount == 0;
}

void ResetManager::OpenResetMenu() const {
    if (IsFirstReset()) {
        Show(firstReset, true);
    }
    Show(normalReset, true);
    DisplayResetText();
}

void ResetManager::DisplayResetText() const {
    if (_textManager != nullptr) {
        _textManager->ResetTextUpdate();
    }
    if (_imgHandler != nullptr) {
        _imgHandler->CheckResetSprites();
    }
    if (_rankBonusText != nullptr) {
        // NextRankBonusText also shows or hides the rank-bonus display, so this call does more
        // than fill the line.
        _rankBonusText->text = NextRankBonusText();
    }
}

// --- the reset ---------------------------------------------------------------

void ResetManager::ResetNow() {
    // Nothing has been written at this point, so a refused call leaves the reset count as it was,
    // and that is how ResetWithRankBonus recognises it.
    if (_gManager == nullptr || !_gManager->canReset()) {
        return;
    }
    GameData& data = GameData::dataInstance();
    GameInformation& info = data.gameInfo;
    // Only a strictly higher total replaces the best run; on a tie the earlier one stays.
    if (info.thisResetCash > info.bestReset.totalCashEarned) {
        info.bestReset = ThisRun(data);
    }
    info.lastReset = ThisRun(data);
    info.lastResetTime = DateTime::Now().ToString();
    // The diamonds and the new count go into the old record first, because the next one is built
    // from its gameInfo below.
    info.resetCurrency = SaturatingAdd(info.resetCurrency, data.CalculateNewDiamonds());
    const std::int32_t resets = SaturatingAdd(info.resetCount, 1);
    info.resetCount = resets;

    // The names and the avatar are copied out first: installing overwrites them.
    const std::optional<std::string> player = info.PlayerName;
    const std::optional<std::string> company = data.floorInfo.CompanyName;
    const std::int32_t avatar = info.PlayerAvatar;
    const std::string product = newProductName != nullptr ? newProductName->text() : "";
    const GameData next(resets, data.lastLogin, data.floorInfo, data.gameInfo);
    GameData::SetDataToDataInstance(next, player, company, product, avatar);

    if (_textManager != nullptr) {
        _textManager->CheckAllNames();
    }
    _gManager->CheckSpeed();
    CallIfWired(later.diamondMenuNotification);
    CallIfWired(later.buyGoldShopNotification);
    CallIfWired(later.menuNotification);
    _gManager->ResetFalse();
    if (_textManager != nullptr) {
        _textManager->CheckText();
        _textManager->CheckResetCurrency();
    }
    _gManager->CheckEverything();
    if (_imgHandler != nullptr) {
        _imgHandler->ChangeProduct(GameData::dataInstance().gameInfo.PlayerProduct);
    }

    if (!GameData::dataInstance().gameInfo.resetTutorialFinised) {
        _gManager->ContinueResetTutorial();
        Show(missionBt, true);
        // Every slot is reset before the first new task is handed out. Slots run from 0 to 2, and
        // each gets a task of tier 0.
        for (std::int32_t slot = 0; slot < kMissionSlots; ++slot) {
            CallIfWired(later.resetMissionData, slot);
        }
        for (std::int32_t slot = 0; slot < kMissionSlots; ++slot) {
            CallIfWired(later.newTask, slot, 0);
        }
    }
    // Only exact counts report: the tenth reset sends (10, 2), while the eleventh sends nothing.
    switch (GameData::dataInstance().gameInfo.resetCount) {
    case 1:
        CallIfWired(later.rankAchievements, 1, 1);
        break;
    case 10:
        CallIfWired(later.rankAchievements, 10, 2);
        break;
    case 20:
        CallIfWired(later.rankAchievements, 20, 3);
        break;
    default:
        break;
    }
}

bool ResetManager::ResetWithRankBonus() {
    const std::int32_t before = GameData::dataInstance().gameInfo.resetCount;
    ResetNow();
    const std::int32_t after = GameData::dataInstance().gameInfo.resetCount;
    if (after == before) {
        return false;
    }
    // A run with n resets behind it is rank n + 1.
    ResetBonus(SaturatingAdd(after, 1));
    // Cleared only after ResetNow has read it, so the next reset starts from an empty field.
    if (newProductName != nullptr) {
        newProductName->SetText("");
    }
    return true;
}

// --- the rank bonus and the window's displays --------------------------------

void ResetManager::ResetBonus(std::int32_t playerRank) const {
    // Writes to the current record, so it has to run after the next run is installed. Ranks
    // without a case, such as 1 or 21, change nothing.
    GameData& data = GameData::dataInstance();
    FloorInformation& floor = data.floorInfo;
    switch (playerRank) {
    case 2:
        CallIfWired(later.unlockColor, 1);
        break;
    case 3:
        // Where a rank has two effects the display names just one: here it tells of the price, not
        // of the franchise.
        CallIfWired(later.unlockFranchise, 1);
        MultiplyModifier(floor.ResetUpgradeBoxPriceModifier, 2);
        break;
    case 4:
    case 7:
    case 11:
    case 14:
    case 16:
    case 19:
        MultiplyModifier(floor.ResetUpgradeAutoProductionModifier, 2);
        break;
    case 5:
    case 10:
    case 15:
    case 20:
        data.TimeResetUpgrader();
        // Whole-number division gives colours 2, 3, 4 and 5 at ranks 5, 10, 15 and 20; colour 1
        // belongs to rank 2.
        CallIfWired(later.unlockColor, playerRank / 5 + 1);
        break;
    case 6:
    case 9:
        MultiplyModifier(floor.ResetUpgradeBoxPriceModifier, 2);
        break;
    case 8:
    case 13:
    case 18:
        MultiplyModifier(floor.ResetUpgradeOfflineIncomeModifier, 2);
        break;
    case 12:
        MultiplyModifier(floor.ResetUpgradeBoxPriceModifier, 3);
        break;
    case 17:
        MultiplyModifier(floor.ResetUpgradeBoxPriceModifier, 4);
        break;
    default:
        break;
    }
}

std::optional<std::string> ResetManager::RankBonusSetString(std::int32_t index) const {
    Show(rankBonus, true);
    switch (index) {
    case 1:
        return "production";
    case 2:
        return "price";
    case 3:
        return "offline bonus";
    case 4:
        return "faster";
    default:
        return std::nullopt;
    }
}

std::string ResetManager::NextRankBonusText() const {
    // The rank after the next reset: a run with n resets behind it is rank n + 1.
    const std::int32_t rank = SaturatingAdd(GameData::dataInstance().gameInfo.resetCount, 2);
    // Past the table there is no bonus left to announce: with 19 resets behind the run the next
    // rank is 21, the table ends at 20, and the display is hidden.
    if (rank < 2 || static_cast<std::size_t>(rank) >= kRankBonuses.size()) {
        Show(rankBonus, false);
        return {};
    }
    const RankBonusShown& shown = kRankBonuses[static_cast<std::size_t>(rank)];
    // A missing word means a colour: before the first reset the rank is 2, its kind 0 gives
    // nullopt, and the line reads "Rank 2 bonus: a new colour".
    const std::optional<std::string> word = RankBonusSetString(shown.kind);
    return "Rank " + std::to_string(rank) + " bonus: " +
           (word.has_value() ? std::string(shown.value) + " " + *word : "a new colour");
}

void ResetManager::NewColor(std::size_t index) const {
    // Names and colours are two lists read by the same index, each checked against its own length.
    // An index past a list leaves that part as it was, while the panel still opens.
    if (index < newColorName.size() && _textManager != nullptr) {
        _textManager->NewColorTextUpdate(newColorName[index]);
    }
    Show(newColorObj, true);
    if (newColorCircle != nullptr && index < newColor.size()) {
        newColorCircle->color = newColor[index];
    }
}

void ResetManager::NewFloor(std::size_t index) const {
    if (index < newFloorName.size() && _textManager != nullptr) {
        _textManager->NewFloorTextUpdate(newFloorName[index]);
    }
    Show(newFloorObj, true);
    if (_imgHandler != nullptr) {
        _imgHandler->CheckResetNewFloor(static_cast<std::int32_t>(index));
    }
}

// --- floor constructions -----------------------------------------------------

void ResetManager::NeedTimer(std::int32_t playerLevel) const {
    // The floor building timer owns the table of the levels that start a floor.
    if (calcFloorTime != nullptr) {
        calcFloorTime->NeedTimer(playerLevel);
    }
}

} // namespace tessivane
