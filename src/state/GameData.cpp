/*
 * Keeps the books of one player's progress: starting, founding and resetting a game, pricing
 * income, recording earnings, applying upgrades and counting missions. The state is two plain
 * records and a login stamp, changed in place. A tap runs from AddClick through
 * CalculateManualProduction and CalculateBoxPrice into AddCash, which feeds the cash totals, the
 * money missions and the capped profit target. The Calculate methods are const and return amounts
 * without booking them. BigInt division truncates, so the order of division and multiplication
 * decides the result. Mission slots sit in a shared array, so progress written through one record
 * shows in its copies.
 */
#include "state/GameData.hpp"

#include "base/DateTime.hpp"
#include "state/MissionInfo.hpp"
#include "state/MissionKind.hpp"
#include "state/SaturatingInt32.hpp"
#include "state/save/SaveRecordLayout.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessivane {

namespace {

constexpr std::size_t FloorCount = 6;
constexpr std::size_t ColorCount = 12;
constexpr std::size_t MissionSlots = 3;

// The stamp fields are optional texts, so the current time is returned in that form and can be
// assigned to them directly.
std::optional<std::string> NowStamp() {
    return DateTime::Now().ToString();
}

// What a company reset clears a member to.
template <typename Value>
Value EmptyValue() {
    // A cleared BigInt becomes Null, not the number 0, so a field that must hold a number in the
    // new run has to be assigned after the reset column is applied.
    if constexpr (std::is_same_v<Value, BigInt>) {
        return BigInt::Null();
    } else {
        return Value{}; // 0, false, an absent text or array
    }
}

// Only the first entry (the first floor, the first colour scheme) is open.
BoolArray FirstOpen(std::size_t count) {
    // The count must be at least 1, because the first entry is written without a check. Each call
    // makes a new array, so the result shares nothing with an earlier state.
    auto array = std::make_shared<std::vector<bool>>(count, false);
    (*array)[0] = true;
    return array;
}

// The slots that exist: a loaded record may hold no array or a short one,
// and the progress rules then count what is there.
std::size_t SlotCount(const MissionArray& missions) {
    // An absent list gives 0, so loops bounded by this count never dereference a null array. A
    // list longer than three is read only up to the third slot.
    return missions ? std::min(missions->size(), MissionSlots) : 0;
}

// A company reset's keep/clear column of the record layout, applied to the
// new run's record `next` from the old run's `old`.
template <typename Record>
void ApplyResetColumn(std::span<const RecordField<Record>> fields, Record& next,
                      const Record& old) {
    for (const RecordField<Record>& field : fields) {
        // The field's member is a variant of member pointers, one alternative for each value type.
        // The generic lambda is instantiated for each of them, so one loop can copy or clear
        // numbers, texts and arrays alike.
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(next.*member)>;
                // Keep copies the old value, which for an array means sharing the same object. A
                // field marked neither Keep nor Clear stays at the record's own initial value.
                if (field.onReset == OnReset::Keep) {
                    next.*member = old.*member;
                } else if (field.onReset == OnReset::Clear) {
                    next.*member = EmptyValue<Value>();
                }
            },
            field.member);
    }
}

// Founding clears a slot but keeps its variant and its reward text.
void ClearForFounding(MissionInfo& mission) {
    // Starting from a new MissionInfo resets every member that is not named here, so a member
    // added to MissionInfo later is cleared at founding unless it is copied across like these two.
    MissionInfo cleared;
    cleared.missionIndex = mission.missionIndex;
    cleared.missionReward = mission.missionReward;
    cleared.cashThatPlayerHas = BigInt(0);
    cleared.cashToComplete = BigInt(0);
    mission = cleared;
}

} // namespace

// --- construction

GameData::GameData() {
    // The clock is read once, so the three stamps of a new game are equal; separate calls could
    // differ.
    const auto now = NowStamp();
    gameInfo.firstLogin = now;
    gameInfo.lastResetTime = now;
    lastLogin = now;
    gameInfo.isFloorOpen = FirstOpen(FloorCount);
    gameInfo.isColorOpen = FirstOpen(ColorCount);
    gameInfo.missionList = std::make_shared<std::vector<MissionInfo>>(MissionSlots);
}

GameData::GameData(GameInformation sessionData, FloorInformation floorData,
                   std::optional<std::string> lastLog)
    : gameInfo(std::move(sessionData)), floorInfo(std::move(floorData)),
      lastLogin(std::move(lastLog)) {}

