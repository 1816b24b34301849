#pragma once

// AdPresentation: the ad on screen now, as the full-screen ad panel draws
// it: which kind, its texts, the seconds left of its countdown and whether
// the reward has been earned.

#include "platform/IAd.hpp"

#include <string>

namespace tessivane {

struct AdPresentation {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    std::string title;
    std::string text;
    double secondsLeft = 0.0;
    bool rewardEarned = false;
};

} // namespace tessivane
