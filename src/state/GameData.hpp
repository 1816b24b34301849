#pragma once

// GameData: the whole progress of the player, one live object for the life
// of the process.
//
// Every component reaches the live state through dataInstance() and changes
// its fields in place; there are no accessors and no change notifications.
// Loading, founding and resetting overwrite the two records and lastLogin of
// that one object, so references to it stay valid for the whole run.
//
// The operations below act on the object they are called on; callers call
// them on dataInstance(). They are grouped as the game uses them: income and
// its bookkeeping, purchases, mission progress and franchise payouts.

#include "numbers/BigInt.hpp"
#include "state/FloorInformation.hpp"
#include "state/GameInformation.hpp"
#include "state/StateArrays.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class GameData {
public:
    // Settings-store key of the local save.
    static constexpr std::string_view StorageKey = "TessivaneProgress";
    // Player name of a state in which no company has been founded yet.
    static constexpr std::string_view NoNameYet = "userHasNoNameYet";
    // Diamonds a company reset pays.
    static constexpr std::int32_t DiamondsPerReset = 15;

    GameInformation gameInfo;
    BoolArray whichFloor;           // never used; always absent in a record
    std::int32_t onScreenFloor = 0; // never used; always 0 in a record
    FloorInformation floorInfo;
    std::optional<std::string> lastLogin;

    // --- construction
    // A fresh game: the records' initial values, new arrays, and all three
    // time stamps set to the current local time.
    GameData();
    // Copies both records (sharing their values and arrays) and takes lastLog.
    GameData(GameInformation sessionData, FloorInformation floorData,
             std::optional<std::string> lastLog);
    // The next run after a company reset, newResetCount counting the reset
    // being made: run values start over, meta-progress carries, and the
    // arrays are the same objects as in the old state.
    GameData(std::int32_t newResetCount, std::optional<std::string> lastLog,
             const FloorInformation& oldFloorInfo, const GameInformation& oldGameInfo);

    // --- the live state
    // Created with the default constructor on first use; never replaced.
    static GameData& dataInstance();
    // Puts a fresh default state into the live object (tests, between cases).
    static void ResetDataInstance();

    // Each copies gameInfo, floorInfo and lastLogin of data into the live
    // state, then applies its extra assignments. Values are taken unchanged.
    static void SetDataToDataInstance(const GameData& data);
    static void SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name);
    static void SetDataToDataInstance(const GameData& data, const std::optional<std::string>& name,
                                      const std::optional<std::string>& company,
                                      const std::optional<std::string>& product,
                                      std::int32_t avatarNo);
    // Founding a company: the starting values of a run and the profile.
    // data is not read (callers pass the live state itself).
    static void SetProfileAndCheckValues(const GameData& data, std::int32_t avatarNo,
                                         const std::optional<std::string>& name,
                                         const std::optional<std::string>& company,
                                         const std::optional<std::string>& product);
    // A new object holding copies of the live records: what a local save writes.
    static GameData ToCloudData();

    // --- income
    BigInt CalculateBoxPrice() const;
    BigInt CalculateManualProduction() const;
    BigInt CalculateManualProduction(const BigInt& next) const;
    BigInt CalculateAutoProduction() const;
    BigInt CalculateAutoProduction(const BigInt& next) const;
    BigInt CalculateProfitPerSecond(float timeToAuto) const;
    BigInt CalculateOfflineIncome(const BigInt& totalOffCash) const;
    std::int32_t CalculateNewDiamonds() const;

    // --- earned money
    void AddCash(const BigInt& howMuch);
    void AddClick();

    // --- price bases
    BigInt GetManualFormula() const;
    BigInt GetAutoFormula() const;
    BigInt GetMarketingFormula() const;
    BigInt GetOfflineIncomeFormula() const;
    BigInt GetLevelFormula() const;

    // --- purchases
    void AddAutoLevel();
    void AddMarketingLevel();
    void AddOfflineIncomeLevel();
    void ProductLevelUpgrade();
    void UpgradeAutoProduction(const BigInt& numberToAdd);
    void UpgradeMarketing();
    void UpgradeBoxPrice(const BigInt& numberToAdd);
    void UpgradeOfflineIncome(const BigInt& numberToAdd);
    void FloorUpgrade();
    void TimeResetUpgrader();

    // --- mission progress (each walks the three slots)
    void AddCashMission(const BigInt& howMuch);
    void CheckClickMissionProgress();
    void CheckUpgradeMissionProgress();
    void CheckSpinMissionProgress();
    void CheckLevelMissionProgress();
    void CheckCashMissionProgress(const BigInt& value);
    void CheckFreeProgress();
    bool CheckIfMissionIsDone(std::int32_t index) const;

    // --- franchises
    BigInt CalculateFranchisePayOut(std::int32_t which, std::int32_t howManyTimes,
                                    const BigInt& basePayOut) const;
    void FranchisePayOut(const BigInt& howMuch);

private:
    static void CopyRecordsIntoDataInstance(const GameData& data);
    void CountUpMissions(std::int32_t missionType, bool lowerOvershoot);
    void AddEarnings(const BigInt& howMuch);
};

} // namespace tessivane