// The records begin at their in-class initial values, then the layout's reset column keeps or
// clears fields, and the explicit assignments come last so that they win over both. Moving them
// above the ApplyResetColumn calls would let the column overwrite the new run's targets and
// economy.
GameData::GameData(std::int32_t newResetCount, std::optional<std::string> lastLog,
                   const FloorInformation& oldFloorInfo, const GameInformation& oldGameInfo)
    : lastLogin(std::move(lastLog)) {
    const std::int32_t n = newResetCount;
    GameInformation& g = gameInfo;
    FloorInformation& f = floorInfo;
    // What the record layout says: the meta-progress of the player and the
    // company's lasting progress carry over, the run's own values start
    // empty (the reset supplies names and avatar) ...
    ApplyResetColumn(SaveRecordLayout::GameInformationFields(), g, oldGameInfo);
    ApplyResetColumn(SaveRecordLayout::FloorInformationFields(), f, oldFloorInfo);

    // ... and the new run's targets and starting economy.
    g.resetCount = n;
    f.SalesCounter = 0;
    f.ProfitCounter = BigInt(0);
    // The targets grow with the reset count: n = 1 gives 500 sales, level 12 and a profit of
    // 45000; n = 2 gives 700, 17 and 60000. The products are taken in 64 bits, so a huge count is
    // capped on conversion instead of wrapping around.
    f.SalesToReset = SaturateToInt32(300 + 200 * static_cast<std::int64_t>(n));
    f.LevelToReset = SaturateToInt32(7 + 5 * static_cast<std::int64_t>(n));
    f.ProfitToReset = BigInt(30000 + 15000 * static_cast<std::int64_t>(n));
    g.totalCash = BigInt(0);
    g.thisResetCash = BigInt(0);
    f.TimeToAutoClick = 5.0f;
    f.ManualProductionFormulaAssist = BigInt(3000);
    f.AutoProductionFormulaAssist = BigInt(100);
    f.MarketingFormulaAssist = BigInt(75);
    f.OfflineIncomeFormulaAssist = BigInt(60);
    // The first reset starts at 2 per tap, the second at 4. The count has to be at least 1: with 0
    // the base would be 0, and ProductLevelUpgrade, which doubles it, could never raise it.
    f.ManualProduction = BigInt(2 * static_cast<std::int64_t>(n));
    f.AutoProduction = BigInt(5);
    f.Marketing = 1;
    f.OfflineIncomeMultiplier = BigInt(5);
    f.AutoProductionCounter = 0;
    f.MarketingCounter = 0;
    f.OfflineIncomeCounter = 0;
    f.FranchiseCountOne = 0;
    f.FranchiseCountTwo = 0;
    f.FranchiseCountThree = 0;
    f.FranchiseCountFour = 0;
    f.FranchiseCountFive = 0;
    // Production starts unlocked in every run after the first.
    f.ManualProductionLevel = 1;
    // CalculateAutoProduction multiplies by this level, so the 0 of a fresh record would mean no
    // automatic income until the first purchase.
    f.AutoProductionLevel = 1;
    f.MarketingLevel = 1;
    f.OfflineIncomeLevel = 1;
}

// --- the live state

GameData& GameData::dataInstance() {
    // Built on the first call, so the time stamps of the default state are those of first use, not
    // of program start.
    static GameData instance;
    return instance;
}

void GameData::ResetDataInstance() {
    // Assigns into the existing object, so references to it stay valid. Unlike
    // CopyRecordsIntoDataInstance, this also resets whichFloor and onScreenFloor.
    dataInstance() = GameData();
}

void GameData::CopyRecordsIntoDataInstance(const GameData& data) {
    GameData& live = dataInstance();
    // Callers may pass the live state itself; there is then nothing to copy, and the overloads
    // still go on to apply their names and avatar.
    if (&live == &data) {
        return;
    }
    live.gameInfo = data.gameInfo;
    live.floorInfo = data.floorInfo;
    live.lastLogin = data.lastLogin;
}

void GameData::SetDataToDataInstance(const GameData& data) {
    CopyRecordsIntoDataInstance(data);
}

void GameData::SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name) {
    CopyRecordsIntoDataInstance(data);
    GameData& live = dataInstance();
    // With a single name given, the player and the company both take it; the longer overload sets
    // them apart.
    live.gameInfo.PlayerName = name;
    live.floorInfo.CompanyName = name;
}

