#pragma once

// MilestoneBonus: one part of what a milestone step pays. A step pays its
// parts in the order they are listed.

#include <cstdint>

namespace tessivane {

struct MilestoneBonus {
    enum class Kind {
        Multiply,    // the ladder's income multiplier times `amount`
        Coins,       // `amount` coins, credited like earned money
        Letter,      // delivers the next letter
        Achievement, // reports the ladder's achievement
        Rows,        // unlocks one more row of the upgrade menu
        Rate,        // asks the player to rate the app
        Franchise,   // unlocks franchise number `amount`
    };

    Kind kind = Kind::Multiply;
    std::int64_t amount = 0;
};

} // namespace tessivane
