#pragma once

// IAd: one full-screen ad of the ads client, rewarded or interstitial. It
// loads once (Load), can be shown once it has loaded, and raises its events
// on the game's thread from the client's Poll:
//   onUserEarnedReward  the viewer watched a rewarded ad to its end
//   onAdClosed          the ad was closed, earned or not
//   onAdFailedToLoad    the ad could not be loaded (with the reason)

#include <functional>
#include <string>

namespace tessivane {

enum class AdFormat { Rewarded, Interstitial };

class IAd {
public:
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
    std::function<void(const std::string& reason)> onAdFailedToLoad;

    IAd() = default;
    IAd(const IAd&) = delete;
    IAd& operator=(const IAd&) = delete;
    IAd(IAd&&) = delete;
    IAd& operator=(IAd&&) = delete;
    virtual ~IAd() = default;

    virtual AdFormat format() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

} // namespace tessivane
