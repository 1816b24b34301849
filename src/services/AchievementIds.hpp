#pragma once

// AchievementIds: the platform's id of each of the game's fifteen
// achievements, one named constant each; the ids themselves are settings
// (data/services.json), read once at start. `Named` lists them with their
// constant names in the order of the achievements screen.

#include <array>
#include <string>
#include <utility>

namespace tessivane {

struct AchievementIds {
    std::string achievement_millionaire;
    std::string achievement_billionaire;
    std::string achievement_trillionaire;
    std::string achievement_hoarder;
    std::string achievement_lord_of_riches;
    std::string achievement_a_fresh_new_start;
    std::string achievement_rising_star;
    std::string achievement_seasoned_executive;
    std::string achievement_business_expansion;
    std::string achievement_multinational_corporation;
    std::string achievement_under_renovation;
    std::string achievement_lucky_roll;
    std::string achievement_the_power_of_marketing;
    std::string achievement_angel_investor;
    std::string achievement_tapping_machine;

    static constexpr std::size_t kCount = 15;
    using Member = std::string AchievementIds::*;
    // Every constant with its name.
    static const std::array<std::pair<const char*, Member>, kCount>& Named();
};

} // namespace tessivane
