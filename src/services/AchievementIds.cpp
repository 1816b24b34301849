/*
 * Pairs the name of each achievement id with a pointer to the field that holds it, so that code
 * can go through the ids by name on any AchievementIds object. A new achievement needs its field,
 * its entry here and a higher kCount together.
 */
#include "services/AchievementIds.hpp"

namespace tessivane {

const std::array<std::pair<const char*, AchievementIds::Member>, AchievementIds::kCount>&
AchievementIds::Named() {
    using A = AchievementIds;
    // Built once, on the first call, so the returned reference stays valid. An entry beyond kCount
    // does not compile, but a missing one does: it leaves a null name and a null member pointer at
    // the end.
    static const std::array<std::pair<const char*, Member>, kCount> named{{
        {"achievement_millionaire", &A::achievement_millionaire},
        {"achievement_billionaire", &A::achievement_billionaire},
        {"achievement_trillionaire", &A::achievement_trillionaire},
        {"achievement_hoarder", &A::achievement_hoarder},
        {"achievement_lord_of_riches", &A::achievement_lord_of_riches},
        {"achievement_a_fresh_new_start", &A::achievement_a_fresh_new_start},
        {"achievement_rising_star", &A::achievement_rising_star},
        {"achievement_seasoned_executive", &A::achievement_seasoned_executive},
        {"achievement_business_expansion", &A::achievement_business_expansion},
        {"achievement_multinational_corporation", &A::achievement_multinational_corporation},
        {"achievement_under_renovation", &A::achievement_under_renovation},
        {"achievement_lucky_roll", &A::achievement_lucky_roll},
        {"achievement_the_power_of_marketing", &A::achievement_the_power_of_marketing},
        {"achievement_angel_investor", &A::achievement_angel_investor},
        {"achievement_tapping_machine", &A::achievement_tapping_machine},
    }};
    return named;
}

} // namespace tessivane