void GameData::SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name,
                                     const std::optional<std::string>& company,
                                     const std::optional<std::string>& product,
                                     std::int32_t avatarNo) {
    CopyRecordsIntoDataInstance(data);
    GameData& live = dataInstance();
    live.gameInfo.PlayerAvatar = avatarNo;
    live.gameInfo.PlayerName = name;
    live.floorInfo.CompanyName = company;
    live.floorInfo.ProductName = product;
}

void GameData::SetProfileAndCheckValues(const GameData& /*data*/, std::int32_t avatarNo,
                                        const std::optional<std::string>& name,
                                        const std::optional<std::string>& company,
                                        const std::optional<std::string>& product) {
    // The old records are references into the live state, so the new ones are built completely in
    // g and f before either is moved in. Writing to the live records earlier would lose values
    // still to be read. It also means that the name, company and product arguments may themselves
    // refer to live fields.
    GameData& live = dataInstance();
    const GameInformation& old = live.gameInfo;
    const FloorInformation& oldFloor = live.floorInfo;

    // A fresh record, with the player's choices ...
    GameInformation g;
    g.PlayerAvatar = avatarNo;
    g.hasName = true;
    g.PlayerName = name;
    // The record's initial multiplier is 0, which would make CalculateFranchisePayOut return 0 for
    // each franchise, so founding raises them to 1.
    g.FranchiseOneMutiplier = 1;
    g.FranchiseTwoMutiplier = 1;
    g.FranchiseThreeMutiplier = 1;
    g.FranchiseFourMutiplier = 1;
    g.FranchiseFiveMutiplier = 1;
    g.isFloorOpen = FirstOpen(FloorCount);
    g.isColorOpen = FirstOpen(ColorCount);
    // ... and the fields founding keeps.
    g.PlayerProduct = old.PlayerProduct;
    g.shouldLogin = old.shouldLogin;
    g.firstLogin = old.firstLogin;
    g.lastResetTime = old.lastResetTime;
    g.bonusTimeLeft = old.bonusTimeLeft;
    g.fillPercentageToSet = old.fillPercentageToSet;
    g.timeLeftToBuildFloor = old.timeLeftToBuildFloor;
    g.whichFloorBuilding = old.whichFloorBuilding;
    // The slots are cleared in place; a record without its three slots gets them.
    g.missionList =
        old.missionList ? old.missionList : std::make_shared<std::vector<MissionInfo>>();
    // The list is the old state's own object, so growing and clearing it is visible to other
    // records that share it. Resizing happens first because the loop below indexes three slots
    // unconditionally.
    if (g.missionList->size() < MissionSlots) {
        g.missionList->resize(MissionSlots);
    }
    for (std::size_t slot = 0; slot < MissionSlots; ++slot) {
        ClearForFounding((*g.missionList)[slot]);
    }

    FloorInformation f;
    f.CompanyName = company;
    f.ProductName = product;
    f.ManualProductionCounter = oldFloor.ManualProductionCounter;
    f.BoxPriceCounter = oldFloor.BoxPriceCounter;
    f.ManualProductionResetLevel = oldFloor.ManualProductionResetLevel;
    f.BoxPriceResetLevel = oldFloor.BoxPriceResetLevel;
    f.OfflineIncomeResetLevel = oldFloor.OfflineIncomeResetLevel;
    f.SpeedResetLevel = oldFloor.SpeedResetLevel;
    f.TimeUpgradeNumber = oldFloor.TimeUpgradeNumber;
    f.TimeUpgradeAchievementNumber = oldFloor.TimeUpgradeAchievementNumber;
    f.TimeUpgradeResetNumber = oldFloor.TimeUpgradeResetNumber;
    f.CashUpgradeNumber = oldFloor.CashUpgradeNumber;
    f.TimeDiscountNumber = oldFloor.TimeDiscountNumber;
    f.ProductionDiscountNumber = oldFloor.ProductionDiscountNumber;
    f.EverythingDiscountNumber = oldFloor.EverythingDiscountNumber;

    live.gameInfo = std::move(g);
    live.floorInfo = std::move(f);
    // Only the login stamp is renewed; firstLogin and lastResetTime were carried over above.
    live.lastLogin = NowStamp();
}

GameData GameData::ToCloudData() {
    const GameData& live = dataInstance();
    // The stored lastLogin is copied as it stands, not refreshed, so a caller that wants the
    // current time in the result has to set it first.
    return {live.gameInfo, live.floorInfo, live.lastLogin};
}

