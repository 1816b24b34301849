#pragma once

// AchievementsManager: decides which of the fifteen achievements to report
// and hands the report to PlayService::UnlockAchievement. The five money
// achievements form a ladder held in the saved cashAchievementCounter, one
// step per call; the others are reported on their events without memory.
//
// How other features report (reach it through achievementsInstance()):
//   company reset      RankAchievements(resets, 1 | 2 | 3)
//   floor finished     NewOfficeAchievement(1 for floor 1, 2 for floor 5)
//   first colour       ColorAchievement()
//   every dice roll    RollAchievement()
//   temporary bonus    TempBonusAchievements(times stage 3 reached, 1 | 2)
//   100,000 taps       ClickAchievement()
//   the text display   CashAchievements(allTimeCash), while the counter <= 4

#include "engine/SceneSingleton.hpp"
#include "numbers/BigInt.hpp"
#include "services/AchievementIds.hpp"
#include "services/AchievementThresholds.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class PlayService;

class AchievementsManager : public SceneSingleton<AchievementsManager> {
public:
    // --- set by the scene builder (scene data and references) ---
    PlayService* pServ = nullptr;
    AchievementIds ids;
    AchievementThresholds thresholds;

    static AchievementsManager* achievementsInstance() { return instance; }

    void CashAchievements(const BigInt& howMuchPlayerHave);
    void RankAchievements(std::int32_t whichRank, std::int32_t index);
    void NewOfficeAchievement(std::int32_t index);
    void ColorAchievement();
    void RollAchievement();
    void TempBonusAchievements(std::int32_t howManyTimes, std::int32_t index);
    void ClickAchievement();

private:
    void Report(const std::string& id);
};

} // namespace tessivane
