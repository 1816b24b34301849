/*
 * Turns game events into achievement reports. Each operation compares its arguments with the
 * thresholds where there are any, picks an id and passes it to Report, the one place that talks to
 * the play service. Only the money achievements keep a position between calls, in the shared game
 * data.
 */
#include "services/AchievementsManager.hpp"

#include "services/PlayService.hpp"
#include "state/GameData.hpp"

#include <array>

namespace tessivane {

void AchievementsManager::Report(const std::string& id) {
    if (pServ != nullptr) {
        pServ->UnlockAchievement(id);
    }
}

// The counter is a reference into the game data, so raising it below changes the state itself. The
// ladder holds pointers to this object's thresholds and ids, which avoids copying them on each
// call.
void AchievementsManager::CashAchievements(const BigInt& howMuchPlayerHave) {
    std::int32_t& counter = GameData::dataInstance().gameInfo.cashAchievementCounter;
    const std::array<std::pair<const BigInt*, const std::string*>, 5> ladder{{
        {&thresholds.millionaire, &ids.achievement_millionaire},
        {&thresholds.billionaire, &ids.achievement_billionaire},
        {&thresholds.trillionaire, &ids.achievement_trillionaire},
        {&thresholds.quinquillionaire, &ids.achievement_hoarder},
        {&thresholds.decillionaire, &ids.achievement_lord_of_riches},
    }};
    // A counter of 5 means that the whole ladder is done; the check also keeps any other value
    // from indexing outside it.
    if (counter < 0 || counter >= static_cast<std::int32_t>(ladder.size())) {
        return;
    }
    const auto& [threshold, id] = ladder[static_cast<std::size_t>(counter)];
    // With the default thresholds, a counter of 0 and two billion in cash, the first call reports
    // the millionaire and the second the billionaire; the third stops at the trillion with the
    // counter at 2.
    if (howMuchPlayerHave >= *threshold) {
        Report(*id);
        counter += 1;
    }
}

// The index picks the achievement and whichRank is tested against that one's threshold only: by
// default, 10 resets with index 2 report, while 9 do nothing.
void AchievementsManager::RankAchievements(std::int32_t whichRank, std::int32_t index) {
    if (index == 1 && whichRank >= thresholds.firstReset) {
        Report(ids.achievement_a_fresh_new_start);
    } else if (index == 2 && whichRank >= thresholds.secondReset) {
        Report(ids.achievement_rising_star);
    } else if (index == 3 && whichRank >= thresholds.thirdReset) {
        Report(ids.achievement_seasoned_executive);
    }
}

void AchievementsManager::NewOfficeAchievement(std::int32_t index) {
    if (index == 1) {
        Report(ids.achievement_business_expansion);
    } else if (index == 2) {
        Report(ids.achievement_multinational_corporation);
    }
}

void AchievementsManager::ColorAchievement() {
    Report(ids.achievement_under_renovation);
}

void AchievementsManager::RollAchievement() {
    Report(ids.achievement_lucky_roll);
}

void AchievementsManager::TempBonusAchievements(std::int32_t howManyTimes, std::int32_t index) {
    if (index == 1 && howManyTimes >= thresholds.firstBonus) {
        Report(ids.achievement_the_power_of_marketing);
    } else if (index == 2 && howManyTimes >= thresholds.secondBonus) {
        Report(ids.achievement_angel_investor);
    }
}

void AchievementsManager::ClickAchievement() {
    Report(ids.achievement_tapping_machine);
}

} // namespace tessivane