// --- income

BigInt GameData::CalculateBoxPrice() const {
    // A BoxPrice of 0 counts as a factor of 1, so income does not vanish before the first upgrade.
    // Above 0 the factor is twice the price: 1 gives 2 and 3 gives 6, before the temporary
    // modifier is applied.
    BigInt factor(1);
    if (floorInfo.BoxPrice > BigInt(0)) {
        factor = floorInfo.BoxPrice * BigInt(2);
    }
    return factor * floorInfo.TemporaryBoxPriceModifier;
}

BigInt GameData::CalculateManualProduction() const {
    return CalculateManualProduction(floorInfo.ManualProduction);
}

BigInt GameData::CalculateManualProduction(const BigInt& next) const {
    // The bonus is added before multiplying, so it is scaled too. With next 4, bonus 1, milestone
    // multiplier 2 and a box factor of 6, a tap pays (4 + 1) * 2 * 6 = 60. Passing next lets a
    // caller work out the income of another production value without changing the state.
    return (next + BigInt(floorInfo.MarketResearchBonus)) * gameInfo.ClickMilestoneMultiplier *
           CalculateBoxPrice();
}

BigInt GameData::CalculateAutoProduction() const {
    return CalculateAutoProduction(floorInfo.AutoProduction);
}

BigInt GameData::CalculateAutoProduction(const BigInt& next) const {
    // Level 0 makes the whole amount 0. With next 5, a box factor of 1 and level 3 the amount is
    // 15; instance level 2 then adds 15 / 10 = 1 twice, giving 17 and not 18. An amount below 10
    // gains nothing from instance levels.
    BigInt amount = next * CalculateBoxPrice() * BigInt(floorInfo.AutoProductionLevel);
    const std::int32_t instanceLevel = floorInfo.AutoProductionInstanceLevel;
    if (instanceLevel > 0) {
        // Each level adds a tenth, truncated before it is multiplied.
        amount = amount + (amount / BigInt(10)) * BigInt(instanceLevel);
    }
    return amount * BigInt(gameInfo.FloorMilestoneMultiplier);
}

BigInt GameData::CalculateProfitPerSecond(float timeToAuto) const {
    // Exact single-precision matches: only these cycle times have a figure.
    if (timeToAuto == 1.0f) {
        return CalculateAutoProduction();
    }
    if (timeToAuto == 0.5f) {
        return CalculateAutoProduction() / BigInt(2);
    }
    constexpr std::array<std::pair<float, int>, 4> tenths = {
        {{0.9f, 9}, {0.8f, 8}, {0.7f, 7}, {0.6f, 6}}};
    for (const auto& [time, share] : tenths) {
        if (timeToAuto == time) {
            return (CalculateAutoProduction() / BigInt(10)) * BigInt(share);
        }
    }
    // Cycle times outside the list, such as the starting 5.0f, end here with 0.
    return {0};
}

BigInt GameData::CalculateOfflineIncome(const BigInt& totalOffCash) const {
    const BigInt& percent = floorInfo.OfflineIncomeMultiplier;
    if (percent == BigInt(0)) {
        return {0};
    }
    // Dividing first drops the part below 100: 1234 at 5 per cent gives 12 * 5 = 60, and a total
    // under 100 gives 0.
    return (totalOffCash / BigInt(100)) * percent;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): component API
std::int32_t GameData::CalculateNewDiamonds() const {
    return DiamondsPerReset;
}

// --- earned money

void GameData::AddEarnings(const BigInt& howMuch) {
    // The three totals move together here but start over at different times: the reset constructor
    // sets the first two to 0 and does not do so for allTimeCash.
    gameInfo.thisResetCash = gameInfo.thisResetCash + howMuch;
    gameInfo.totalCash = gameInfo.totalCash + howMuch;
    gameInfo.allTimeCash = gameInfo.allTimeCash + howMuch;
}

void GameData::AddCash(const BigInt& howMuch) {
    // Of the methods that book earnings, this is the one that also fills ProfitCounter;
    // FranchisePayOut and AddCashMission leave it alone. The counter stops at its target: 14900 of
    // 15000 plus 300 becomes 15000.
    AddEarnings(howMuch);
    CheckCashMissionProgress(howMuch);
    FloorInformation& f = floorInfo;
    if (f.ProfitCounter < f.ProfitToReset) {
        f.ProfitCounter = f.ProfitCounter + howMuch;
        if (f.ProfitCounter > f.ProfitToReset) {
            f.ProfitCounter = f.ProfitToReset;
        }
    }
}

