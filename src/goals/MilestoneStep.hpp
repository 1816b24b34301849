#pragma once

// MilestoneStep: one step of a milestone ladder: the count that reaches it
// (taps or office level), the airplane's two texts and what it pays.

#include "goals/MilestoneBonus.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivane {

struct MilestoneStep {
    std::int32_t threshold = 0;
    std::string title;
    std::string bonusText;
    std::vector<MilestoneBonus> bonuses;
};

} // namespace tessivane
