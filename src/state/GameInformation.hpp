#pragma once

// GameInformation: the player's side of the game state.
//
// Profile, meta-progress that survives a company reset, counters, the
// missions and the run summaries. A plain value record: a copy shares its
// BigInt values, texts and arrays with the original. The member order is the
// stored order, and the initial values are those of a fresh game, except the
// time stamps and the arrays, which GameData's constructors set.

#include "numbers/BigInt.hpp"
#include "state/MissionInfo.hpp"
#include "state/ProductInfo.hpp"
#include "state/StateArrays.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane {

struct GameInformation {
    bool resetMission = false;
    bool RemindLater = true;
    std::int32_t PlayerAvatar = 0;
    std::int32_t PlayerProduct = 0;
    bool tutorialFinised = false;
    bool resetTutorialMiddleFinished = false;
    bool resetTutorialFinised = false;
    bool hasName = false;
    std::optional<std::string> PlayerName;
    std::int32_t FranchisesUnlocked = 0;
    std::int32_t FranchiseOneLevel = 0;
    std::int32_t FranchiseTwoLevel = 0;
    std::int32_t FranchiseThreeLevel = 0;
    std::int32_t FranchiseFourLevel = 0;
    std::int32_t FranchiseFiveLevel = 0;
    std::int32_t FranchiseOneMutiplier = 0;
    std::int32_t FranchiseTwoMutiplier = 0;
    std::int32_t FranchiseThreeMutiplier = 0;
    std::int32_t FranchiseFourMutiplier = 0;
    std::int32_t FranchiseFiveMutiplier = 0;
    std::int32_t TaskPoints = 0;
    std::int32_t TaskPointsToReward = 100;
    std::int32_t TaskMilestone = 0;
    std::int32_t DroneCounter = 0;
    std::int32_t DroneMilestone = 0;
    std::int32_t LetterMilestone = 0;
    bool LetterReward = false;
    std::int32_t whichLetterReward = 0;
    std::int32_t ClickCounter = 0;
    std::int32_t ClickMilestone = 0;
    BigInt ClickMilestoneMultiplier = BigInt(1);
    std::int32_t FloorMilestone = 0;
    std::int32_t FloorMilestoneMultiplier = 1;
    std::int32_t availableRollCount = 3;
    std::int32_t rollTimer = 0;
    bool shouldLogin = true;
    std::int32_t positionOnBoard = 0;
    std::int32_t playerColorChoice = 0;
    std::int32_t playerFloorChoice = 0;
    std::int32_t wheelCounter = 0;
    std::int32_t diamondMenuCounter = 0;
    std::int32_t droneCounter = 0;
    std::int32_t customizationCounter = 0;
    std::int32_t adCounter = 0;
    std::int32_t playerSound = 1;
    std::int32_t playerMusic = 1;
    std::int32_t resetCount = 0;
    std::int32_t resetCurrency = 0;
    std::int32_t playerTickets = 0;
    BigInt thisResetCash = BigInt(0);
    BigInt lastResetCash = BigInt::Null();
    BigInt allTimeResetCurrency = BigInt(0);
    BigInt totalCash = BigInt(0);
    BigInt bestResetCash = BigInt::Null();
    BigInt allTimeCash = BigInt(0);
    bool resetOn = false;
    std::int32_t cashAchievementCounter = 0;
    ProductInfo bestReset;
    ProductInfo lastReset;
    std::optional<std::string> firstLogin;
    std::optional<std::string> lastResetTime;
    BoolArray isFloorOpen;
    BoolArray isColorOpen;
    float bonusTimeLeft = 0.0f;
    bool bonusOne = false;
    bool bonusTwo = false;
    bool bonusThree = false;
    float fillPercentageToSet = 0.0f;
    float timeLeftToBuildFloor = 0.0f;
    std::int32_t whichFloorBuilding = 0;
    BoolArray AchievementsUnlocked;
    std::int32_t bonusNumber = 0;
    std::int32_t TempBonusMaxedTimes = 0;
    MissionArray missionList;
};

} // namespace tessivane