void GameData::AddClick() {
    // The tap is priced and paid before the counters change, so its income rests on the state
    // before the tap.
    AddCash(CalculateManualProduction());
    CheckClickMissionProgress();
    FloorInformation& f = floorInfo;
    // One tap can count several sales, so the sum may pass the target and is cut back: 298 of 300
    // with 4 sales per tap ends at 300. ClickCounter below rises by one tap whatever SalesPerClick
    // is.
    if (f.SalesCounter < f.SalesToReset) {
        f.SalesCounter = SaturatingAdd(f.SalesCounter, f.SalesPerClick);
        if (f.SalesCounter > f.SalesToReset) {
            f.SalesCounter = f.SalesToReset;
        }
    }
    gameInfo.ClickCounter = SaturatingAdd(gameInfo.ClickCounter, 1);
}

// --- price bases

BigInt GameData::GetManualFormula() const {
    // The purchase methods below change levels and effects but neither these bases nor the cash,
    // so a price rise or a payment has to be made outside them.
    return floorInfo.ManualProductionFormulaAssist;
}
BigInt GameData::GetAutoFormula() const {
    return floorInfo.AutoProductionFormulaAssist;
}
BigInt GameData::GetMarketingFormula() const {
    return floorInfo.MarketingFormulaAssist;
}
BigInt GameData::GetOfflineIncomeFormula() const {
    return floorInfo.OfflineIncomeFormulaAssist;
}
BigInt GameData::GetLevelFormula() const {
    return floorInfo.LevelFormulaAssist;
}

// --- purchases

void GameData::AddAutoLevel() {
    // Raises the level alone; the amount produced per cycle changes in UpgradeAutoProduction.
    // Marketing and offline income are split the same way, while ProductLevelUpgrade does both
    // steps in one call.
    floorInfo.AutoProductionLevel = SaturatingAdd(floorInfo.AutoProductionLevel, 1);
}
void GameData::AddMarketingLevel() {
    floorInfo.MarketingLevel = SaturatingAdd(floorInfo.MarketingLevel, 1);
}
void GameData::AddOfflineIncomeLevel() {
    floorInfo.OfflineIncomeLevel = SaturatingAdd(floorInfo.OfflineIncomeLevel, 1);
}

void GameData::ProductLevelUpgrade() {
    floorInfo.ManualProduction = floorInfo.ManualProduction * BigInt(2);
    floorInfo.ManualProductionLevel = SaturatingAdd(floorInfo.ManualProductionLevel, 1);
}

void GameData::UpgradeAutoProduction(const BigInt& numberToAdd) {
    floorInfo.AutoProduction = floorInfo.AutoProduction + numberToAdd;
}

void GameData::UpgradeMarketing() {
    floorInfo.Marketing = SaturatingAdd(floorInfo.Marketing, 1);
}

void GameData::UpgradeBoxPrice(const BigInt& numberToAdd) {
    floorInfo.BoxPrice = floorInfo.BoxPrice + numberToAdd;
    // Sales per tap double with each call (1, 2, 4) whatever amount is added to the price, and the
    // multiplication is capped so that repeated upgrades cannot wrap to a negative count.
    floorInfo.SalesPerClick = SaturatingMultiply(floorInfo.SalesPerClick, 2);
}

void GameData::UpgradeOfflineIncome(const BigInt& numberToAdd) {
    floorInfo.OfflineIncomeMultiplier = floorInfo.OfflineIncomeMultiplier + numberToAdd;
}

void GameData::FloorUpgrade() {
    floorInfo.FloorLevel = SaturatingAdd(floorInfo.FloorLevel, 1);
    // Level missions advance by one for each call, so raising FloorLevel directly would leave them
    // behind.
    CheckLevelMissionProgress();
}

void GameData::TimeResetUpgrader() {
    floorInfo.TimeUpgradeResetNumber = SaturatingAdd(floorInfo.TimeUpgradeResetNumber, 1);
}

// --- mission progress

void GameData::AddCashMission(const BigInt& howMuch) {
    // Money booked here raises the totals without advancing money missions or the profit target,
    // unlike AddCash.
    AddEarnings(howMuch);
}

