#pragma once

// HouseAdsConfig: how the house-ad client behaves: how long an ad takes to
// load and whether loading fails, how long each kind runs before its
// countdown ends, and what the ad shows.

#include <string>

namespace tessivane {

struct HouseAdsConfig {
    double loadDelaySeconds = 1.0;
    bool loadFails = false;
    double rewardedSeconds = 5.0;     // watched this long, a rewarded ad pays
    double interstitialSeconds = 3.0; // the interstitial's countdown
    std::string title = "Tessivane";
    std::string text = "Thanks for watching!";
};

} // namespace tessivane