void GameData::CountUpMissions(std::int32_t missionType, bool lowerOvershoot) {
    // The lookup gives member pointers to the progress and target fields of this mission type, so
    // one loop serves several kinds. A type without such a pair is ignored.
    const auto counter = MissionKind::CounterOf(missionType);
    if (!counter) {
        return;
    }
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        if (mission.missionType != missionType) {
            continue;
        }
        std::int32_t& progress = mission.*(counter->progress);
        const std::int32_t target = mission.*(counter->target);
        // The increment runs only below the target, so it cannot overflow. Progress 4 of 5 becomes
        // 5 and marks the mission done in the same call; a target of 0 with no progress is done on
        // the first event.
        if (progress < target) {
            progress += 1;
        }
        // Completion is tested by equality. A stored progress of 7 against a target of 5 is
        // therefore brought down to 5 and marked done when lowerOvershoot is set, and otherwise
        // stays as it is.
        if (lowerOvershoot && progress > target) {
            progress = target;
        }
        if (progress == target) {
            mission.isDone = true;
        }
    }
}

void GameData::CheckClickMissionProgress() {
    CountUpMissions(MissionKind::Taps, false);
}
void GameData::CheckUpgradeMissionProgress() {
    CountUpMissions(MissionKind::Upgrades, true);
}
void GameData::CheckSpinMissionProgress() {
    CountUpMissions(MissionKind::Rolls, false);
}
void GameData::CheckLevelMissionProgress() {
    CountUpMissions(MissionKind::Levels, false);
}

void GameData::CheckCashMissionProgress(const BigInt& value) {
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        if (mission.missionType != MissionKind::Money) {
            continue;
        }
        // The sum is capped so that the equality test below can succeed: 900 of 1000 plus 250
        // becomes 1000 and completes the mission. A finished mission takes no more money.
        if (mission.cashThatPlayerHas < mission.cashToComplete) {
            mission.cashThatPlayerHas = mission.cashThatPlayerHas + value;
            if (mission.cashThatPlayerHas > mission.cashToComplete) {
                mission.cashThatPlayerHas = mission.cashToComplete;
            }
        }
        if (mission.cashThatPlayerHas == mission.cashToComplete) {
            mission.isDone = true;
        }
    }
}

void GameData::CheckFreeProgress() {
    const MissionArray& missions = gameInfo.missionList;
    for (std::size_t slot = 0; slot < SlotCount(missions); ++slot) {
        MissionInfo& mission = (*missions)[slot];
        // This compares without counting, so it has to be called after freeThatPlayerHas has been
        // changed elsewhere.
        if (mission.missionType == MissionKind::Free &&
            mission.freeThatPlayerHas == mission.freeToComplete) {
            mission.isDone = true;
        }
    }
}

bool GameData::CheckIfMissionIsDone(std::int32_t index) const {
    const MissionArray& missions = gameInfo.missionList;
    // The index counts from 0. A negative one, one past the existing slots or an absent list
    // answers false instead of reading outside the array.
    if (index < 0 || static_cast<std::size_t>(index) >= SlotCount(missions)) {
        return false;
    }
    return (*missions)[static_cast<std::size_t>(index)].isDone;
}

// --- franchises

BigInt GameData::CalculateFranchisePayOut(std::int32_t which, std::int32_t howManyTimes,
                                          const BigInt& basePayOut) const {
    const GameInformation& g = gameInfo;
    const std::array<std::int32_t, 5> multipliers = {
        g.FranchiseOneMutiplier, g.FranchiseTwoMutiplier, g.FranchiseThreeMutiplier,
        g.FranchiseFourMutiplier, g.FranchiseFiveMutiplier};
    // Franchises are numbered from 1 to 5, so the range is checked before 1 is subtracted for the
    // array index; other numbers pay 0.
    if (which < 1 || which > 5) {
        return {0};
    }
    const std::int32_t multiplier = multipliers[static_cast<std::size_t>(which - 1)];
    // Both counts are turned into BigInt before multiplying, so the product cannot overflow 32
    // bits. A base of 50 with multiplier 2, paid 3 times, gives 300.
    return basePayOut * BigInt(multiplier) * BigInt(howManyTimes);
}

void GameData::FranchisePayOut(const BigInt& howMuch) {
    // The amount is booked as given, with multipliers already applied by CalculateFranchisePayOut.
    // It advances money missions but not ProfitCounter, so franchise income does not bring the
    // reset's profit target closer.
    AddEarnings(howMuch);
    CheckCashMissionProgress(howMuch);
}

} // namespace tessivane
